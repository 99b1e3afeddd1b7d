#include "runtime/checkedsettings.h"

#include "os/inifile.h"
#include "os/wholefile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDevice>
#include <QFileInfo>
#include <QThread>

namespace nxl {
namespace {

/// What the write function did in this thread's sync, which QSettings runs in the calling thread.
enum class Write { None, Whole, Failed };
struct LastWrite
{
    Write write = Write::None;
    /// The file that it filled, which is the settings file once QSettings has put it in place.
    std::optional<os::FileIdentity> filled;
};
thread_local LastWrite lastWrite;

bool readSettings(QIODevice &device, QSettings::SettingsMap &settings)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    settings = os::parseIni(device.readAll(), file ? file->fileName() : QString());
    return true; // what could not be read as a setting is passed over, and the rest kept, as IniFormat does
}

bool writeSettings(QIODevice &device, const QSettings::SettingsMap &settings)
{
    // QSettings hands over the QSaveFile that it commits when this returns true.
    auto *file = qobject_cast<QFileDevice *>(&device);
    lastWrite = {Write::Failed, {}};
    if (!file)
        return false;
    // QSaveFile would put a file in the place of a link that leads back to itself.
    if (!os::writtenFile(file->fileName())) {
        os::logWriteFailure(file->fileName(), "it is a symbolic link that leads back to itself, and is left as it is");
        return false;
    }
    if (!os::fillWhole(*file, os::iniText(settings)))
        return false;
    lastWrite = {Write::Whole, os::identityOf(*file)};
    return true;
}

/// Why QSettings did not begin to write the file at `path`, as far as the file tells.
QString whyNotBegun(const QString &path)
{
    const QFileInfo file(path);
    if (file.isDir())
        return "it is a folder";
    if (file.exists() && !(file.isReadable() && file.isWritable()))
        return "it cannot be both read and written";
    return "its lock file or temporary file could not be made";
}

} // namespace

CheckedSettings::CheckedSettings(const QString &path)
    : FirstRead(path)
    , QSettings(path, wholeIniFormat())
{
    m_firstRead.reset();
}

CheckedSettings::~CheckedSettings()
{
    // Before QSettings writes them, so that a failure it meets before our write function is logged too. The first
    // change posts an update request, so an object that only read writes nothing.
    if (thread() == QThread::currentThread())
        QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    else
        syncChecked();
}

QSettings::Format CheckedSettings::wholeIniFormat()
{
    static const Format format = registerFormat("ini", readSettings, writeSettings, Qt::CaseSensitive);
    return format;
}

bool CheckedSettings::syncChecked()
{
    const Status before = status();
    lastWrite = {};
    const os::WriterLock lock(fileName());
    // Under the lock no writer of this file is at work, so a lock file of QSettings that nobody holds was left by one
    // that died.
    if (lock.isHeld())
        os::removeUnheldLockFile(fileName() + ".lock");
    QSettings::sync();
    // The update that the first change asked for is done: QSettings would write the same again, and fail again.
    QCoreApplication::removePostedEvents(this, QEvent::UpdateRequest);
    if (lastWrite.write == Write::Whole) {
        // QSettings commits the filled file after our write function, and may fail to: it says so in its status only
        // when that was good before. The file in place tells either way, and no other writer can have replaced it yet.
        const bool inPlace = lastWrite.filled && os::identityOf(fileName()) == lastWrite.filled;
        if (!inPlace)
            os::logWriteFailure(fileName(), "the new file could not take the place of the old one");
        m_changed = m_changed && !inPlace;
        return inPlace;
    }
    if (lastWrite.write == Write::Failed)
        return false; // logged where it failed
    // QSettings refused before our write function. A status once set stays, so an earlier failure, or a file that
    // could not be read, tells no more: the changes that were to be written do.
    if (status() == AccessError && (before == NoError || m_changed))
        os::logWriteFailure(fileName(), whyNotBegun(fileName()));
    m_changed = m_changed && status() != NoError;
    return status() == NoError;
}

void CheckedSettings::setValue(const QString &key, const QVariant &value)
{
    m_changed = true;
    QSettings::setValue(key, value);
}

void CheckedSettings::remove(const QString &key)
{
    m_changed = true;
    QSettings::remove(key);
}

void CheckedSettings::setValueIfChanged(const QString &key, const QVariant &value)
{
    // Read from the disk, a number or a flag comes back as text: their texts in the file tell.
    if (!contains(key) || os::iniValue(this->value(key)) != os::iniValue(value))
        setValue(key, value);
}

bool CheckedSettings::event(QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest)
        return QSettings::event(event);
    syncChecked();
    return true;
}

} // namespace nxl
