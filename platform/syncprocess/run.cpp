#include "syncprocess/run.h"

#include "os/folders.h"
#include "os/namedmutex.h"
#include "os/windows.h"
#include "syncprocess/cloud/samples.h"
#include "syncprocess/service.h"
#include "widgets/litestyle.h"
#include "widgets/logger.h"
#include "widgets/windowcutter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace syncprocess {
namespace {

constexpr char kLogModule[] = "syncprocess";
/// The add-in's probes look for it, and its holder is the one sync process of the data folder.
constexpr char kRunningMark[] = "__#_NUBO_MUTEX_KEY_#__";
/// How long a start waits for the sync process of a host that was killed, which ends once it has seen its socket
/// close and answered what was asked before.
constexpr int kPredecessorMsec = 3000;
constexpr int kRetryMsec = 50;

/// Takes the mark for the process's whole life, or says in one line why it cannot run.
bool takeRunningMark(os::NamedMutex &mark)
{
    const QDeadlineTimer deadline(kPredecessorMsec);
    while (!mark.tryLock()) {
        const QString error = mark.errorString();
        if (error.isEmpty() && !deadline.hasExpired()) {
            QThread::msleep(kRetryMsec);
            continue;
        }
        const QString reason = error.isEmpty()
                                   ? QString("another sync process holds the data folder %1.").arg(os::dataFolder())
                                   : "the lock of its data folder cannot be taken: " + error;
        KxLoggerLite::writeError(kLogModule, "The sync process ends, since " + reason);
        return false;
    }
    return true;
}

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

    // Two sync processes would write the same stores.
    os::NamedMutex runningMark(kRunningMark);
    if (!takeRunningMark(runningMark))
        return EXIT_FAILURE;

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
