#pragma once

#include <QString>

#include <memory>

namespace os {

class Event;

/// Watches a key of the user's settings, with all below it, for writes by any process. The key
/// "Software\Company\application\a\b" is the group "a/b" of that application's settings file.
class KeyWatch
{
public:
    /// Null when `subKey` is no such key or the system refuses. The key need not exist yet.
    static std::unique_ptr<KeyWatch> open(const QString &subKey);
    ~KeyWatch();

    /// Sets `event` once, at the first change since the last notice. The event must outlive this object.
    /// False when the settings can no longer be watched.
    bool notifyOnChange(const Event &event);

    struct State;

private:
    explicit KeyWatch(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

} // namespace os
