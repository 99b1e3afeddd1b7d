// `tabsfit WIDTH COUNT...` shows a main window WIDTH wide on the X server of $DISPLAY and opens new documents until it
// has each COUNT of tabs in turn, then closes all of them but one. After each step it writes a line "TABS WINDOW
// SCREEN": the number of tabs, the window's width and the screen's, in pixels of the screen.

#include "shell/application.h"
#include "shell/centralarea.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "shell/openrequest.h"
#include "shell/subpage.h"
#include "shell/subpages.h"
#include "shell/tabbar.h"

#include <QDeadlineTimer>
#include <QScreen>
#include <QX11Info>

#include <cstdio>
#include <cstdlib>

namespace {

/// Long enough for the X server to have answered what the window asked of it.
void settle()
{
    const QDeadlineTimer deadline(300);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void report(const KZephMainWindow &window)
{
    const qreal ratio = window.devicePixelRatioF();
    std::printf("%d %d %d\n", int(window.tabBar()->tabs().size()), qRound(window.frameGeometry().width() * ratio),
                qRound(window.screen()->geometry().width() * ratio));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    KZephApplication application(argc, argv);
    if (!QX11Info::isPlatformX11() || argc < 3)
        return EXIT_FAILURE;
    application.setCloudSvrProxy(new KZephCloudSvrProxy);
    application.setCloudFilesStatusMgr(new KZephCloudFilesStatusMgr);

    auto *window = new KZephMainWindow;
    window->setGeometry(0, 0, QString(argv[1]).toInt(), 700);
    window->show();
    settle();
    report(*window);
    for (int count = 2; count < argc; ++count) {
        while (window->tabBar()->tabs().size() < QString(argv[count]).toInt())
            window->centralArea()->addDocument(KZephOpenRequest());
        settle();
        report(*window);
    }
    for (const QPointer<KZephSubPage> &subPage : window->centralArea()->subPages()->subPageList()) {
        if (subPage && subPage != window->centralArea()->startPageProxySubPage())
            subPage->close();
    }
    settle();
    report(*window);
    return EXIT_SUCCESS;
}
