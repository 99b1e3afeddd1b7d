/*
 * Hands an event to the host's collector, and drops it silently when the application object or its
 * collector is absent.
 */
#include "config/telemetry.h"

#include "shell/coreapplication.h"
#include "widgets/infocollector.h"

void KNuboDlgHelper::postGeneralEvent(const QString &name, const EventFields &fields, int rate)
{
    const KCoreApplication *application = KCoreApplication::instance();
    if (DUdInfoC *collector = application ? application->getDcInfo() : nullptr)
        collector->postGeneralEvent(name, fields, DUdProbability{rate});
}
