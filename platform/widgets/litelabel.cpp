/*
 * Measures, wraps, elides and paints plain text in place of QLabel, which keeps empty text and the
 * other text formats. Painting and lineRects() both start from shownLines(), which breaks the text
 * with wrappedLines(), then trims and elides each line. The size hints share a cache that is
 * checked against a snapshot of the text, font, margins and wrap settings on each query, so
 * setters need not clear it. The clickable label reuses this painting by overriding the state,
 * colour and underline hooks, and keeps a pressed flag between mouse press and release.
 */
#include "widgets/litelabel.h"

#include "widgets/litestyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

using KDrawHelper::DrawState;

namespace {

// A wrapping label asks for no more than this; a layout may still give it more.
constexpr int kPreferredWrapWidth = 360;
// When the table holds this many widths, it is emptied before the next one is added.
constexpr int kRememberedWidths = 8;

int textWidth(const QFont &font, const QString &text)
{
    // Rounded up, so 41.2 gives 42: a label sized by this value is never a fraction too narrow for
    // its text.
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

// Trailing space would push right-aligned and centred lines off their place, and could make a line
// that fits look too wide.
QString withoutTrailingSpace(QString line)
{
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

} // namespace

KLiteLabel::KLiteLabel(QWidget *parent)
    : KLiteThemed(parent)
{
    // QLabel starts with Qt::AutoText, which paintsOwnText() turns down, so without this line
    // QLabel would do all the work.
    setTextFormat(Qt::PlainText);
}

KLiteLabel::KLiteLabel(const QString &text, QWidget *parent)
    : KLiteLabel(parent)
{
    // The delegated constructor has already set the plain text format, which withoutTextDocument()
    // checks for.
    setText(text);
}

/// Qt gives each label that can take the focus a text document when its text is set and when it is polished, while
/// this one paints plain text itself. Should the label ever get the focus, Qt makes the document then.
void KLiteLabel::withoutTextDocument(const std::function<void()> &work)
{
    const Qt::FocusPolicy policy = focusPolicy();
    // Other formats need their document, and a label that takes no focus has no policy to put
    // aside.
    if (textFormat() != Qt::PlainText || policy == Qt::NoFocus)
        return work();
    setFocusPolicy(Qt::NoFocus);
    work();
    setFocusPolicy(policy);
}

void KLiteLabel::setText(const QString &text)
{
    // QLabel::setText() is not virtual, so a call through a QLabel pointer does not pass through
    // here.
    withoutTextDocument([&] { QLabel::setText(text); });
}

bool KLiteLabel::event(QEvent *event)
{
    if (event->type() != QEvent::Polish)
        return KLiteThemed::event(event);
    bool handled = false;
    withoutTextDocument([&] { handled = KLiteThemed::event(event); });
    return handled;
}

// Passing false leaves word wrap on; lines then break between words again where they can.
void KLiteLabel::setWrapAnywhere(bool anywhere)
{
    m_wrapAnywhere = anywhere;
    if (anywhere)
        setWordWrap(true);
    relayout();
}

void KLiteLabel::setTextAutoElide(bool elide)
{
    // Eliding is not part of TextGeometry, because sizeHint() and heightForWidth() measure the
    // full text. Only the painting and minimumSizeHint() look at it.
    m_elideSingleLine = elide;
    relayout();
}

void KLiteLabel::setMultiLinesTextAutoElide(bool elide)
{
    m_elideMultiLines = elide;
    relayout();
}

void KLiteLabel::setFixedLineHeight(int height)
{
    m_fixedLineHeight = height;
    relayout();
}

void KLiteLabel::relayout()
{
    // A new size hint reaches the layout this way; the repaint is still needed when the label's
    // size stays the same.
    updateGeometry();
    update();
}

int KLiteLabel::actualLineSpacing() const
{
    // A fixed height of 30 over a font height of 18 gives a gap of 12. The gap is negative when
    // the fixed height is less than the font's, and the lines then overlap.
    return m_fixedLineHeight > 0 ? m_fixedLineHeight - fontMetrics().height() : qMax(0, fontMetrics().leading());
}

bool KLiteLabel::paintsOwnText() const
{
    return textFormat() == Qt::PlainText && !text().isEmpty();
}

QRect KLiteLabel::textRect() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

// What textRect() takes off the label in all, so that text plus padding leaves room for the text.
// A margin of 3 and contents margins of 5 on every side give 16 by 16.
QSize KLiteLabel::padding() const
{
    return QSize(2 * margin(), 2 * margin()).grownBy(contentsMargins());
}

int KLiteLabel::textHeight(int lineCount) const
{
    // Gaps lie only between lines: three lines of 18 with a gap of 4 take 62.
    return lineCount * fontMetrics().height() + (lineCount - 1) * actualLineSpacing();
}

/// The lines with their trailing white space, so that together they are the whole text.
QStringList KLiteLabel::wrappedLines(int width) const
{
    QTextOption option;
    option.setWrapMode(!wordWrap()      ? QTextOption::NoWrap
                       : m_wrapAnywhere ? QTextOption::WrapAnywhere
                                        : QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    // A blank paragraph still yields one empty line, which agrees with the line count in
    // heightForWidth().
    for (const QString &paragraph : text().split('\n')) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Margins wider than the label make the width negative, hence the lower bound.
            line.setLineWidth(qMax(1, width));
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

QStringList KLiteLabel::shownLines() const
{
    const QRect area = textRect();
    const int pitch = qMax(1, fontMetrics().height() + actualLineSpacing());
    // The last line needs no gap after it, so one gap is added before dividing. With a height of
    // 62, lines of 18 and gaps of 4, 66 / 22 gives 3 lines, while 62 / 22 would give 2. At least
    // one line is shown, however low the label is.
    const int room = qMax(1, (area.height() + actualLineSpacing()) / pitch);

    QStringList lines = wrappedLines(area.width());
    const bool cut = m_elideMultiLines && lines.size() > room;
    // The last line with room takes all the text that is left, and the loop below shortens it to
    // the width. The lines still have their trailing space here, which keeps the words of a
    // paragraph apart when they are joined.
    if (cut)
        lines = lines.mid(0, room - 1) << lines.mid(room - 1).join(QString());
    for (QString &line : lines) {
        line = withoutTrailingSpace(line);
        if ((cut || m_elideSingleLine) && textWidth(font(), line) > area.width())
            line = fontMetrics().elidedText(line, Qt::ElideRight, area.width());
    }
    return lines;
}

QList<QRect> KLiteLabel::lineRects() const
{
    // This wraps the text anew. paintEvent() calls lineRectsOf() with the lines it already has, to
    // do that work once.
    return lineRectsOf(shownLines());
}

QList<QRect> KLiteLabel::lineRectsOf(const QStringList &lines) const
{
    const QRect area = textRect();
    const int lineHeight = fontMetrics().height();
    // Text that is too high loses its end, never its beginning.
    const int blockHeight = qMin(textHeight(lines.size()), qMax(area.height(), lineHeight));
    // A text of 62 in an area of 40 is placed as a block of 40, so even bottom alignment starts it
    // at the area's top.
    int top = QStyle::alignedRect(layoutDirection(), alignment(), {area.width(), blockHeight}, area).top();

    QList<QRect> rects;
    for (const QString &line : lines) {
        // Each line is aligned by its own width. Its height equals that of the strip it is placed
        // in, so only the horizontal alignment matters here.
        const QSize size(qMin(textWidth(font(), line), area.width()), lineHeight);
        rects.append(
            QStyle::alignedRect(layoutDirection(), alignment(), size, {area.left(), top, area.width(), lineHeight}));
        top += lineHeight + actualLineSpacing();
    }
    return rects;
}

// A new setting that changes the size of the text must be added here and to the struct, or the
// cache will go on giving out old sizes.
KLiteLabel::TextGeometry KLiteLabel::textGeometry() const
{
    return {.text = text(),
            .font = font(),
            .contents = contentsMargins(),
            .margin = margin(),
            .minimumWidth = minimumWidth(),
            .maximumWidth = maximumWidth(),
            .wordWrap = wordWrap(),
            .wrapAnywhere = m_wrapAnywhere,
            .fixedLineHeight = m_fixedLineHeight};
}

void KLiteLabel::forgetSizesUnlessSame(const TextGeometry &geometry) const
{
    if (geometry == m_measured)
        return;
    m_measured = geometry;
    m_sizeHint = {};
    m_heightsForWidths.clear();
}

int KLiteLabel::rememberHeight(int width, int height) const
{
    // A label that is resized step by step meets many widths.
    if (m_heightsForWidths.size() >= kRememberedWidths)
        m_heightsForWidths.clear();
    m_heightsForWidths.insert(width, height);
    return height;
}

QSize KLiteLabel::sizeHint() const
{
    if (!paintsOwnText())
        return QLabel::sizeHint();
    // Polishing may change the font, so it comes before the snapshot is taken.
    ensurePolished();
    forgetSizesUnlessSame(textGeometry());
    if (m_sizeHint.isValid())
        return m_sizeHint;
    int width = 0;
    for (const QString &paragraph : text().split('\n'))
        width = qMax(width, textWidth(font(), paragraph));
    width += padding().width();
    // At scale 1, a text 900 wide asks for 360. A maximum width of 200 lowers that to 200, and a
    // minimum width of 400 wins over both.
    if (wordWrap())
        width = qMax(minimumWidth(), std::min({width, KLiteStyle::px(kPreferredWrapWidth), maximumWidth()}));
    // heightForWidth() checks the same snapshot again and finds it unchanged, so it does not drop
    // what is being worked out here.
    m_sizeHint = {width, heightForWidth(width)};
    return m_sizeHint;
}

QSize KLiteLabel::minimumSizeHint() const
{
    if (!paintsOwnText())
        return QLabel::minimumSizeHint();
    // A label that neither wraps nor elides cannot go below its full size. Otherwise one line is
    // enough, about as wide as it is high.
    if (!wordWrap() && !m_elideSingleLine)
        return sizeHint();
    return QSize(fontMetrics().height(), textHeight(1)) + padding();
}

int KLiteLabel::heightForWidth(int width) const
{
    if (!paintsOwnText())
        return QLabel::heightForWidth(width);
    forgetSizesUnlessSame(textGeometry());
    if (const auto known = m_heightsForWidths.constFind(width); known != m_heightsForWidths.cend())
        return *known;
    // The label cannot leave its width limits: asked about 500 with a maximum of 200, it measures
    // at 200. The result is still stored under 500, the width that was asked for.
    const int available = qBound(minimumWidth(), width, maximumWidth()) - padding().width();
    // Without wrapping, each paragraph is one line.
    const int lines = wordWrap() ? wrappedLines(available).size() : text().count('\n') + 1;
    return rememberHeight(width, textHeight(lines) + padding().height());
}

DrawState KLiteLabel::drawState() const
{
    return isEnabled() ? DrawState::Normal : DrawState::Disabled;
}

bool KLiteLabel::hasOwnColor(QPalette::ColorRole role) const
{
    // A palette that is merely inherited does not count, and a palette set on the label counts
    // only for the roles it gives a colour. The theme colours the rest.
    return testAttribute(Qt::WA_SetPalette) && palette().isBrushSet(QPalette::Active, role);
}

QColor KLiteLabel::textColor() const
{
    if (hasOwnColor(foregroundRole()))
        return palette().color(foregroundRole());
    return themeColor(KDrawHelper::Prop_Text, drawState());
}

void KLiteLabel::paintBackground(QPainter &painter)
{
    drawThemedBackground(painter, rect(), drawState());
}

void KLiteLabel::paintEvent(QPaintEvent *event)
{
    if (!paintsOwnText())
        return QLabel::paintEvent(event);

    QPainter painter(this);
    paintBackground(painter);
    QFont textFont = font();
    // An underline that the font already has is kept, whatever isUnderlined() says.
    textFont.setUnderline(textFont.underline() || isUnderlined());
    painter.setFont(textFont);
    painter.setPen(textColor());

    const QStringList lines = shownLines();
    // Built from the same list, so rects[i] belongs to lines[i].
    const QList<QRect> rects = lineRectsOf(lines);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(rects[i], Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, lines[i]);
}

KLiteClickableLabel::KLiteClickableLabel(QWidget *parent)
    : KLiteLabel(parent)
{
    // Makes Qt repaint when the pointer enters or leaves, which drawState() relies on to show the
    // hover colours.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setHoverCursor(true);
}

KLiteClickableLabel::KLiteClickableLabel(const QString &text, QWidget *parent)
    : KLiteClickableLabel(parent)
{
    setText(text);
}

void KLiteClickableLabel::setUnderlineMode(UnderlineMode mode)
{
    m_underlineMode = mode;
    update();
}

void KLiteClickableLabel::setHoverCursor(bool hand)
{
    if (hand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void KLiteClickableLabel::setClickableActive(bool active)
{
    m_active = active;
    setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
    update();
}

DrawState KLiteClickableLabel::drawState() const
{
    // The order decides: disabled or inactive beats pressed, and pressed beats hover.
    if (!isEnabled() || !m_active)
        return KLiteLabel::drawState();
    if (m_pressed)
        return DrawState::Down;
    // Qt sets this attribute on the window when the focus was moved by keyboard, so focus gained
    // by other means does not look like hovering.
    const bool keyboardFocus = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    return underMouse() || keyboardFocus ? DrawState::Hover : DrawState::Normal;
}

QColor KLiteClickableLabel::textColor() const
{
    if (drawState() == DrawState::Hover && hasOwnColor(QPalette::Highlight))
        return palette().color(QPalette::Highlight);
    if (drawState() == DrawState::Down && hasOwnColor(QPalette::Link))
        return palette().color(QPalette::Link);
    // Also reached on hover or press when the palette lacks that role; the theme colour is then
    // still looked up for the state from drawState().
    return KLiteLabel::textColor();
}

bool KLiteClickableLabel::isUnderlined() const
{
    const bool pointedAt = drawState() == DrawState::Hover || drawState() == DrawState::Down;
    return m_underlineMode == UnderlineMode::Always || (m_underlineMode == UnderlineMode::OnHover && pointedAt);
}

void KLiteClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button meanwhile clears the flag, so the left button's release no longer
    // clicks. An event that is not accepted goes on to the parent.
    m_pressed = m_active && event->button() == Qt::LeftButton;
    event->setAccepted(m_pressed);
    update();
}

void KLiteClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is cleared wherever the pointer is let go, so the label does not stay down after a
    // drag. Only a release inside it clicks.
    if (event->button() != Qt::LeftButton || !std::exchange(m_pressed, false))
        return event->ignore();
    update();
    if (rect().contains(event->pos()))
        emit labelClicked();
}

void KLiteClickableLabel::keyPressEvent(QKeyEvent *event)
{
    // Keys act on the press and do not pass through the Down state.
    if (m_active && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        emit labelClicked();
    else
        KLiteLabel::keyPressEvent(event);
}

void KLiteClickableLabel::focusInEvent(QFocusEvent *event)
{
    emit labelAboutToFocusedIn();
    KLiteLabel::focusInEvent(event);
}
