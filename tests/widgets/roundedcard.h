#pragma once

// A card with rounded corners, as a dialog of the kit is drawn where nothing can be seen through: what the window
// cutter gives its shape.

#include <QPainter>
#include <QWidget>

namespace test {

class RoundedCard : public QWidget
{
public:
    explicit RoundedCard(Qt::WindowFlags flags = {})
        : QWidget(nullptr, flags)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        resize(120, 90);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 9, 9);
    }
};

} // namespace test
