#pragma once

#include "modalwindow/waitthreadpool.h"

#include <mutex>
#include <unordered_map>

namespace kconcurrent {

/// Waits on system handles for callers that have no thread of their own. Any thread may call it, also a callback.
class IWaitCenter
{
public:
    virtual ~IWaitCenter() = default;

    /// Calls back for every signal of `handle`. False when `owner` waits on it already or the system refuses.
    virtual bool addWait(const void *owner, os::Handle handle, WaitCallback callback) = 0;
    /// Returns when the wait's callback runs no more, unless that callback is the caller.
    virtual void removeWait(const void *owner, os::Handle handle) = 0;
    virtual bool isEmpty() const = 0;
};

class WaitCenter : public IWaitCenter
{
public:
    static std::shared_ptr<IWaitCenter> instance();
    ~WaitCenter() override;

    bool addWait(const void *owner, os::Handle handle, WaitCallback callback) override;
    void removeWait(const void *owner, os::Handle handle) override;
    bool isEmpty() const override;

private:
    using Key = std::pair<const void *, os::Handle>;
    struct KeyHash
    {
        size_t operator()(const Key &key) const;
    };
    using Waits = std::unordered_map<Key, std::shared_ptr<IWait>, KeyHash>;

    /// Guards the map only. Stopping a wait blocks on its callback, which may be asking for this lock.
    mutable std::mutex m_mutex;
    Waits m_waits;
};

} // namespace kconcurrent
