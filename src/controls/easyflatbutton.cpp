/*
 * Paints a flat button entirely by itself, from sets of background, border and text colours kept
 * per draw state. The setters fill m_colors, and paintEvent picks the set for the current state,
 * or the Normal one if that state has none. It then draws background, border, text and icon in
 * that order. The content is centred as a block of the size that sizeHint reports, so sizeHint and
 * calcLayoutRects must agree on margins and spacing.
 */
#include "controls/easyflatbutton.h"

#include "widgets/litestyle.h"
#include "widgets/uiopt.h"

#include <QPainter>
#include <QStyleOptionButton>

using KDrawHelper::DrawState;

namespace {

constexpr int kSpacing = 6;
constexpr char kFontFamily[] = "Microsoft YaHei UI";

void fillRounded(QPainter &painter, const QRect &rect, int radius, const QColor &color)
{
    KDrawHelper::drawPanel(&painter, rect, color, {}, {KDrawHelper::AllCorners, qreal(radius)});
}

} // namespace

KEasyFlatButton::KEasyFlatButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_colors{{DrawState::Normal, {}}}
{
    setContentsMargins({});
    // Makes Qt repaint when the pointer enters or leaves; without it the hover colours would not
    // show up in time.
    setAttribute(Qt::WA_Hover);
}

void KEasyFlatButton::setBackgroundColors(const QColor &normal, const QColor &hover, const QColor &pressed,
                                          const QColor &disabled)
{
    setColors(&Colors::background, normal, hover, pressed, disabled);
}

void KEasyFlatButton::setBorderColors(const QColor &normal, const QColor &hover, const QColor &pressed,
                                      const QColor &disabled)
{
    setColors(&Colors::border, normal, hover, pressed, disabled);
}

void KEasyFlatButton::setTextColors(const QColor &normal, const QColor &hover, const QColor &pressed,
                                    const QColor &disabled)
{
    setColors(&Colors::text, normal, hover, pressed, disabled);
}

// The member pointer selects which colour of each state's set is written, so the three public
// setters share this code.
void KEasyFlatButton::setColors(QColor Colors::*part, const QColor &normal, const QColor &hover, const QColor &pressed,
                                const QColor &disabled)
{
    m_colors[DrawState::Normal].*part = normal;
    for (const auto &[state, color] :
         {std::pair(DrawState::Hover, hover), {DrawState::Down, pressed}, {DrawState::Disabled, disabled}}) {
        // An invalid colour creates no entry, which leaves the state to the Normal set. That
        // fallback works on whole sets: once a state has an entry for one part, its other parts
        // are read from there too.
        if (color.isValid())
            m_colors[state].*part = color;
    }
}

void KEasyFlatButton::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    update();
}

QSize KEasyFlatButton::sizeHint() const
{
    if (text().isEmpty())
        return iconSize().grownBy(contentsMargins());
    const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
    // The gap counts only between a text and an icon. At a scale of 1 and without margins, a text
    // of 40 by 16 beside an icon of 16 by 16 gives 40 + 16 + 6 = 62 by 16.
    const int spacing = textSize.width() != 0 && !icon().isNull() ? KLiteStyle::px(kSpacing) : 0;
    return QSize(textSize.width() + iconSize().width() + spacing, qMax(iconSize().height(), textSize.height()))
        .grownBy(contentsMargins());
}

// Sets only the rectangles that are needed; one left untouched stays invalid, and paintEvent skips
// that part.
void KEasyFlatButton::calcLayoutRects(QRect &iconRect, QRect &textRect) const
{
    const QRect centred = kuiopt::calcCenterRect(rect(), sizeHint());
    if (text().isEmpty()) {
        iconRect = centred;
    } else if (icon().isNull() || iconSize().isNull()) {
        textRect = centred;
    } else {
        const auto cut = m_iconPosition == IconPosition::Left ? kuiopt::cutRectLeft : kuiopt::cutRectRight;
        textRect = centred - contentsMargins();
        iconRect = cut(textRect, iconSize());
        // Called only to take the gap off textRect. In a block 62 wide, the icon's 16 leave 46 and
        // the gap's 6 leave 40 for the text.
        cut(textRect, {KLiteStyle::px(kSpacing), 0});
    }
}

void KEasyFlatButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    option.initFrom(this);
    // initFrom does not report a pressed button, so the flag is set by hand before the draw state
    // is worked out.
    option.state.setFlag(QStyle::State_Sunken, isDown());
    const DrawState state = KDrawHelper::drawStateOf(option);
    const Colors colors = m_colors.value(m_colors.contains(state) ? state : DrawState::Normal);

    QPainter painter(this);
    fillRounded(painter, rect(), m_borderRadius, colors.background);
    drawBorder(painter, colors);

    QRect iconRect;
    QRect textRect;
    calcLayoutRects(iconRect, textRect);
    if (textRect.isValid())
        drawText(painter, textRect, colors.text);
    if (iconRect.isValid())
        icon().paint(&painter, iconRect, Qt::AlignCenter, KDrawHelper::iconModeOf(state), QIcon::Off);
}

void KEasyFlatButton::drawBorder(QPainter &painter, const Colors &colors) const
{
    if (!colors.border.isValid())
        return;
    if (m_borderStyle == BorderStyle::BottomLine) {
        // For a button of 100 by 30 and a border of 2, the inset is 3 and the line covers 94 by 2
        // at the bottom edge.
        const int inset = m_borderWidth + 1;
        painter.fillRect(rect().adjusted(inset, height() - m_borderWidth, -inset, 0), colors.border);
    } else if (m_borderStyle == BorderStyle::RoundedFrame) {
        const QRect inner = rect() - (QMargins() + m_borderWidth);
        // The frame is made by filling the whole shape with the border colour and covering the
        // inside again, so the background painted earlier has to be repeated.
        fillRounded(painter, rect(), m_borderRadius, colors.border);
        // The frame's colour must not shine through.
        if (colors.background.isValid() && colors.background.alpha() != 255)
            fillRounded(painter, inner, m_borderRadius, Qt::white);
        fillRounded(painter, inner, m_borderRadius, colors.background);
    }
}

void KEasyFlatButton::drawText(QPainter &painter, const QRect &textRect, const QColor &color) const
{
    QFont textFont = font();
    // The fixed family is tried first; the widget's own family serves where it is not available.
    textFont.setFamilies({kFontFamily, textFont.family()});
    painter.setFont(textFont);
    painter.setPen(color.isValid() ? color : Qt::white);

    // The text is pushed to the side away from the icon, so any slack falls between the two;
    // without an icon it is centred.
    const Qt::Alignment besideIcon = m_iconPosition == IconPosition::Left ? Qt::AlignRight : Qt::AlignLeft;
    painter.drawText(textRect, Qt::AlignVCenter | (icon().isNull() ? Qt::AlignHCenter : besideIcon), text());
}
