#include "modalwindow/notifiermanager.h"

#include "modalwindow/notifier.h"
#include "modalwindow/waitcenter.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace KIC {

struct NotifierManager::State
{
    /// Takes one entry off the list; false when there is none.
    bool remove(const std::shared_ptr<Notifier> &notifier)
    {
        const std::lock_guard lock(mutex);
        const auto found = std::find(notifiers.begin(), notifiers.end(), notifier);
        if (found == notifiers.end())
            return false;
        notifiers.erase(found);
        return true;
    }

    void onWait(const std::shared_ptr<Notifier> &notifier, os::Handle handle, kconcurrent::WaitResult result)
    {
        if (result != kconcurrent::WaitResult::Signaled || handle != notifier->handle())
            return;
        if (!notifier->onSignaled() && remove(notifier))
            waitCenter->removeWait(notifier.get(), handle);
    }

    /// Never held over a wait's removal or a notifier's callback.
    std::mutex mutex;
    bool stopped = false;
    std::vector<std::shared_ptr<Notifier>> notifiers;
    const std::shared_ptr<kconcurrent::IWaitCenter> waitCenter = kconcurrent::WaitCenter::instance();
};

NotifierManager::NotifierManager()
    : m_state(std::make_shared<State>())
{
}

NotifierManager::~NotifierManager()
{
    stop();
}

NotifierManager::Result NotifierManager::add(std::shared_ptr<Notifier> notifier)
{
    {
        const std::lock_guard lock(m_state->mutex);
        if (m_state->stopped)
            return Result::Stopped;
        if (m_state->notifiers.size() >= kMaxNotifiers)
            return Result::Full;
        m_state->notifiers.push_back(notifier);
    }

    const auto onWait = [state = m_state, notifier](os::Handle handle, kconcurrent::WaitResult result) {
        state->onWait(notifier, handle, result);
    };
    if (!m_state->waitCenter->addWait(notifier.get(), notifier->handle(), onWait)) {
        m_state->remove(notifier);
        notifier->onError(NotifierError::WaitRefused);
    }
    return Result::Ok;
}

NotifierManager::Result NotifierManager::stop()
{
    std::unique_lock lock(m_state->mutex);
    m_state->stopped = true;
    const auto notifiers = std::exchange(m_state->notifiers, {});
    lock.unlock();

    for (const auto &notifier : notifiers) {
        m_state->waitCenter->removeWait(notifier.get(), notifier->handle());
        notifier->onError(NotifierError::ManagerStopped);
    }
    return Result::Ok;
}

} // namespace KIC
