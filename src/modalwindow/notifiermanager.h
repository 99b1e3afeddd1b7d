#pragma once

#include <memory>

namespace KIC {

class Notifier;

/// Waits on the events of its notifiers, without a thread of its own. `add` and `stop` belong to the owner's thread.
class NotifierManager
{
public:
    enum class Result { Ok = 0, Stopped = 2, Full = 3 };
    static constexpr size_t kMaxNotifiers = 63;

    NotifierManager();
    /// Stops.
    ~NotifierManager();
    NotifierManager(const NotifierManager &) = delete;
    NotifierManager &operator=(const NotifierManager &) = delete;

    /// Also `Ok` when the wait is refused: the notifier's error callback hears of that.
    Result add(std::shared_ptr<Notifier> notifier);

    /// Ends every watch for good, and waits for a change callback that is still running.
    Result stop();

private:
    struct State;
    std::shared_ptr<State> m_state; ///< shared with the callbacks of the waits
};

} // namespace KIC
