/*
 * Draws one tab and passes what the user does with it on to its sub page. reAttachSubPage() is the
 * centre: the constructor goes through it too, and it swaps the signal connections before it reads
 * title, icon and loading state from the new page. The sub page is held by a pointer that clears
 * itself, so a tab can be without one and the handlers check for that. Clicks only ask the sub
 * page to come forward or close; the checked look comes back from the tab bar through
 * setChecked().
 */
#include "shell/tab.h"

#include "shell/addin.h"
#include "shell/centralarea.h"
#include "shell/looks.h"
#include "shell/rowbutton.h"
#include "shell/tabmenu.h"
#include "shell/tyxsubpage.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QPainter>

namespace {

constexpr int kHeight = 34;
constexpr int kWidth = 200;
constexpr int kHomeWidth = 96;
constexpr int kMinimumWidth = 120; // the icon, a few letters and the close button
constexpr int kPadding = 12;
constexpr int kGap = 8;
constexpr int kIconSize = 16;
constexpr int kCloseSize = 20;
/// The close button's cross, inset from the button's edges.
constexpr qreal kCrossInset = 6.5;
constexpr qreal kCrossPen = 1.2;
/// Between a tab's text and its close button.
constexpr int kTextToClose = 2;
constexpr int kRadius = 8;

class CloseButton : public KZephRowButton
{
public:
    explicit CloseButton(QWidget *parent)
        : KZephRowButton(parent)
    {
        setFixedSize(kCloseSize, kCloseSize);
    }

protected:
    void drawGlyph(QPainter &painter, const QColor &color) const override
    {
        painter.setPen(QPen(color, kCrossPen));
        // On the 20 pixel button the cross runs from 6.5 to 13.5, so it is 7 wide.
        const QRectF cross = QRectF(rect()).adjusted(kCrossInset, kCrossInset, -kCrossInset, -kCrossInset);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
};

} // namespace

KZephTab::KZephTab(KZephSubPage *subPage, QWidget *parent)
    : QWidget(parent)
    , m_closeButton(new CloseButton(this))
{
    // Makes Qt repaint the tab when the pointer enters or leaves; paintEvent() relies on that for
    // its underMouse() background.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_closeButton->setAccessibleName(tr("Close"));
    connect(m_closeButton, &QAbstractButton::clicked, this, &KZephTab::closeSubPage);
    reAttachSubPage(subPage);
}

KZephTab::~KZephTab() = default;

KZephSubPage *KZephTab::subPage() const
{
    // The cast is sound because only reAttachSubPage() sets the pointer, and it takes nothing but
    // a KZephSubPage.
    return static_cast<KZephSubPage *>(m_subPage.data());
}

void KZephTab::reAttachSubPage(KZephSubPage *subPage)
{
    // The old page's signals must be cut first, or a reused tab would still take titles and
    // loading changes from it.
    for (const QMetaObject::Connection &connection : std::exchange(m_connections, {}))
        disconnect(connection);
    m_subPage = subPage;
    // A tab left without a page keeps its last text and icon.
    if (!subPage)
        return;

    m_connections = {connect(subPage, &KZephSubPage::windowTitleChanged, this, &KZephTab::setText),
                     connect(subPage, &KZephSubPage::aboutToClose, this, &KZephTab::tabWannaHideForClose)};
    // A document reports loading itself; for other sub pages the page inside does.
    if (const auto *document = qobject_cast<KZephTyxSubPage *>(subPage)) {
        m_connections << connect(document, &KZephTyxSubPage::loadingChanged, this, &KZephTab::setIconRunning)
                      << connect(document, &KZephTyxSubPage::dirtyChanged, this, qOverload<>(&QWidget::update));
        m_running = document->isLoading();
    } else {
        m_connections << connect(subPage->page(), &KZephPage::loadingChanged, this, &KZephTab::setIconRunning);
        m_running = subPage->page()->isLoading();
    }
    // The signals tell only of later changes, so the present values are fetched once here.
    // m_running is already set by now, so the tabIconChanged() from setIcon() covers it as well.
    setText(subPage->windowTitle());
    setIcon(looks::pageIcon(subPage->widgetType()));
    m_closeButton->setVisible(!isHomeTab());
    // Both size hints depend on whether this is the home tab, which may just have changed.
    updateGeometry();
}

void KZephTab::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    update();
}

QString KZephTab::titleText() const
{
    return subPage() ? subPage()->windowTitle() : m_text;
}

void KZephTab::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
    emit tabIconChanged();
}

void KZephTab::setIconRunning(bool running)
{
    // std::exchange() returns the old value, so a repeated state causes neither a repaint nor a
    // signal.
    if (std::exchange(m_running, running) == running)
        return;
    update();
    emit tabIconChanged();
}

void KZephTab::setChecked(bool checked)
{
    m_checked = checked;
    update();
}

void KZephTab::activate()
{
    if (subPage())
        subPage()->bringToFront({}, false);
}

void KZephTab::showTip(const QVariant &mode, bool delayed, bool rename)
{
    if (subPage()) {
        // With `rename` set, `mode` is ignored.
        NuboDlgAddin::instance().setLabelPanelVisible(true, delayed, rename ? "rename" : mode.toString(),
                                                      subPage()->widgetType(), this, false);
    }
}

void KZephTab::hideTip()
{
    NuboDlgAddin::instance().setLabelPanelVisible(false, false, {}, KZephPluginWidget::NoWidget, this, false);
}

bool KZephTab::isHomeTab() const
{
    return subPage() && subPage()->widgetType() == KZephPluginWidget::StartPage;
}

bool KZephTab::isModified() const
{
    // The cast gives null for a missing page as well as for one that is no document; neither
    // counts as modified.
    const auto *document = qobject_cast<KZephTyxSubPage *>(subPage());
    return document && document->isDirty();
}

void KZephTab::closeSubPage()
{
    if (subPage())
        subPage()->close();
}

QSize KZephTab::sizeHint() const
{
    return {isHomeTab() ? kHomeWidth : kWidth, kHeight};
}

QSize KZephTab::minimumSizeHint() const
{
    // The home tab's minimum equals its preferred width, so fitTabs() never narrows it; other tabs
    // go from 200 down to 120.
    return isHomeTab() ? QSize(kHomeWidth, kHeight) : narrowest();
}

QSize KZephTab::narrowest()
{
    return {kMinimumWidth, kHeight};
}

void KZephTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_checked || underMouse()) { // the lower corners lie outside, so that the tab joins its page
        looks::fillRounded(painter, rect().adjusted(0, 0, 0, kRadius),
                           m_checked ? looks::Color::Surface : looks::Color::Hover, kRadius);
    }

    const QRect iconRect(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize);
    m_icon.paint(&painter, iconRect, Qt::AlignCenter, m_running ? QIcon::Disabled : QIcon::Normal);

    QRect textRect = rect();
    textRect.setLeft(iconRect.right() + kGap);
    // In a tab 200 wide the button sits at 172, so the text spans 35 to 170. This depends on
    // resizeEvent() having placed the button.
    textRect.setRight(isHomeTab() ? width() - kGap : m_closeButton->x() - kTextToClose);
    const QString shown = isModified() ? "* " + m_text : m_text;
    painter.setPen(looks::color(m_checked ? looks::Color::Text : looks::Color::SecondaryText));
    // The mark for unsaved changes stands in front, and cutting the middle keeps both it and the
    // end of the title.
    painter.drawText(textRect, Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(shown, Qt::ElideMiddle, textRect.width()));
}

void KZephTab::resizeEvent(QResizeEvent *)
{
    m_closeButton->move(width() - kCloseSize - kGap, (height() - kCloseSize) / 2);
}

void KZephTab::enterEvent(QEvent *)
{
    const NuboDlgAddin &addin = NuboDlgAddin::instance();
    // A document that is still on another device has no state to show here.
    const bool relaying = m_checked && subPage() && addin.isLabelRelaying(subPage()->page());
    // The delay applies only while no pane is open; moving from one tab to the next switches it at
    // once.
    if (!isHomeTab() && !relaying)
        showTip({}, !addin.isLabelPanelVisible(), false);
}

void KZephTab::leaveEvent(QEvent *)
{
    hideTip();
}

void KZephTab::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        activate();
    else if (event->button() == Qt::MiddleButton)
        closeSubPage();
}

void KZephTab::contextMenuEvent(QContextMenuEvent *event)
{
    if (!subPage() || isHomeTab())
        return;
    // The menu's entries ask the pane, so that has to be about this tab.
    if (NuboDlgAddin::instance().labelPanelTab() != this)
        showTip({}, true, false);
    // Has to follow showTip(), whose delayed pane would otherwise still be due while the menu is
    // open.
    hideTip();
    auto *menu = new KZephTabMenu(this);
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
