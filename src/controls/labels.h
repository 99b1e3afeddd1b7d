#pragma once

#include "widgets/litecontentlabel.h"

#include <QPointer>

namespace knubodlg {

/// A file name that wraps anywhere and reports clicks. Whoever changes the name sets both texts.
class KAutoWrapLabel : public KLiteLabel
{
    Q_OBJECT

public:
    explicit KAutoWrapLabel(QWidget *parent = nullptr);

    /// The text before wrapping, from which the shown one is made at each show.
    void setFullText(const QString &text) { m_fullText = text; }
    QString fullText() const { return m_fullText; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_fullText;
};

/// A link that asks for its text to be elided to two lines, and marks each line under the pointer.
class KLiteClickableLabelEx : public KLiteClickableLabel
{
    Q_OBJECT

public:
    explicit KLiteClickableLabelEx(QWidget *parent = nullptr);

    void setFullText(const QString &text) { m_fullText = text; }
    QString fullText() const { return m_fullText; }
    void updateElidedText();

signals:
    void sigUpdateText(const QString &elidedText);

protected:
    void paintBackground(QPainter &painter) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_fullText;
};

/// An icon with a KLiteClickableLabelEx beside it.
class KLiteClickableCotnentLabelEx : public KLiteClickableContentLabel
{
    Q_OBJECT

public:
    explicit KLiteClickableCotnentLabelEx(QWidget *parent = nullptr);

    /// Takes the full text, and shows as much of it as fits.
    void setText(const QString &text);
    QString getText() const;

private slots:
    void onUpdateText(const QString &elidedText);

private:
    QPointer<KLiteClickableLabelEx> m_label;
};

} // namespace knubodlg
