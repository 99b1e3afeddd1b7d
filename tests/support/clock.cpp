/*
 * Shifts time for the whole process: the replaced C library clocks add one shared offset to the
 * kernel's answer. jump() raises the offset and settles what is now due, advance() does so in
 * steps, and waitUntil() measures its limit with the offset left out.
 */
#include "support/clock.h"

#include <QCoreApplication>
#include <QEvent>

#include <atomic>
#include <thread>

#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr auto kStep = 10ms;
constexpr long kNanosecondsPerSecond = 1'000'000'000;

std::atomic<long> offsetNanoseconds{0};

// steady_clock reads through the clock_gettime below, so the offset is taken off again.
std::chrono::nanoseconds realNow()
{
    return std::chrono::steady_clock::now().time_since_epoch() - std::chrono::nanoseconds(offsetNanoseconds);
}

} // namespace

// These two take the place of the C library's for the whole process, Qt included.
extern "C" int clock_gettime(clockid_t clock, timespec *time) noexcept
{
    // Goes straight to the kernel, since calling clock_gettime here would recurse.
    const int result = static_cast<int>(syscall(SYS_clock_gettime, clock, time));
    if (result == 0 && (clock == CLOCK_MONOTONIC || clock == CLOCK_REALTIME)) {
        // Carries whole seconds: 0.9 s plus an offset of 2.3 s adds 3 s and leaves 200'000'000 ns.
        const long nanoseconds = time->tv_nsec + offsetNanoseconds;
        time->tv_sec += nanoseconds / kNanosecondsPerSecond;
        time->tv_nsec = nanoseconds % kNanosecondsPerSecond;
    }
    return result;
}

extern "C" int gettimeofday(timeval *time, void *) noexcept
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    *time = {now.tv_sec, now.tv_nsec / 1000};
    return 0;
}

namespace test {

void settle()
{
    // A queued call often queues the next one.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        QCoreApplication::processEvents();
        // processEvents() leaves deferred deletions alone, so they are sent here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void advance(std::chrono::milliseconds span)
{
    settle();
    // 25ms becomes jumps of 10, 10 and 5.
    for (; span > 0ms; span -= kStep)
        jump(std::min(span, kStep));
}

void jump(std::chrono::milliseconds span)
{
    offsetNanoseconds += std::chrono::nanoseconds(span).count();
    settle();
}

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    const auto deadline = realNow() + limit;
    while (!condition()) {
        if (realNow() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
        settle();
    }
    return true;
}

} // namespace test
