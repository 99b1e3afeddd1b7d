#pragma once

#include "widgets/litepopup.h"

#include <QElapsedTimer>

/// A bubble above or below a widget, with an arrow that points at it.
class KLiteToolTip : public KLiteWidgetContainerWindow
{
    Q_OBJECT

public:
    enum class Direction { Above = 3, Below = 4 };
    enum class ActivatePolicy { Activate = 0, KeepFocus = 1 };

    explicit KLiteToolTip(QWidget *parent = nullptr);

    /// With `flipToFit`, the bubble takes the other side where the screen has no room.
    void setPopupDirection(Direction direction, bool flipToFit = true);
    void setActivatePolicy(ActivatePolicy policy);
    /// The gap between the anchor and the arrow's tip.
    void setAnchorSpacing(int spacing) { m_anchorSpacing = spacing; }
    void setArrowVisible(bool visible) { m_arrowVisible = visible; }
    void setArrowSize(const QSize &size) { m_arrowSize = size; }
    /// An upward arrow to paint in place of the plain triangle.
    void setArrowIcon(const QIcon &icon) { m_arrowIcon = icon; }
    void setPopupAnimationEnabled(bool enabled) { m_animated = enabled; }

    /// A bubble that was hidden a moment ago does not pop up again, so that it cannot flicker; this lets it.
    void invalidateHiddenTimeDetection() { m_sinceHidden.invalidate(); }
    /// Shows the bubble at `anchor`. It goes when the anchor is hidden and, with `hideOnLeave`, when the pointer
    /// leaves the anchor.
    void popup(QWidget *anchor, bool hideOnLeave);

protected:
    QPoint positionAt(const QRect &anchorRect) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Direction m_direction = Direction::Below;
    bool m_flipToFit = true;
    bool m_below = true;
    bool m_arrowVisible = false;
    bool m_animated = false;
    bool m_hideOnLeave = false;
    int m_anchorSpacing = 0;
    int m_arrowX = 0;
    QSize m_arrowSize;
    QIcon m_arrowIcon;
    QElapsedTimer m_sinceHidden;
};
