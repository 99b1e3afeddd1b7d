#pragma once

#include "os/descriptor.h"

#include <QString>

#include <functional>
#include <memory>

namespace KIC {

enum class NotifierError { RegisterFailed = 1, ManagerStopped = 2, WaitRefused = 5 };

/// Answers whether the watch goes on. Both callbacks may be empty, and may run on the system's waiting thread.
using ChangeCallback = std::function<bool()>;
using ErrorCallback = std::function<void(NotifierError)>;

class NotifierImpl;

/// An event with the callbacks for it. It acts once it is added to a `NotifierManager`.
class Notifier
{
public:
    virtual ~Notifier();

    os::Handle handle() const;
    bool isValid() const;

protected:
    explicit Notifier(std::unique_ptr<NotifierImpl> impl);

private:
    friend class NotifierManager;
    bool onSignaled();
    void onError(NotifierError error);

    std::unique_ptr<NotifierImpl> m_impl;
};

/// Notices every change under a key of the current user's settings, whichever process makes it.
class BroadcastNotifier : public Notifier
{
public:
    BroadcastNotifier(const QString &subKey, ChangeCallback onChange, ErrorCallback onError = {});
};

} // namespace KIC
