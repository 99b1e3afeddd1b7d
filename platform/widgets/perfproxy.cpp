/*
 * Measures the time between constructor and destructor; a clock that the switch left unstarted
 * stays invalid, and then nothing is written.
 */
#include "widgets/perfproxy.h"

#include "runtime/switches.h"
#include "widgets/logger.h"

PerfProxy::PerfProxy(const char *name)
    : m_name(name)
{
    if (nxl::product::getFuncSwitchState("PerformanceTool", false))
        m_clock.start();
}

PerfProxy::~PerfProxy()
{
    if (m_clock.isValid())
        KxLoggerLite::writeInfo("perf", QString("%1: %2 ms").arg(m_name).arg(m_clock.elapsed()));
}
