/*
 * Declares a flat button that paints itself from a table holding text, border and background
 * colours for each draw state. The setters for border width, border radius and icon position only
 * store their value; none of the three asks for a repaint or a new layout.
 */
#pragma once

#include "widgets/drawhelper.h"

#include <QAbstractButton>
#include <QMap>

/// A flat push button that takes its colours from its owner. A state without colours looks like the normal one.
class KEasyFlatButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class BorderStyle { None = 0, BottomLine = 1, RoundedFrame = 2 };
    enum class IconPosition { Left = 0, Right = 1 };

    explicit KEasyFlatButton(QWidget *parent = nullptr);

    // An invalid colour leaves its state as it is, except for the normal one.
    void setBackgroundColors(const QColor &normal, const QColor &hover, const QColor &pressed, const QColor &disabled);
    void setBorderColors(const QColor &normal, const QColor &hover, const QColor &pressed, const QColor &disabled);
    void setTextColors(const QColor &normal, const QColor &hover, const QColor &pressed, const QColor &disabled);

    void setBorderStyle(BorderStyle style);
    void setBorderWidth(int width) { m_borderWidth = width; }
    void setBorderRadius(int radius) { m_borderRadius = radius; }
    void setIconPosition(IconPosition position) { m_iconPosition = position; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A default-made QColor is invalid, so an entry that was filled only in part still tells which
    // colours are missing.
    struct Colors
    {
        QColor text;
        QColor border;
        QColor background;
    };

    // `part` is a pointer to a member of Colors, so one function can fill in the text, border or
    // background colours.
    void setColors(QColor Colors::*part, const QColor &normal, const QColor &hover, const QColor &pressed,
                   const QColor &disabled);
    // Hands both rectangles back through its reference arguments.
    void calcLayoutRects(QRect &iconRect, QRect &textRect) const;
    void drawBorder(QPainter &painter, const Colors &colors) const;
    void drawText(QPainter &painter, const QRect &textRect, const QColor &color) const;

    int m_borderWidth = 1;
    int m_borderRadius = 0;
    BorderStyle m_borderStyle = BorderStyle::None;
    IconPosition m_iconPosition = IconPosition::Left;
    // Keyed by draw state, with the three colours of a state in one entry.
    QMap<KDrawHelper::DrawState, Colors> m_colors;
};
