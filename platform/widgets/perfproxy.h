#pragma once

#include <QElapsedTimer>

/// Writes to the log how long a scope took, while the switch "PerformanceTool" is on.
class PerfProxy
{
public:
    explicit PerfProxy(const char *name);
    ~PerfProxy();
    Q_DISABLE_COPY_MOVE(PerfProxy)

private:
    const char *m_name;
    QElapsedTimer m_clock;
};
