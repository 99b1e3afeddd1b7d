#pragma once

#include "os/descriptor.h"

#include <functional>
#include <memory>

namespace kconcurrent {

enum class WaitResult { Signaled = 0 };

/// Runs on the system's waiting thread, never twice at once.
using WaitCallback = std::function<void(os::Handle, WaitResult)>;

/// Calls back for every signal of one handle between `start` and `stop`.
class IWait
{
public:
    virtual ~IWait() = default;

    virtual void start() {}
    /// Returns when no callback runs any more; the callback itself may call it too.
    virtual void stop() {}
};

class IWaitThreadPool
{
public:
    virtual ~IWaitThreadPool() = default;

    /// A wait that is not started yet; null when the system refuses.
    virtual std::unique_ptr<IWait> createWait(os::Handle handle, const WaitCallback &callback) = 0;
};

/// Makes waits that share the system's waiting thread.
class WindowsWaitThreadPool : public IWaitThreadPool
{
public:
    static IWaitThreadPool *instance();

    std::unique_ptr<IWait> createWait(os::Handle handle, const WaitCallback &callback) override;
};

} // namespace kconcurrent
