#include "os/process.h"

#include "os/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <dlfcn.h>
#include <link.h>
#include <sys/socket.h>
#include <unistd.h>

namespace os {
namespace {

// Positions in /proc/<id>/stat, counted from the field after the name.
constexpr int kStateField = 0;
constexpr int kStartTimeField = 19;

QString procPath(ProcessId id, const char *entry)
{
    return QStringLiteral("/proc/%1/%2").arg(id).arg(QLatin1String(entry));
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArrayList statusFields(ProcessId id)
{
    // The name is in brackets, and may itself hold brackets and spaces.
    const QByteArray status = contentOf(procPath(id, "stat"));
    return status.mid(status.lastIndexOf(')') + 1).trimmed().split(' ');
}

bool hasEnded(ProcessId id)
{
    const QByteArray state = statusFields(id).value(kStateField);
    return state.isEmpty() || state == "Z";
}

/// The system marks a file that was replaced while in use, as by an update.
QString withoutDeletedMark(QString path)
{
    const QLatin1String mark(" (deleted)");
    if (path.endsWith(mark))
        path.chop(mark.size());
    return path;
}

QString programPath(ProcessId id)
{
    return withoutDeletedMark(QFile::symLinkTarget(procPath(id, "exe")));
}

/// The data folder that the process was started for, by the rule that finds this process's own.
QString dataFolderOf(ProcessId id)
{
    if (id == ProcessId(::getpid()))
        return dataFolder();
    QMap<QByteArray, QString> environment;
    for (const QByteArray &entry : contentOf(procPath(id, "environ")).split('\0')) {
        const int equals = entry.indexOf('=');
        if (equals > 0)
            environment.insert(entry.left(equals), QFile::decodeName(entry.mid(equals + 1)));
    }
    return dataFolderFor([&](const char *variable) { return environment.value(variable); },
                         [id] { return QFile::symLinkTarget(procPath(id, "cwd")); });
}

} // namespace

std::optional<std::vector<ProcessEntry>> processSnapshot()
{
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    if (entries.isEmpty())
        return std::nullopt;

    std::vector<ProcessEntry> processes;
    for (const QString &entry : entries) {
        const ProcessId id = entry.toUInt();
        if (id == 0)
            continue;
        const QString program = programPath(id);
        if (!program.isEmpty())
            processes.push_back({id, QFileInfo(program).fileName()});
        else if (!hasEnded(id)) // another user's process shows only a short name
            processes.push_back({id, QFile::decodeName(contentOf(procPath(id, "comm")).trimmed())});
    }
    return processes;
}

std::optional<ProcessId> peerProcessId(qintptr socket)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (socket < 0 || getsockopt(int(socket), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || credentials.pid <= 0)
        return std::nullopt;
    return ProcessId(credentials.pid);
}

QStringList processModules(ProcessId id)
{
    if (resolvedFolder(dataFolderOf(id)) != resolvedFolder(dataFolder()))
        return {};
    QStringList modules;
    for (const QByteArray &line : contentOf(procPath(id, "maps")).split('\n')) {
        const int pathStart = line.indexOf('/');
        if (pathStart >= 0)
            modules << withoutDeletedMark(QFile::decodeName(line.mid(pathStart)));
    }
    modules.removeDuplicates();
    return modules;
}

QString processToken(ProcessId id)
{
    // Two processes of one id never start in the same tick.
    const QByteArray ticksAfterBoot = statusFields(id).value(kStartTimeField);
    return ticksAfterBoot.isEmpty() ? QString() : QString("%1:%2").arg(id).arg(QString::fromLatin1(ticksAfterBoot));
}

bool isRunning(const QString &token)
{
    bool known = false;
    const ProcessId id = token.section(':', 0, 0).toUInt(&known);
    return known && id > 0 && processToken(id) == token && !hasEnded(id);
}

QDateTime processStartTime(ProcessId id)
{
    bool known = false;
    const qint64 ticksAfterBoot = statusFields(id).value(kStartTimeField).toLongLong(&known);
    return known ? bootTime().addMSecs(ticksAfterBoot * 1000 / ::sysconf(_SC_CLK_TCK)) : QDateTime();
}

QDateTime bootTime()
{
    bool known = false;
    const double secondsUp = contentOf("/proc/uptime").split(' ').first().toDouble(&known);
    return known ? QDateTime::currentDateTimeUtc().addMSecs(-qint64(secondsUp * 1000)) : QDateTime();
}

std::optional<quint64> logonSessionId()
{
    // A session whose leader lies outside this container has the id 0: the container's first process stands for it.
    const pid_t leader = ::getsid(0);
    if (leader < 0)
        return std::nullopt;
    return qMax<quint64>(leader, 1);
}

QDateTime logonSessionTime(quint64 sessionId)
{
    return processStartTime(ProcessId(sessionId));
}

QString modulePath(const void *address)
{
    Dl_info info = {};
    link_map *module = nullptr;
    if (!address || !::dladdr1(address, &info, reinterpret_cast<void **>(&module), RTLD_DL_LINKMAP))
        return {};
    const bool isProgram = module->l_name[0] == '\0';
    return isProgram ? programPath(ProcessId(::getpid()))
                     : QFileInfo(QFile::decodeName(module->l_name)).absoluteFilePath();
}

QString programFileName(const QString &name)
{
    const QLatin1String suffix(".exe");
    return name.endsWith(suffix) ? name.chopped(suffix.size()) : name;
}

} // namespace os
