#include "config/telemetry.h"

#include "widgets/infocollector.h"

void KNuboDlgHelper::postGeneralEvent(const QString &name, const EventFields &fields, int rate)
{
    if (DUdInfoC *collector = DUdInfoC::instance())
        collector->postGeneralEvent(name, fields, DUdProbability{rate});
}
