#pragma once

#include <QColor>
#include <QProxyStyle>

class QStyleOptionSlider;

/// A thin scroll bar without arrows, whose handle has round ends.
class KThinScrollBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// Takes `base` over; null stands for the system's style.
    KThinScrollBarStyle(QStyle *base, int size);

    virtual void setBackgroundColor(const QColor &color);
    /// Picks the handle's colours for the mode that is set.
    virtual void updateHandleColors();
    void setDarkMode(bool dark) { m_dark = dark; }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;

private:
    int sliderLength(const QStyleOptionSlider &bar, int barLength, const QWidget *widget) const;

    bool m_dark = false;
    QColor m_normal;
    QColor m_hover;
    QColor m_pressed;
    QColor m_background = Qt::white;
    int m_thickness;
};
