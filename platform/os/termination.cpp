#include "os/termination.h"

#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace os {
namespace {

/// Where the handler tells of the request: writing to an event is one of the few things a handler may do.
std::atomic<int> requestEvent = -1;

void tellRequest(int)
{
    const int event = requestEvent.load();
    const std::uint64_t one = 1;
    if (event >= 0) [[maybe_unused]]
        const ssize_t written = ::write(event, &one, sizeof one);
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Calls that the request cuts short start again, as they would without a handler.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace

TerminationRequest::TerminationRequest(QObject *parent)
    : QObject(parent)
{
    const int event = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    int none = -1;
    if (event < 0 || !requestEvent.compare_exchange_strong(none, event)) {
        if (event >= 0)
            ::close(event);
        return;
    }
    m_notifier = new QSocketNotifier(event, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationRequest::take);
    setHandler(tellRequest);
}

TerminationRequest::~TerminationRequest()
{
    if (!m_notifier)
        return;
    setHandler(SIG_DFL);
    const int event = requestEvent.exchange(-1);
    delete m_notifier;
    ::close(event);
}

void TerminationRequest::take()
{
    std::uint64_t count = 0;
    if (::read(int(m_notifier->socket()), &count, sizeof count) == sizeof count)
        emit received();
}

} // namespace os
