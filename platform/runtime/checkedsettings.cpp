#include "runtime/checkedsettings.h"

#include "os/wholefile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace nxl {

CheckedSettings::CheckedSettings(const QString &path)
    : QSettings(path, IniFormat)
{
}

CheckedSettings::~CheckedSettings()
{
    // Before QSettings would write them unchecked. The first change posts an update request, so an object that only
    // read writes nothing.
    if (thread() == QThread::currentThread())
        QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    else
        syncChecked();
}

bool CheckedSettings::syncChecked()
{
    return os::syncSettings(*this);
}

bool CheckedSettings::event(QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest)
        return QSettings::event(event);
    syncChecked();
    return true;
}

} // namespace nxl
