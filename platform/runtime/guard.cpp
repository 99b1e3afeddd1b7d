#include "runtime/guard.h"

#include "os/process.h"
#include "os/processwatch.h"
#include "runtime/dirs.h"

#include <QCoreApplication>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <atomic>
#include <mutex>

namespace nxl::guard {
namespace {

/// Where StartDetach() tells a program which process started it, since that is no longer its parent.
constexpr char kStarterVariable[] = "KNUBO_STARTED_BY";

std::atomic_bool starterEnded = false;

std::mutex launcherMutex;
KProcess::Launcher customLauncher;

KProcess::Launcher currentLauncher()
{
    const std::lock_guard lock(launcherMutex);
    return customLauncher;
}

} // namespace

bool KProcess::StartDetach(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                           qint64 *processId)
{
    if (program.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QDir(dirs::officeInstallRoot()).absoluteFilePath(program));
    if (const Launcher launcher = currentLauncher())
        return launcher(path, arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kStarterVariable, os::processToken(os::ProcessId(QCoreApplication::applicationPid())));
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    process.setProcessEnvironment(environment);
    return process.startDetached(processId);
}

QString KProcess::takeStarter()
{
    const QString starter = qEnvironmentVariable(kStarterVariable);
    qunsetenv(kStarterVariable);
    return starter;
}

void KProcess::followStarter(const QString &starter, QObject *context, std::function<void()> ended)
{
    if (starter.isEmpty())
        return;
    auto *watch = new os::ProcessEndWatch(starter, context);
    QObject::connect(watch, &os::ProcessEndWatch::ended, context, [ended = std::move(ended)] {
        starterEnded = true;
        ended();
    });
}

bool KProcess::starterHasEnded()
{
    return starterEnded;
}

bool KProcess::checkUrl(const QString &url)
{
    // Tolerant parsing, since the addresses of documents hold spaces; it is the scheme that picks the program.
    const QUrl address(url);
    if (!address.isValid())
        return false;
    if (address.scheme() == "mailto")
        return !address.path().isEmpty();
    return (address.scheme() == "http" || address.scheme() == "https") && !address.host().isEmpty();
}

void KProcess::setLauncher(Launcher launcher)
{
    const std::lock_guard lock(launcherMutex);
    customLauncher = std::move(launcher);
}

bool exploreTo(const QString &path, bool select)
{
    // Only ever a folder: the desktop would open or run a file.
    const QFileInfo folder(select ? QFileInfo(path).path() : path);
    return !path.isEmpty() && folder.isDir()
           && QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

} // namespace nxl::guard
