#include "os/processwatch.h"

#include "os/process.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>

#include <sys/syscall.h>
#include <unistd.h>

namespace os {

ProcessEndWatch::ProcessEndWatch(const QString &token, QObject *parent)
    : QObject(parent)
    , m_token(token)
{
    if (!isRunning(token)) {
        QTimer::singleShot(0, this, &ProcessEndWatch::end);
        return;
    }
    // Without flags: the notifier only asks whether it is readable, and kernels before 5.10 refuse PIDFD_NONBLOCK.
    const ProcessId id = token.section(':', 0, 0).toUInt();
    m_descriptor = int(::syscall(SYS_pidfd_open, pid_t(id), 0));
    if (m_descriptor < 0 && errno != ESRCH) {
        // Refused, not ended: the process was running a moment ago.
        poll();
        return;
    }
    // The descriptor holds on to whatever process had the id when it was opened: that is the one named only when
    // it still runs under the same token now.
    if (m_descriptor >= 0 && isRunning(token)) {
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

void ProcessEndWatch::poll()
{
    m_poll = new QTimer(this);
    connect(m_poll, &QTimer::timeout, this, [this] {
        if (!isRunning(m_token))
            end();
    });
    m_poll->start(kPollMsec);
}

void ProcessEndWatch::end()
{
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_poll)
        m_poll->stop();
    emit ended();
}

} // namespace os
