#pragma once

#include "widgets/litebutton.h"

class KLiteLabel;
class QHBoxLayout;

namespace kd {
class KDFlowLayout;
}

namespace knubodlg {

/// A path as a row of folder names with arrows between them, fitted to two lines. The whole row is one button.
class NavigatePathWidget : public KLiteButton
{
    Q_OBJECT

public:
    explicit NavigatePathWidget(QWidget *parent = nullptr);

    /// Takes either separator.
    void setPath(const QString &path);
    /// Whether a path that is too long shows as many leading folders as fit, or only its first one.
    void setFillFromLeft(bool fill) { m_fillFromLeft = fill; }
    void setLayoutMargins(const QMargins &margins);
    void setHovered(bool hovered);
    /// The whole path when folders were left out, otherwise empty. It is ready for use as a tool tip.
    QString pathToolTip() const;
    /// The same, for a tip that shows plain text.
    QString plainPathToolTip() const;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void onSkinChanged();

private:
    void layoutPath(const QString &path);
    KLiteLabel *takeLabel(QList<KLiteLabel *> &pool);
    KLiteLabel *takeTextLabel(const QString &text);
    KLiteLabel *takeArrowLabel();
    void updateTextColor(KLiteLabel *label, bool hovered);

    QHBoxLayout *m_mainLayout;
    QWidget *m_flowWidget;
    kd::KDFlowLayout *m_flowLayout;
    QList<KLiteLabel *> m_textPool;
    QList<KLiteLabel *> m_arrowPool;
    QList<KLiteLabel *> m_usedLabels;
    QString m_path;
    bool m_fillFromLeft = false;
    bool m_hovered = false;
    bool m_layingOut = false;
    bool m_elided = false;
};

} // namespace knubodlg
