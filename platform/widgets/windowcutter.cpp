#include "widgets/windowcutter.h"

#include "os/compositor.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QWidget>

namespace {

class WindowCutter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Resize) || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->isVisible() && window->testAttribute(Qt::WA_TranslucentBackground)) {
            // Later, when the window has laid itself out.
            QMetaObject::invokeMethod(
                window, [window] { cutToSolidPart(window); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void cutToSolidPart(QWidget *window)
{
    QImage picture(window->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    window->render(&picture, {}, {}, QWidget::DrawChildren | QWidget::IgnoreMask);
    window->setMask(QBitmap::fromImage(picture.createAlphaMask(Qt::ThresholdAlphaDither)));
}

void installWindowCutter()
{
    if (!os::hasTranslucentWindows())
        qApp->installEventFilter(new WindowCutter(qApp));
}
