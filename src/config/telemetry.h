#pragma once

#include <QHash>
#include <QString>

using EventFields = QHash<QString, QString>;

namespace KNuboDlgHelper {

/// Posts a telemetry event, one time in `rate`; nothing happens without the host's data-collection service.
///
///     postGeneralEvent("login_nubo_diagnosis", {{"type", item}});
void postGeneralEvent(const QString &name, const EventFields &fields = {}, int rate = 1);

} // namespace KNuboDlgHelper

using KNuboDlgHelper::postGeneralEvent;
