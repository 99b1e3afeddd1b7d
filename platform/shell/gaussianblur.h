#pragma once

#include <memory>

class QPainter;
class QRect;
class QWidget;

namespace gaussianblur {

/// Lets a widget that covers its window look like frosted glass.
class IGaussianBlurSupport
{
public:
    virtual ~IGaussianBlurSupport() = default;

    /// Paints the blurred part of the window's background picture. False when the window has no picture.
    virtual bool drawBackground(QPainter *painter, const QRect &rect) const = 0;
};

std::unique_ptr<IGaussianBlurSupport> createFakeGaussianBlurSupport(const QWidget *widget);

} // namespace gaussianblur
