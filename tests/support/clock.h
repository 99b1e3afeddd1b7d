#pragma once

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace test {

/// Runs what is due now: queued calls, zero timers and deferred deletions.
void settle();

/// Moves this process's clocks forward in small steps, so that timers and animations fire in their order.
void advance(std::chrono::milliseconds span);

/// Moves the clocks in one leap, for spans of hours or days.
void jump(std::chrono::milliseconds span);

/// Runs the event loop in real time until `condition` holds; for what another thread or process does.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit = 30s);

} // namespace test
