#include "controls/thinscrollbarstyle.h"

#include "widgets/drawhelper.h"
#include "widgets/litestyle.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <QWidget>

namespace {

constexpr qint64 kHugeRange = 1 << 30;

const QStyleOptionSlider *scrollBarOption(bool isScrollBar, const QStyleOption *option)
{
    return isScrollBar ? qstyleoption_cast<const QStyleOptionSlider *>(option) : nullptr;
}

int along(const QStyleOptionSlider &bar, const QSize &size)
{
    return bar.orientation == Qt::Vertical ? size.height() : size.width();
}

/// The stretch of the bar from `start` to `end`, across its whole thickness.
QRect span(const QStyleOptionSlider &bar, int start, int end)
{
    return bar.orientation == Qt::Vertical ? QRect(0, start, bar.rect.width(), end - start)
                                           : QRect(start, 0, end - start, bar.rect.height());
}

} // namespace

KThinScrollBarStyle::KThinScrollBarStyle(QStyle *base, int size)
    : QProxyStyle(base)
    , m_thickness(KLiteStyle::px(size))
{
}

void KThinScrollBarStyle::setBackgroundColor(const QColor &color)
{
    m_background = color.isValid() ? color : Qt::white;
    m_background.setAlpha(255);
}

void KThinScrollBarStyle::updateHandleColors()
{
    const auto handle = [this](int alpha) { return m_dark ? QColor(230, 238, 255, alpha) : QColor(38, 46, 62, alpha); };
    m_normal = handle(26);
    m_hover = handle(51);
    m_pressed = handle(77);
}

int KThinScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return KLiteStyle::px(2);
    case PM_ScrollBarSliderMin:
        return KLiteStyle::px(30);
    case PM_MaximumDragDistance:
        return -1; // dragging never snaps back
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int KThinScrollBarStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                   QStyleHintReturn *returnData) const
{
    return hint == SH_ScrollBar_ContextMenu ? 0 : QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize KThinScrollBarStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                            const QWidget *widget) const
{
    const QStyleOptionSlider *bar = scrollBarOption(type == CT_ScrollBar, option);
    if (!bar)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    return bar->orientation == Qt::Vertical ? QSize(m_thickness, size.height()) : QSize(size.width(), m_thickness);
}

int KThinScrollBarStyle::sliderLength(const QStyleOptionSlider &bar, int barLength, const QWidget *widget) const
{
    if (bar.maximum == bar.minimum)
        return barLength;

    int length = barLength * 2 / 3;
    const QSize content = widget ? widget->property("customContentSize").toSize() : QSize();
    if (content.isValid() && barLength >= 1)
        length /= qMax(1, along(bar, content) / barLength);

    const int shortest = pixelMetric(PM_ScrollBarSliderMin, &bar, widget);
    if (length < shortest || qint64(bar.maximum) - bar.minimum >= kHugeRange)
        length = shortest;
    return qMin(length, barLength);
}

QRect KThinScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                          SubControl subControl, const QWidget *widget) const
{
    const QStyleOptionSlider *bar = scrollBarOption(control == CC_ScrollBar, option);
    if (!bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    const int barLength = along(*bar, bar->rect.size());
    const int length = sliderLength(*bar, barLength, widget);
    const int start =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, barLength - length, bar->upsideDown);
    switch (subControl) {
    case SC_ScrollBarSlider:
        return span(*bar, start, start + length);
    case SC_ScrollBarSubPage:
        return span(*bar, 0, start);
    case SC_ScrollBarAddPage:
        return span(*bar, start + length, barLength);
    case SC_ScrollBarGroove:
        return bar->rect;
    default:
        return {};
    }
}

void KThinScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                             QPainter *painter, const QWidget *widget) const
{
    const QStyleOptionSlider *bar = scrollBarOption(control == CC_ScrollBar, option);
    if (!bar)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);

    painter->fillRect(bar->rect, m_background);
    if (!(bar->state & State_Enabled) || !(bar->subControls & SC_ScrollBarSlider))
        return;
    const QColor &color = bar->state & State_Sunken ? m_pressed : bar->state & State_MouseOver ? m_hover : m_normal;
    const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(KDrawHelper::getBoundPath(slider, m_thickness / 2.0), color);
    painter->restore();
}
