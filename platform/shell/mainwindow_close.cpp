// What happens when a main window is closed.

#include "shell/mainwindow.h"

#include "shell/addin.h"
#include "shell/centralarea.h"
#include "shell/closehandler.h"
#include "shell/subpage.h"
#include "shell/subpages.h"

#include <QCloseEvent>

void KZephMainWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    const int agreed = std::exchange(m_closeAgreedBy, 0);
    if (m_heldClose)
        return;
    // Documents come first, so that they can still be saved to the cloud.
    if (agreed == 0) {
        if (!queryCloseSubPages())
            return;
        announceLastClose();
    }
    if (!queryCloseHandlers(agreed))
        return;

    for (const QPointer<QObject> &object : QList(m_closeHandlerObjects)) {
        QEvent closing(KZephCloseHandler::DoCloseEvent);
        if (object)
            QCoreApplication::sendEvent(object, &closing);
    }
    event->accept();
}

void KZephMainWindow::announceLastClose()
{
    KZephApplication *application = KZephApplication::instance();
    for (const KZephMainWindow *other : application->mainWindows()) {
        if (other != this && other->isVisible())
            return;
    }
    application->addMainWindow(this); // the add-in takes the current window for the one that closes
    NuboDlgAddin::instance().notifyLastMainWindowAboutQueryClose();
}

bool KZephMainWindow::queryCloseHandlers(int first)
{
    for (int index = first; index < m_closeHandlerObjects.size(); ++index) {
        QObject *object = m_closeHandlerObjects[index];
        m_heldClose = object ? KZephCloseHandler::query(object) : nullptr;
        if (!m_heldClose)
            continue;
        connect(m_heldClose, &KZephCloseHandler::ended, this, [this, index](bool proceed) {
            m_heldClose.clear();
            if (proceed) {
                m_closeAgreedBy = index + 1;
                close();
            }
        });
        return false;
    }
    return true;
}

bool KZephMainWindow::queryCloseSubPages()
{
    const KZephSubPage *home = m_centralArea->startPageProxySubPage();
    for (const QPointer<KZephSubPage> &subPage : m_centralArea->subPages()->subPageList()) {
        if (subPage && subPage != home && !subPage->queryClose())
            return false;
    }
    return true;
}
