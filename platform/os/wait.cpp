#include "os/wait.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/eventfd.h>

namespace os {

struct Wait::State
{
    std::function<void()> callback;
    std::atomic<bool> ended = false; ///< a callback that is still running cannot arm it again
};

namespace {

using WaitState = std::shared_ptr<Wait::State>;

bool takeSignal(Handle event)
{
    eventfd_t count = 0;
    return ::eventfd_read(event, &count) == 0;
}

/// The one thread that polls the handles of all armed waits and runs their callbacks.
class Poller
{
public:
    /// Never destroyed: objects with static lifetime still end their waits while the process exits.
    static Poller &instance()
    {
        static Poller &poller = *new Poller;
        return poller;
    }

    bool isRunning() const { return m_wake.isValid(); }

    void arm(const WaitState &wait, Handle handle, bool isEvent)
    {
        const std::lock_guard lock(m_mutex);
        if (wait->ended)
            return;
        forget(wait);
        m_armed[++m_lastTicket] = {wait, handle, isEvent};
        m_wake.set();
    }

    void disarm(const WaitState &wait)
    {
        const std::lock_guard lock(m_mutex);
        forget(wait);
        m_wake.set();
    }

    void waitForCallback(const WaitState &wait)
    {
        if (std::this_thread::get_id() == m_thread.get_id())
            return;
        std::unique_lock lock(m_mutex);
        m_callbackEnded.wait(lock, [&] { return m_running != wait.get(); });
    }

private:
    /// Names one arming, so that a result for a handle that was closed and reused meanwhile is dropped.
    using Ticket = unsigned long long;

    struct Arming
    {
        WaitState wait;
        Handle handle = kNoHandle;
        bool isEvent = false;
    };

    Poller()
    {
        if (m_wake.isValid())
            m_thread = std::thread(&Poller::run, this);
    }

    void forget(const WaitState &wait)
    {
        std::erase_if(m_armed, [&](const auto &entry) { return entry.second.wait == wait; });
    }

    void run()
    {
        for (;;) {
            for (const Ticket ticket : pollOnce())
                fire(ticket);
        }
    }

    std::vector<Ticket> pollOnce()
    {
        std::vector<pollfd> handles;
        std::vector<Ticket> tickets;
        {
            const std::lock_guard lock(m_mutex);
            takeSignal(m_wake.handle());
            for (const auto &[ticket, arming] : m_armed) {
                handles.push_back({arming.handle, POLLIN, 0});
                tickets.push_back(ticket);
            }
        }
        handles.push_back({m_wake.handle(), POLLIN, 0});
        ::poll(handles.data(), handles.size(), -1);

        std::vector<Ticket> ready;
        for (size_t i = 0; i < tickets.size(); ++i) {
            if (handles[i].revents & POLLIN) {
                ready.push_back(tickets[i]);
            } else if (handles[i].revents != 0) { // closed under the wait: it will never be signalled
                const std::lock_guard lock(m_mutex);
                m_armed.erase(tickets[i]);
            }
        }
        return ready;
    }

    void fire(Ticket ticket)
    {
        std::unique_lock lock(m_mutex);
        const auto found = m_armed.find(ticket);
        if (found == m_armed.end() || (found->second.isEvent && !takeSignal(found->second.handle)))
            return;
        WaitState wait = std::move(found->second.wait);
        m_armed.erase(found);
        m_running = wait.get();
        lock.unlock();

        wait->callback();
        wait.reset(); // what the callback holds may end other waits as it goes

        lock.lock();
        m_running = nullptr;
        m_callbackEnded.notify_all();
    }

    Event m_wake;
    std::mutex m_mutex;
    std::condition_variable m_callbackEnded;
    std::map<Ticket, Arming> m_armed;
    Ticket m_lastTicket = 0;
    const Wait::State *m_running = nullptr;
    std::thread m_thread;
};

} // namespace

Event::Event()
    : m_descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

void Event::set() const
{
    ::eventfd_write(handle(), 1);
}

bool waitFor(const Event &event, int ms)
{
    pollfd ready = {event.handle(), POLLIN, 0};
    int result = 0;
    // A relative time, which the kernel counts, so an interruption waits again for all of it: rare, and only longer.
    while ((result = ::poll(&ready, 1, ms)) < 0 && errno == EINTR) {}
    return result > 0 && takeSignal(event.handle());
}

std::unique_ptr<Wait> Wait::create(std::function<void()> callback)
{
    try {
        if (Poller::instance().isRunning())
            return std::unique_ptr<Wait>(new Wait(WaitState(new State{std::move(callback)})));
    } catch (const std::system_error &) {
        return nullptr; // no thread to be had
    }
    return nullptr;
}

Wait::Wait(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

Wait::~Wait()
{
    m_state->ended = true;
    disarm();
    waitForCallback();
}

void Wait::arm(Handle event)
{
    Poller::instance().arm(m_state, event, true);
}

void Wait::armForReading(Handle file)
{
    Poller::instance().arm(m_state, file, false);
}

void Wait::disarm()
{
    Poller::instance().disarm(m_state);
}

void Wait::waitForCallback()
{
    Poller::instance().waitForCallback(m_state);
}

} // namespace os
