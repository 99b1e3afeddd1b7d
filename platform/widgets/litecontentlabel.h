#pragma once

#include "widgets/litelabel.h"

class KLiteIconView;
class QHBoxLayout;

/// An icon with a text label beside it. Its theme class is passed on to the text label.
class KLiteContentLabel : public KLiteThemed<QWidget>
{
    Q_OBJECT

public:
    explicit KLiteContentLabel(QWidget *parent = nullptr);

    void setIcon(const QIcon &icon);
    void setIconSize(const QSize &size);
    void setIconMargins(const QMargins &margins);
    void setIconAlignment(Qt::Alignment alignment);
    /// Shows a spinner in the icon's place.
    void setIconLoading(bool loading);
    QWidget *iconWidget() const;

    void setText(const QString &text);
    QString text() const;
    void setWordWrap(bool wrap);
    void setTextMargins(const QMargins &margins);
    /// Where the text label stands in the row.
    void setTextAlignment(Qt::Alignment alignment);
    /// Where the text stands in the text label.
    void setTextContentAlignment(Qt::Alignment alignment);
    KLiteLabel *textLabel() const { return m_textLabel; }

    void setSpacing(int spacing);

protected:
    /// Takes `label` as the text label and deletes the former one.
    void assignTextLabel(KLiteLabel *label);
    bool event(QEvent *event) override;

private:
    QHBoxLayout *m_layout;
    KLiteIconView *m_icon;
    KLiteLabel *m_textLabel;
};

/// A content label whose text is a link.
class KLiteClickableContentLabel : public KLiteContentLabel
{
    Q_OBJECT

public:
    explicit KLiteClickableContentLabel(QWidget *parent = nullptr);

    /// The text label, which emits labelClicked().
    KLiteClickableLabel *clickableLabel() const;

protected slots:
    /// Lets the whole control show that its link has the focus.
    void onLabelAboutToFocusedIn();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
