#pragma once

#include <QProxyStyle>

/// The suite's widget style, and the scaling of logical pixels to the screen's density.
class KLiteStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// The gap between the icon and the text of a content label.
    static constexpr auto PM_ContentLabelSpacing = static_cast<PixelMetric>(0xF000001D);

    /// For an argument of stylizePopup() that leaves the widget as it is.
    static constexpr int kUnchanged = -1;

    /// Gives the application this style, its font and the theme's palette. Later calls do nothing.
    static void install();
    /// Called before the application is made: icons and pictures are then made at the pixel ratio of the screen.
    static void prepareApplication();

    /// The scale factor: 1 at 96 dots per inch, in steps of a quarter.
    static qreal dpi();
    static qreal dpiScaled(qreal length);
    /// dpiScaled(), truncated to whole pixels.
    static int px(qreal length);
    static QSize dpiScaledSize(int width, int height);
    static QSize dpiScaledSize(const QSize &size);
    static QPoint dpiScaledPoint(int x, int y);
    static QMargins dpiScaledMargins(int left, int top, int right, int bottom);
    static QMargins dpiScaledMargins(const QMargins &margins);

    /// Makes `popup` a translucent window with `windowFlags`. With `shadow`, the `margin` pixels along its edges
    /// show a drop shadow, under whatever the widget paints itself.
    static void stylizePopup(QWidget *popup, QStyle *style, bool shadow, int margin = kUnchanged,
                             int shadowAlpha = kUnchanged, int windowFlags = kUnchanged,
                             const QPoint &shadowOffset = {});

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;

private:
    KLiteStyle();
};
