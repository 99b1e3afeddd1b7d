#include "core/loginmonitorresult.h"

#include "runtime/switches.h"

KZephLoginMonitorResult *KZephLoginMonitorResult::instance()
{
    static KZephLoginMonitorResult result;
    return &result;
}

bool KZephLoginMonitorResult::isWanted()
{
    return nxl::kcmc::value("DcInfoCollect", "dcPlatform") == "firebase";
}

QString KZephLoginMonitorResult::text() const
{
    const QMutexLocker lock(&m_mutex);
    return m_text;
}

void KZephLoginMonitorResult::setText(const QString &text)
{
    const QMutexLocker lock(&m_mutex);
    m_text = text;
}
