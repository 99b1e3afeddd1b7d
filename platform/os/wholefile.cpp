#include "os/wholefile.h"

#include "os/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QSettings>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace os {
namespace {

std::atomic<void (*)(const QString &)> failureLog = nullptr;

bool fail(const QString &path, const QString &reason, QString *error)
{
    const QString text = QString("Could not write %1: %2").arg(path, reason);
    if (const auto log = failureLog.load())
        log(text);
    else
        qWarning("%s", qPrintable(text));
    if (error)
        *error = reason;
    return false;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

/// A second name for the file at `path`, which takes no room on the disk; empty when it could not be made. It lies in
/// a folder of its own, so that whoever watches the file's folder sees nothing of it.
QString secondName(const QString &path, const char *purpose)
{
    static std::atomic<quint64> count = 0;
    const QFileInfo file(path);
    const QString folder = file.path() + "/.kept";
    const QString name = QString("%1/%2.%3-%4-%5").arg(folder, file.fileName(), purpose).arg(::getpid()).arg(++count);
    const auto link = [&] { return ::link(native(path).constData(), native(name).constData()) == 0; };
    return link() || (errno == ENOENT && QDir().mkpath(folder) && link()) ? name : QString();
}

/// All keys of `settings`, whatever group it is in. Another object on the same file would read an empty file again,
/// and forget what was meant to be in it.
QStringList allKeys(QSettings &settings)
{
    QStringList groups;
    for (; !settings.group().isEmpty(); settings.endGroup())
        groups.prepend(settings.group());
    const QStringList keys = settings.allKeys();
    QString outer;
    for (const QString &group : std::as_const(groups)) {
        settings.beginGroup(outer.isEmpty() ? group : group.mid(outer.size() + 1));
        outer = group;
    }
    return keys;
}

/// Whether the file holds every key that `settings` had before its sync and still has: other threads may change the
/// keys meanwhile. A file that the disk cut short ends inside a line or lacks the last keys.
bool holdsAll(QSettings &settings, const QStringList &keysBefore)
{
    const QStringList keysAfter = allKeys(settings);
    QSet<QString> meant(keysBefore.cbegin(), keysBefore.cend());
    meant.intersect(QSet<QString>(keysAfter.cbegin(), keysAfter.cend()));
    const QString path = settings.fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (content.isEmpty() || !content.endsWith('\n'))
        return content.isEmpty() && meant.isEmpty();

    // Under another name, the file is read anew from the disk.
    const QString probe = secondName(path, "check");
    if (probe.isEmpty())
        return true; // nothing left to tell with
    const QStringList keys = QSettings(probe, settings.format()).allKeys();
    QFile::remove(probe);
    return QSet<QString>(keys.cbegin(), keys.cend()).contains(meant);
}

} // namespace

std::optional<QByteArray> readFileOfAtMost(const QString &path, qint64 mostBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > mostBytes)
        return std::nullopt;
    // The file may grow meanwhile.
    QByteArray content = file.read(mostBytes + 1);
    if (content.size() > mostBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

bool commitWhole(QSaveFile &file, QString *error)
{
    // flush() puts the buffered tail on the disk, whose failure commit() would overlook.
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting(); // its temporary file goes with it
        return fail(file.fileName(), reason, error);
    }
    return file.commit() || fail(file.fileName(), file.errorString(), error);
}

bool writeWholeFile(const QString &path, const QByteArray &content, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(path, file.errorString(), error);
    file.write(content);
    return commitWhole(file, error);
}

bool syncSettings(QSettings &settings)
{
    // One at a time, so that a file put back never hides another thread's good write.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);

    const QString path = settings.fileName();
    const FileStamp before = fileStamp(path);
    const QString kept = before.size > 0 ? secondName(path, "kept") : QString();
    const QStringList keys = allKeys(settings);
    settings.sync();
    const bool written = fileStamp(path) != before;
    // A status stays once it is set, so only the file tells whether a write went whole.
    const bool whole = written ? holdsAll(settings, keys) : settings.status() == QSettings::NoError;

    if (!whole && written) {
        if (!kept.isEmpty() && ::rename(native(kept).constData(), native(path).constData()) != 0)
            qWarning("Could not put back %s: %s", qPrintable(path), std::strerror(errno));
        else if (before.size <= 0)
            QFile::remove(path); // it held nothing, and a piece of a file would only mislead
    }
    if (!kept.isEmpty())
        QFile::remove(kept);
    return whole || fail(path, written ? "the disk took only part of it" : "it could not be written", nullptr);
}

void setWriteFailureLog(void (*log)(const QString &text))
{
    failureLog = log;
}

} // namespace os
