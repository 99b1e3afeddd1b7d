// What happens when a main window is closed.

#include "shell/mainwindow.h"

#include "shell/centralarea.h"
#include "shell/subpage.h"
#include "shell/subpages.h"

#include <QCloseEvent>

void KZephMainWindow::closeEvent(QCloseEvent *event)
{
    event->setAccepted(queryCloseSubPages());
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
