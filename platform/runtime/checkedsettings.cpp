#include "runtime/checkedsettings.h"

#include "os/inifile.h"
#include "os/wholefile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDevice>
#include <QThread>

namespace nxl {
namespace {

/// What the write function did in this thread's sync, which QSettings runs in the calling thread.
enum class Write { None, Whole, Failed };
thread_local Write lastWrite = Write::None;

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
    if (file)
        os::removeLeftoverCopies(*file); // under the lock, no other writer's copy is on its way
    const bool whole = file && os::fillWhole(*file, os::iniText(settings));
    lastWrite = whole ? Write::Whole : Write::Failed;
    return whole;
}

} // namespace

CheckedSettings::CheckedSettings(const QString &path)
    : QSettings(path, wholeIniFormat())
{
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
    lastWrite = Write::None;
    os::removeAbandonedLockFile(fileName() + ".lock");
    sync();
    // The update that the first change asked for is done: QSettings would write the same again, and fail again.
    QCoreApplication::removePostedEvents(this, QEvent::UpdateRequest);
    if (lastWrite != Write::None)
        return lastWrite == Write::Whole;
    // QSettings refused before our write function: its lock file or temporary file could not be made. A status once
    // set stays, so an earlier failure tells no more.
    if (before == NoError && status() == AccessError)
        os::logWriteFailure(fileName(), "its lock file or temporary file could not be made");
    return status() == NoError;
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
