#pragma once

#include "widgets/litewidget.h"

#include <QPointer>

class KLiteLabel;
class QHBoxLayout;

/// A frameless window that is placed relative to another widget.
class KLitePopupWidget : public KLiteThemed<QWidget>
{
    Q_OBJECT

public:
    explicit KLitePopupWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Tool);

    void presetPopupAnchor(QWidget *anchor, Qt::Alignment alignment);
    /// Added to the position that the anchor gives.
    void setAnchorOffset(const QPoint &offset) { m_anchorOffset = offset; }
    /// The widget that the popup belongs to, in place of its parent's window.
    void setImmutableRelatedWindow(QWidget *window) { m_relatedWindow = window; }
    static QWidget *relatedWindowWidget(const KLitePopupWidget *popup);

    /// Moves the popup to its anchor, if it has one.
    void moveWithAnchor();

protected:
    /// The popup's global position for an anchor that covers `anchorRect`: inside it, by the anchor's alignment.
    virtual QPoint positionAt(const QRect &anchorRect);
    QWidget *anchor() const { return m_anchor; }
    Qt::Alignment anchorAlignment() const { return m_anchorAlignment; }
    QPoint anchorOffset() const { return m_anchorOffset; }

private:
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_relatedWindow;
    Qt::Alignment m_anchorAlignment;
    QPoint m_anchorOffset;
};

/// A popup that shows a card with a shadow, and on it a plain text or a content widget. The contents margins are
/// the card's padding.
class KLiteWidgetContainerWindow : public KLitePopupWidget
{
    Q_OBJECT

public:
    explicit KLiteWidgetContainerWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Tool);

    void setBorderRadius(int radius);
    void setDefaultText(const QString &text);
    QString defaultText() const;
    /// Shows `content` in place of the text, and owns it.
    void setContentWidget(QWidget *content);
    /// Fits the text label to its text, wrapping a long one.
    void adjustDefaultContentSize();

    void setVisible(bool visible) override;

protected:
    /// Runs once, before the first show.
    virtual void init();
    /// Runs before every show, and places the window.
    virtual void prepareContentAnchor();
    void paintEvent(QPaintEvent *event) override;
    void themeChanged() override;

    /// The row that holds the text or the content widget.
    QHBoxLayout *contentLayout() const { return m_layout; }
    /// The width of the shadow around the card.
    static int shadowWidth();
    QRect cardRect() const;

private:
    QHBoxLayout *m_layout;
    KLiteLabel *m_textLabel;
    QPointer<QWidget> m_content;
    int m_borderRadius;
    bool m_initialized = false;
};
