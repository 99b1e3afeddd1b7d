#include "runtime/processlock.h"

#include "os/namedmutex.h"

namespace {

class ProcessLock : public IKProcessLockInstance
{
public:
    explicit ProcessLock(const QString &name)
        : m_mutex(name)
    {
    }

    bool lock() override { return m_mutex.lock(); }
    void unlock() override { m_mutex.unlock(); }

private:
    os::NamedMutex m_mutex;
};

} // namespace

IKProcessLockInstance *_XCreateKProcessLockInstance(const char *name)
{
    return new ProcessLock(QString::fromUtf8(name));
}
