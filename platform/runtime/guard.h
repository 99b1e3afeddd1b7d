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

    /// Whether the address may be opened: a well-formed http, https or mailto address.
    static bool checkUrl(const QString &url);

    /// Lets the embedding program start programs its own way; an empty launcher restores the system's.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;
    static void setLauncher(Launcher launcher);
};

/// Opens the file manager at the folder `path`, or with `select` at the folder that holds `path`.
bool exploreTo(const QString &path, bool select);

} // namespace nxl::guard
