#include "os/processwatch.h"

#include "os/process.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/pidfd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace os {

ProcessEndWatch::ProcessEndWatch(const QString &token, QObject *parent)
    : QObject(parent)
{
    bool known = false;
    const ProcessId id = token.section(':', 0, 0).toUInt(&known);
    if (known && id > 0)
        m_descriptor = int(::syscall(SYS_pidfd_open, pid_t(id), PIDFD_NONBLOCK));
    // The descriptor holds on to whatever process had the id when it was opened: that is the one named only when
    // it still runs under the same token now.
    if (m_descriptor >= 0 && processToken(id) == token) {
        m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &ProcessEndWatch::end);
    } else {
        QTimer::singleShot(0, this, &ProcessEndWatch::end);
    }
}

ProcessEndWatch::~ProcessEndWatch()
{
    delete m_notifier;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void ProcessEndWatch::end()
{
    if (m_notifier)
        m_notifier->setEnabled(false);
    emit ended();
}

} // namespace os
