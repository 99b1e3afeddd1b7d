#pragma once

#include <QAbstractButton>

/// A small flat button of the tab row: it takes no focus, shows a rounded band while the mouse is over it, and draws
/// its glyph in the secondary text's colour, faded while it is disabled.
class KZephRowButton : public QAbstractButton
{
public:
    explicit KZephRowButton(QWidget *parent);

protected:
    /// The part of the button that the band covers; all of it unless said otherwise.
    virtual QRect hoverBand() const { return rect(); }
    /// Draws the glyph with an antialiased painter, in `color`.
    virtual void drawGlyph(QPainter &painter, const QColor &color) const = 0;

    void paintEvent(QPaintEvent *event) override;
};
