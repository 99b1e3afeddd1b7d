/*
 * Ties a sub page to the page that is its QObject parent, and through that page to its widget type
 * and list of sub pages. Closing runs from the question in close() to discard(), which sets the
 * closed flag, and after that bringToFront() does nothing.
 */
#include "shell/subpage.h"

#include "shell/centralarea.h"
#include "shell/mainwindow.h"
#include "shell/subpages.h"
#include "shell/tabbar.h"

#include <QPointer>

KZephSubPage::KZephSubPage(KZephPage *page)
    : QObject(page)
{
}

KZephPage *KZephSubPage::page() const
{
    return qobject_cast<KZephPage *>(parent());
}

KZephTab *KZephSubPage::getTab() const
{
    const KZephMainWindow *window = KZephApplication::findRelativeZephMainWindow(this);
    return window ? window->tabBar()->findTab(this) : nullptr;
}

KZephPluginWidget::WidgetType KZephSubPage::widgetType() const
{
    return page() ? page()->widgetType() : KZephPluginWidget::NoWidget;
}

void KZephSubPage::setWindowTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit windowTitleChanged(title);
}

void KZephSubPage::bringToFront(const QString &command, bool raiseWindow)
{
    KZephMainWindow *window = KZephApplication::findRelativeZephMainWindow(this);
    if (!window || m_closed)
        return;
    window->centralArea()->setCurrentSubPage(this);
    if (raiseWindow && !window->isActiveWindow())
        window->showToFront();
    if (!command.isEmpty())
        page()->execCommand(command);
}

void KZephSubPage::execCommand(const QString &commandId)
{
    emit commandExecuted(commandId);
}

bool KZephSubPage::queryClose()
{
    return true;
}

bool KZephSubPage::close()
{
    // queryClose() may run an event loop in which this object is deleted; the pointer is null
    // then, and no member may be touched.
    const QPointer<KZephSubPage> alive(this);
    if (!m_closed && !queryClose())
        return false;
    if (alive)
        discard();
    return true;
}

void KZephSubPage::discard()
{
    // A receiver of aboutToClose that closes the sub page again ends here, so the signals and the
    // removal happen once.
    if (std::exchange(m_closed, true))
        return;
    emit aboutToClose();
    if (KZephPage *owner = page())
        owner->subPages()->remove(this);
    deleteLater();
}
