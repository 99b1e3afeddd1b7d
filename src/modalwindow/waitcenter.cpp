#include "modalwindow/waitcenter.h"

namespace kconcurrent {

size_t WaitCenter::KeyHash::operator()(const Key &key) const
{
    return std::hash<const void *>()(key.first) ^ (std::hash<os::Handle>()(key.second) << 1);
}

std::shared_ptr<IWaitCenter> WaitCenter::instance()
{
    static const auto center = std::make_shared<WaitCenter>();
    return center;
}

WaitCenter::~WaitCenter()
{
    Waits ended; // destroyed after the lock is released
    const std::lock_guard lock(m_mutex);
    ended.swap(m_waits);
}

bool WaitCenter::addWait(const void *owner, os::Handle handle, WaitCallback callback)
{
    const std::shared_ptr<IWait> wait = WindowsWaitThreadPool::instance()->createWait(handle, callback);
    if (!wait)
        return false;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_waits.try_emplace({owner, handle}, wait).second)
            return false;
    }
    wait->start();
    return true;
}

void WaitCenter::removeWait(const void *owner, os::Handle handle)
{
    std::unique_lock lock(m_mutex);
    const auto removed = m_waits.extract({owner, handle});
    lock.unlock();
    // Not left to its destructor: `addWait` may still be holding it.
    if (removed)
        removed.mapped()->stop();
}

bool WaitCenter::isEmpty() const
{
    const std::lock_guard lock(m_mutex);
    return m_waits.empty();
}

} // namespace kconcurrent
