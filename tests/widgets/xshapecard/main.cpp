// `xshapecard PICTURE` shows a card with rounded corners on the X server of $DISPLAY, where the window cutter gives it
// its shape. It saves what the card paints, a pixel for each of the screen's, to PICTURE, then writes the shape that
// the server holds for its window, a line "x y width height" for each rectangle, and "end".

#include "widgets/roundedcard.h"
#include "widgets/windowcutter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kShapeMsec = 30'000;

bool isShaped(xcb_connection_t *connection, xcb_window_t window)
{
    const std::unique_ptr<xcb_shape_query_extents_reply_t, decltype(&std::free)> extents(
        xcb_shape_query_extents_reply(connection, xcb_shape_query_extents(connection, window), nullptr), &std::free);
    return extents && extents->bounding_shaped;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 2 || !QX11Info::isPlatformX11())
        return EXIT_FAILURE;
    installWindowCutter();

    test::RoundedCard card(Qt::FramelessWindowHint);
    card.move(40, 40);
    card.show();
    xcb_connection_t *connection = QX11Info::connection();
    const auto window = xcb_window_t(card.winId());
    const QDeadlineTimer deadline(kShapeMsec);
    while (!isShaped(connection, window)) {
        if (deadline.hasExpired())
            return EXIT_FAILURE;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    // A later cut, such as one after a resize, would be made from the same picture.
    QCoreApplication::processEvents();

    const qreal ratio = card.devicePixelRatioF();
    QImage picture(card.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    card.render(&picture, {}, {}, QWidget::DrawChildren | QWidget::IgnoreMask);
    if (!picture.save(QString::fromLocal8Bit(argv[1])))
        return EXIT_FAILURE;

    const std::unique_ptr<xcb_shape_get_rectangles_reply_t, decltype(&std::free)> shape(
        xcb_shape_get_rectangles_reply(connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING),
                                       nullptr),
        &std::free);
    if (!shape)
        return EXIT_FAILURE;
    const xcb_rectangle_t *rectangles = xcb_shape_get_rectangles_rectangles(shape.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(shape.get()); ++i) {
        const xcb_rectangle_t &rect = rectangles[i];
        std::printf("%d %d %d %d\n", rect.x, rect.y, rect.width, rect.height);
    }
    std::printf("end\n");
    return EXIT_SUCCESS;
}
