#pragma once

#include "os/descriptor.h"

#include <functional>
#include <memory>

namespace os {

/// A signal between threads. It resets itself when a wait takes it.
class Event
{
public:
    Event();

    bool isValid() const { return m_descriptor.isValid(); }
    Handle handle() const { return m_descriptor.handle(); }
    void set() const;

private:
    Descriptor m_descriptor;
};

/// Waits up to `ms` for the event's signal, and takes it; false when none came in that time. The time is the system's
/// own, which no clock of the process moves.
bool waitFor(const Event &event, int ms);

/// Calls back once for each arming, on a thread that all waits of the process share. Thread-safe.
class Wait
{
public:
    /// Null when the system has no means left for waiting.
    static std::unique_ptr<Wait> create(std::function<void()> callback);

    /// Disarms, and waits for the callback.
    ~Wait();

    /// Waits for the `Event` with this handle, and takes its signal.
    void arm(Handle event);
    /// Waits until there is something to read, and leaves it to the callback.
    void armForReading(Handle file);
    /// After this no callback begins, but one may still be running.
    void disarm();
    /// Blocks while the callback is running, unless it is the callback that asks.
    void waitForCallback();

    struct State;

private:
    explicit Wait(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
};

} // namespace os
