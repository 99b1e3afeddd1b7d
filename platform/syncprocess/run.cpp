#include "syncprocess/run.h"

#include "os/folders.h"
#include "os/namedmutex.h"
#include "os/termination.h"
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
/// The add-in's probes look for it, and its holder is the one sync process of the data folder.
constexpr char kRunningMark[] = "__#_NUBO_MUTEX_KEY_#__";

/// Takes the mark for the process's whole life, or says in one line why it cannot run.
bool takeRunningMark(os::NamedMutex &mark)
{
    if (mark.tryLock())
        return true;
    if (mark.errorString().isEmpty()) {
        // One host at a time holds the data folder, and it runs one sync process: the holder is that of a host which
        // has ended, and it ends once it has seen its socket close. Stopped or slowed down, it may take any time; the
        // system hands the mark over when it ends, and the host shows this process as starting until then.
        KxLoggerLite::writeInfo(kLogModule, QString("The sync process waits for the sync process of a host that has "
                                                    "ended, which still holds the data folder %1.")
                                                .arg(os::dataFolder()));
        if (mark.lock())
            return true;
    }
    KxLoggerLite::writeError(kLogModule, "The sync process ends, since the lock of its data folder cannot be taken: "
                                             + mark.errorString());
    return false;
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
    // Asked to end, it ends as when its socket closes, and its mark goes with it. Until it holds the mark, it holds
    // nothing that would stay.
    const os::TerminationRequest termination;
    QObject::connect(&termination, &os::TerminationRequest::received, [] { QCoreApplication::exit(); });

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
