#include "modalwindow/waitthreadpool.h"

#include "os/wait.h"

#include <mutex>

namespace kconcurrent {
namespace {

/// The caller's callback. A running call holds it too, so the wait may be destroyed from inside.
class UserCallbackWrapper
{
public:
    UserCallbackWrapper(WaitCallback callback, os::Handle handle)
        : m_callback(std::move(callback))
        , m_handle(handle)
    {
    }

    void activate(os::Wait &wait)
    {
        const std::lock_guard lock(m_mutex);
        m_activeWait = &wait;
        wait.arm(m_handle);
    }

    void deactivate()
    {
        const std::lock_guard lock(m_mutex);
        if (m_activeWait)
            std::exchange(m_activeWait, nullptr)->disarm();
    }

    void run()
    {
        m_callback(m_handle, WaitResult::Signaled);

        // Test and arming are one step, or a stop between them would leave the wait armed.
        const std::lock_guard lock(m_mutex);
        if (m_activeWait)
            m_activeWait->arm(m_handle);
    }

private:
    const WaitCallback m_callback;
    const os::Handle m_handle;
    std::mutex m_mutex;
    os::Wait *m_activeWait = nullptr;
};

class WindowsWait final : public IWait
{
public:
    WindowsWait(std::shared_ptr<UserCallbackWrapper> wrapper, std::unique_ptr<os::Wait> wait)
        : m_wrapper(std::move(wrapper))
        , m_wait(std::move(wait))
    {
    }

    ~WindowsWait() override { stop(); }

    void start() override { m_wrapper->activate(*m_wait); }

    void stop() override
    {
        m_wrapper->deactivate();
        m_wait->waitForCallback();
    }

private:
    std::shared_ptr<UserCallbackWrapper> m_wrapper;
    std::unique_ptr<os::Wait> m_wait;
};

} // namespace

IWaitThreadPool *WindowsWaitThreadPool::instance()
{
    static WindowsWaitThreadPool pool;
    return &pool;
}

std::unique_ptr<IWait> WindowsWaitThreadPool::createWait(os::Handle handle, const WaitCallback &callback)
{
    if (handle == os::kNoHandle)
        return nullptr;

    auto wrapper = std::make_shared<UserCallbackWrapper>(callback, handle);
    auto wait = os::Wait::create([weak = std::weak_ptr(wrapper)] {
        if (const auto strong = weak.lock())
            strong->run();
    });
    return wait ? std::make_unique<WindowsWait>(std::move(wrapper), std::move(wait)) : nullptr;
}

} // namespace kconcurrent
