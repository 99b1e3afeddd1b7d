#include "runtime/checkedsettings.h"

#include "os/wholefile.h"

#include <QEvent>

namespace nxl {

CheckedSettings::CheckedSettings(const QString &path)
    : QSettings(path, IniFormat)
{
}

CheckedSettings::~CheckedSettings()
{
    // Before QSettings would write them unchecked.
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
