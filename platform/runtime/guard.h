#pragma once

#include <QStringList>

#include <functional>

/// Everything that leaves the process: programs, addresses and folders to show.
namespace nxl::guard {

class KProcess
{
public:
    /// Starts a program that outlives this one, never through a shell. A relative `program` lies in the
    /// installation folder.
    static bool StartDetach(const QString &program, const QStringList &arguments, const QString &workingDirectory = {},
                            qint64 *processId = nullptr);

    /// The process that started this one through StartDetach(), as os::processToken() names it; empty when another
    /// did. Taken only once, so that the programs that this one starts in turn do not take it for theirs.
    static QString takeStarter();

    /// Watches the process that takeStarter() named: once it has ended, `ended` runs, in `context`'s thread, and
    /// starterHasEnded() holds. Nothing for a start by another.
    static void followStarter(const QString &starter, QObject *context, std::function<void()> ended);
    /// What this process would still leave for its starter then reaches nobody, or a later host that would take it for
    /// an answer to itself.
    static bool starterHasEnded();

    /// Whether the address may be opened: a well-formed http, https or mailto address.
    static bool checkUrl(const QString &url);

    /// Lets the embedding program start programs its own way; an empty launcher restores the system's.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;
    static void setLauncher(Launcher launcher);
};

/// Opens the file manager at the folder `path`, or with `select` at the folder that holds `path`.
bool exploreTo(const QString &path, bool select);

} // namespace nxl::guard
