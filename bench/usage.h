#pragma once

#include <QFile>

#include <ctime>

#include <unistd.h>

namespace bench {

/// Processor time, which other programs on the machine disturb far less than they do the clock on the wall.
inline double cpuMs(clockid_t clock = CLOCK_THREAD_CPUTIME_ID)
{
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

inline double residentMegabytes()
{
    QFile pages("/proc/self/statm");
    pages.open(QIODevice::ReadOnly);
    return pages.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

} // namespace bench
