#include "modalwindow/notifier.h"

#include "os/keywatch.h"
#include "os/wait.h"

#include <optional>

namespace KIC {

class NotifierImpl
{
public:
    NotifierImpl(ChangeCallback onChange, ErrorCallback onError)
        : m_onChange(std::move(onChange))
        , m_onError(std::move(onError))
    {
    }
    virtual ~NotifierImpl() = default;

    os::Handle handle() const { return m_event ? m_event->handle() : os::kNoHandle; }
    bool isValid() const { return handle() != os::kNoHandle; }

    virtual bool onSignaled() { return m_onChange && m_onChange(); }

    void onError(NotifierError error)
    {
        if (m_onError)
            m_onError(error);
    }

protected:
    std::optional<os::Event> m_event; ///< empty when the watch could not be set up

private:
    const ChangeCallback m_onChange;
    const ErrorCallback m_onError;
};

namespace {

class BroadcastNotifierImpl : public NotifierImpl
{
public:
    BroadcastNotifierImpl(const QString &subKey, ChangeCallback onChange, ErrorCallback onError)
        : NotifierImpl(std::move(onChange), std::move(onError))
        , m_key(os::KeyWatch::open(subKey))
    {
        if (m_key && !(m_event.emplace().isValid() && m_key->notifyOnChange(*m_event)))
            m_event.reset();
    }

    bool onSignaled() override
    {
        // First, so that a change made during the callback is not missed.
        if (m_event && m_key->notifyOnChange(*m_event))
            return NotifierImpl::onSignaled();
        onError(NotifierError::RegisterFailed);
        return false;
    }

private:
    const std::unique_ptr<os::KeyWatch> m_key;
};

} // namespace

Notifier::Notifier(std::unique_ptr<NotifierImpl> impl)
    : m_impl(std::move(impl))
{
}

Notifier::~Notifier() = default;

os::Handle Notifier::handle() const
{
    return m_impl->handle();
}

bool Notifier::isValid() const
{
    return m_impl->isValid();
}

bool Notifier::onSignaled()
{
    return m_impl->onSignaled();
}

void Notifier::onError(NotifierError error)
{
    m_impl->onError(error);
}

BroadcastNotifier::BroadcastNotifier(const QString &subKey, ChangeCallback onChange, ErrorCallback onError)
    : Notifier(std::make_unique<BroadcastNotifierImpl>(subKey, std::move(onChange), std::move(onError)))
{
}

} // namespace KIC
