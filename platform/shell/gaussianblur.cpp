#include "shell/gaussianblur.h"

#include <QPainter>
#include <QWidget>

namespace gaussianblur {

namespace {

constexpr int kShrink = 16;

/// Blurs by shrinking the picture and stretching it again.
class FakeBlur : public IGaussianBlurSupport
{
public:
    explicit FakeBlur(const QWidget *widget)
        : m_widget(widget)
    {
    }

    bool drawBackground(QPainter *painter, const QRect &rect) const override
    {
        const QWidget *window = m_widget->window();
        const QImage picture = window->palette().window().textureImage();
        if (picture.isNull())
            return false;

        painter->save();
        painter->setClipRect(rect);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRect(m_widget->mapFrom(window, {}), window->size()),
                           picture.scaled(window->size() / kShrink, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter->restore();
        return true;
    }

private:
    const QWidget *m_widget;
};

} // namespace

std::unique_ptr<IGaussianBlurSupport> createFakeGaussianBlurSupport(const QWidget *widget)
{
    return std::make_unique<FakeBlur>(widget);
}

} // namespace gaussianblur
