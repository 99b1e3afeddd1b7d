#include "os/wholefile.h"

#include <QFile>
#include <QSaveFile>

#include <atomic>

namespace os {
namespace {

std::atomic<void (*)(const QString &)> failureLog = nullptr;

bool fail(const QString &path, const QString &reason, QString *error)
{
    logWriteFailure(path, reason);
    if (error)
        *error = reason;
    return false;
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

bool fillWhole(QFileDevice &file, const QByteArray &content)
{
    // write() may only fill the buffer; flush() tells whether the disk took it.
    if (file.write(content) != content.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.fileName(), file.errorString(), nullptr);
    return true;
}

void logWriteFailure(const QString &path, const QString &reason)
{
    const QString text = QString("Could not write %1: %2").arg(path, reason);
    if (const auto log = failureLog.load())
        log(text);
    else
        qWarning("%s", qPrintable(text));
}

void setWriteFailureLog(void (*log)(const QString &text))
{
    failureLog = log;
}

} // namespace os
