/*
 * Places frameless popups by an anchor widget, and paints a rounded card with a shadow behind a
 * text or a content widget. Showing the container goes through setVisible(), which runs init() the
 * first time, fits the text label, and then sizes the window before it is placed, since the
 * alignment depends on the size. The layout's margin keeps the shadow's width free, and cardRect()
 * takes off the same width for painting.
 */
#include "widgets/litepopup.h"

#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QHBoxLayout>
#include <QPainter>

using namespace KDrawHelper;

namespace {

constexpr int kShadowWidth = 8;
constexpr int kBorderRadius = 6;
constexpr int kSpacing = 8;
constexpr int kMaxTextWidth = 420;

} // namespace

KLitePopupWidget::KLitePopupWidget(QWidget *parent, Qt::WindowFlags flags)
    : KLiteThemed(parent)
{
    setWindowFlags(flags | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // An open popup does not keep the application running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void KLitePopupWidget::presetPopupAnchor(QWidget *anchor, Qt::Alignment alignment)
{
    // Held by a QPointer: once the anchor is destroyed, moveWithAnchor() does nothing.
    m_anchor = anchor;
    m_anchorAlignment = alignment;
}

QWidget *KLitePopupWidget::relatedWindowWidget(const KLitePopupWidget *popup)
{
    if (popup->m_relatedWindow)
        return popup->m_relatedWindow;
    return popup->parentWidget() ? popup->parentWidget()->window() : nullptr;
}

void KLitePopupWidget::moveWithAnchor()
{
    if (!m_anchor)
        return;
    const QPoint position = positionAt(QRect(m_anchor->mapToGlobal(QPoint()), m_anchor->size()));
    // positionAt() answers in global coordinates, but a popup whose flags make it a child widget
    // moves in its parent's.
    move(isWindow() ? position : parentWidget()->mapFromGlobal(position));
}

QPoint KLitePopupWidget::positionAt(const QRect &anchorRect)
{
    Qt::Alignment alignment = m_anchorAlignment;
    // Without a horizontal flag the popup is centred: 40 wide on an anchor 60 wide at x 100, it
    // lands at 110.
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignHCenter;
    return QStyle::alignedRect(layoutDirection(), alignment, size(), anchorRect).topLeft() + m_anchorOffset;
}

KLiteWidgetContainerWindow::KLiteWidgetContainerWindow(QWidget *parent, Qt::WindowFlags flags)
    : KLitePopupWidget(parent, flags)
    , m_layout(new QHBoxLayout(this))
    , m_textLabel(new KLiteLabel(this))
    , m_borderRadius(KLiteStyle::px(kBorderRadius))
{
    // These add to the layout's margin: at scale 1 the content starts 12 + 8 = 20 pixels from the
    // window's left edge.
    setContentsMargins(KLiteStyle::dpiScaledMargins(12, 8, 12, 8));
    m_layout->setMargin(shadowWidth());
    m_layout->setSpacing(KLiteStyle::px(kSpacing));
    // The window keeps to the layout's size hint, so it follows its content and cannot be resized
    // by hand.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_layout->addWidget(m_textLabel);
    m_textLabel->setWordWrap(true);
}

void KLiteWidgetContainerWindow::setBorderRadius(int radius)
{
    m_borderRadius = radius;
    update();
}

void KLiteWidgetContainerWindow::setDefaultText(const QString &text)
{
    m_textLabel->setText(text);
    adjustDefaultContentSize();
}

QString KLiteWidgetContainerWindow::defaultText() const
{
    return m_textLabel->text();
}

void KLiteWidgetContainerWindow::setContentWidget(QWidget *content)
{
    if (m_content == content)
        return;
    delete m_content;
    m_content = content;
    // Null content brings the text label back.
    m_textLabel->setHidden(content);
    if (content)
        m_layout->insertWidget(m_layout->indexOf(m_textLabel), content);
}

void KLiteWidgetContainerWindow::adjustDefaultContentSize()
{
    // The spare pixel keeps a short text from wrapping over a rounding difference.
    const int natural = m_textLabel->fontMetrics().size(0, defaultText()).width() + 1;
    m_textLabel->setFixedWidth(qMin(natural, KLiteStyle::px(kMaxTextWidth)));
    m_layout->activate();
}

void KLiteWidgetContainerWindow::setVisible(bool visible)
{
    if (visible) {
        // init() is virtual, and a call from the constructor would not reach an override.
        if (!std::exchange(m_initialized, true))
            init();
        adjustDefaultContentSize();
        prepareContentAnchor();
    }
    KLitePopupWidget::setVisible(visible);
}

void KLiteWidgetContainerWindow::init()
{
    ensurePolished();
}

void KLiteWidgetContainerWindow::prepareContentAnchor()
{
    adjustSize();
    moveWithAnchor();
}

void KLiteWidgetContainerWindow::themeChanged()
{
    // Only WindowText is set, which is the role that the label's hasOwnColor() looks for before it
    // asks the theme.
    QPalette palette;
    palette.setColor(QPalette::WindowText, themeColor(Prop_Text));
    m_textLabel->setPalette(palette);
}

int KLiteWidgetContainerWindow::shadowWidth()
{
    return KLiteStyle::px(kShadowWidth);
}

QRect KLiteWidgetContainerWindow::cardRect() const
{
    return rect() - (QMargins() + shadowWidth());
}

void KLiteWidgetContainerWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawShadow(&painter, cardRect(), m_borderRadius, shadowWidth(), themeColor(Prop_Shadow));
    drawPanel(&painter, cardRect(), themeColor(Prop_Background), themeColor(Prop_Border),
              {AllCorners, qreal(m_borderRadius)});
}
