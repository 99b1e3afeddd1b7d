#include "syncprocess/run.h"

#include "os/namedmutex.h"
#include "os/windows.h"
#include "syncprocess/cloud/samples.h"
#include "syncprocess/service.h"
#include "widgets/litestyle.h"
#include "widgets/logger.h"
#include "widgets/windowcutter.h"

#include <QApplication>

namespace syncprocess {
namespace {

constexpr char kLogModule[] = "syncprocess";

} // namespace

int run(int &argc, char **argv)
{
    KxLoggerLite::takeWriteFailures();
    KLiteStyle::prepareApplication();
    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    KLiteStyle::install();
    // Its dialogs are frameless and rounded, as the host's are: they need the same care where nothing is seen through.
    installWindowCutter();
    os::keepFramelessWindowsInPlace();
    if (QApplication::arguments().size() != 2) {
        KxLoggerLite::writeError(kLogModule, "The sync process is started by knubo-host.");
        return EXIT_FAILURE;
    }

    // The add-in's probes look for it. When another host's sync process holds it, they see that one.
    os::NamedMutex runningMark("__#_NUBO_MUTEX_KEY_#__");
    runningMark.tryLock();

    if (!cloud::createSampleCloud(cloud::Folder())) {
        KxLoggerLite::writeError(kLogModule, "The sync process ends, since its cloud cannot be made.");
        return EXIT_FAILURE;
    }

    Service service;
    if (!service.connectToHost(QApplication::arguments().last()))
        return EXIT_FAILURE;
    const int result = QApplication::exec();
    service.closeWindows();
    return result;
}

} // namespace syncprocess
