// Starts as the host does, but loads the add-in only after the first paint. Prints the milliseconds and megabytes used
// until that paint, and those that the add-in added.

#include "bench/usage.h"
#include "runtime/configfiles.h"
#include "runtime/sampleconfiguration.h"
#include "shell/addin.h"
#include "shell/application.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "shell/startpage.h"
#include "widgets/logger.h"

#include <QWindow>

#include <cstdio>

int main(int argc, char **argv)
{
    KxLoggerLite::takeWriteFailures();
    nxl::installDefaultConfiguration();
    nxl::installSampleConfiguration();
    KZephApplication application(argc, argv);
    auto *proxy = new KZephCloudSvrProxy;
    application.setCloudSvrProxy(proxy);
    application.setCloudFilesStatusMgr(new KZephCloudFilesStatusMgr);
    proxy->startNuboProcess();

    auto *window = new KZephMainWindow;
    window->startPage()->followCloud(proxy);
    window->show();
    while (!window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double hostMs = bench::cpuMs(CLOCK_PROCESS_CPUTIME_ID);

    // What the host still has queued is not the add-in's.
    QCoreApplication::processEvents();
    const double hostMegabytes = bench::residentMegabytes();
    const double before = bench::cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    if (!NuboDlgAddin::instance().load())
        return EXIT_FAILURE;
    QCoreApplication::sendPostedEvents();
    const double addinMs = bench::cpuMs(CLOCK_PROCESS_CPUTIME_ID) - before;

    std::printf("%f %f %f %f", hostMs, hostMegabytes, addinMs, bench::residentMegabytes() - hostMegabytes);
    NuboDlgAddin::instance().unload();
    return EXIT_SUCCESS;
}
