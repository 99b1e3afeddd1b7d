#include "widgets/litebutton.h"

#include "widgets/litestyle.h"
#include "widgets/uiopt.h"

#include <QLayout>
#include <QPainter>
#include <QStyleOptionButton>
#include <QtMath>

using namespace KDrawHelper;

namespace {

constexpr int kSpacing = 4;
constexpr int kMediumHeight = 32;
constexpr int kSmallHeight = 24;
constexpr int kPadding = 8;

} // namespace

KLiteButton::KLiteButton(QWidget *parent, SizeType sizeType)
    : KLiteThemed(parent)
    , m_sizeType(sizeType)
    , m_spacing(KLiteStyle::px(kSpacing))
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setIconSize(KLiteStyle::dpiScaledSize(16, 16));
}

void KLiteButton::setSizeType(SizeType sizeType)
{
    m_sizeType = sizeType;
    updateGeometry();
}

void KLiteButton::setIconPosition(IconPosition position)
{
    m_iconPosition = position;
    update();
}

void KLiteButton::setSpacing(int spacing)
{
    m_spacing = spacing;
    updateGeometry();
}

void KLiteButton::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment & Qt::AlignVertical_Mask ? alignment : alignment | Qt::AlignVCenter;
    update();
}

void KLiteButton::setBorderRadius(int radius)
{
    m_borderRadius = radius;
    update();
}

QSize KLiteButton::shownIconSize() const
{
    return icon().isNull() || iconSize().isEmpty() ? QSize(0, 0) : iconSize();
}

int KLiteButton::textWidth(const QString &text) const
{
    if (text != m_measuredText || font() != m_measuredFont) {
        m_measuredText = text;
        m_measuredFont = font();
        m_measuredWidth = qCeil(QFontMetricsF(m_measuredFont).horizontalAdvance(text));
    }
    return m_measuredWidth;
}

QSize KLiteButton::contentSize() const
{
    const QSize icon = shownIconSize();
    if (text().isEmpty())
        return icon;
    return {icon.width() + (icon.isEmpty() ? 0 : m_spacing) + textWidth(text()),
            qMax(icon.height(), fontMetrics().height())};
}

QSize KLiteButton::sizeHint() const
{
    ensurePolished();
    if (layout())
        return layout()->totalSizeHint();

    QSize size = contentSize().grownBy(contentsMargins());
    const int padding = themeLength("padding");
    if (m_sizeType == SizeType::Custom)
        return {size.width() + 2 * padding, qMax(size.height(), themeLength("height"))};
    return {size.width() + 2 * qMax(padding, KLiteStyle::px(kPadding)),
            KLiteStyle::px(m_sizeType == SizeType::Small ? kSmallHeight : kMediumHeight)};
}

QSize KLiteButton::minimumSizeHint() const
{
    return layout() ? layout()->totalMinimumSize() : sizeHint();
}

void KLiteButton::initStyleOption(QStyleOptionButton *option) const
{
    option->initFrom(this);
    option->state.setFlag(QStyle::State_Sunken, isDown() || isChecked());
    option->text = text();
    option->icon = icon();
    option->iconSize = iconSize();
}

void KLiteButton::drawIcon(QPainter *painter, const QStyleOptionButton &option, const QRect &iconRect)
{
    option.icon.paint(painter, iconRect, Qt::AlignCenter, iconModeOf(drawStateOf(option)));
}

void KLiteButton::drawText(QPainter *painter, const QStyleOptionButton &option, const QRect &textRect)
{
    const bool fits = textWidth(option.text) <= textRect.width();
    painter->setPen(themeColor(Prop_Text, drawStateOf(option)));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                      fits ? option.text : fontMetrics().elidedText(option.text, Qt::ElideRight, textRect.width()));
}

void KLiteButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const DrawState state = drawStateOf(option);
    const bool keyboardFocus = hasFocus() && option.state & QStyle::State_KeyboardFocusChange;

    QPainter painter(this);
    drawPanel(&painter, rect(), themeColor(Prop_Background, state),
              keyboardFocus ? themeColor("focus") : themeColor(Prop_Border, state),
              {AllCorners, qreal(m_borderRadius >= 0 ? m_borderRadius : themeLength(Prop_BorderRadius))});

    const QSize size(qMin(contentSize().width(), qMax(contentsRect().width(), shownIconSize().width())),
                     contentSize().height());
    QRect content = QStyle::alignedRect(layoutDirection(), m_alignment, size, contentsRect());
    if (const QSize icon = shownIconSize(); !icon.isEmpty()) {
        const auto cut = m_iconPosition == IconPosition::Left ? kuiopt::cutRectLeft : kuiopt::cutRectRight;
        drawIcon(&painter, option, cut(content, icon));
        cut(content, {m_spacing, 0});
    }
    if (!option.text.isEmpty())
        drawText(&painter, option, content);
}
