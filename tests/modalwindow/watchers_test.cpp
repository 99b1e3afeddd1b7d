#include "support/config.h"
#include "support/testing.h"

#include "modalwindow/notifier.h"
#include "modalwindow/notifiermanager.h"
#include "modalwindow/waitcenter.h"
#include "os/wait.h"

#include <atomic>
#include <future>
#include <semaphore>

using namespace KIC;
using kconcurrent::WaitCenter;
using Result = NotifierManager::Result;

namespace {

const QString kKey = R"(Software\Zentrova\tyxcloud\watched)";

/// Returns when the waiting thread has dealt with every signal that was set before.
void drainWaits()
{
    const os::Event event;
    std::atomic<int> rounds = 0;
    WaitCenter::instance()->addWait(&event, event.handle(), [&](auto...) {
        if (++rounds < 3)
            event.set();
    });
    event.set();
    EXPECT_TRUE(test::waitUntil([&] { return rounds == 3; }));
    WaitCenter::instance()->removeWait(&event, event.handle());
}

} // namespace

TEST(WaitCenter, FiresForEverySignalAndRefusesADuplicate)
{
    const auto center = WaitCenter::instance();
    const os::Event event;
    std::atomic<int> calls = 0;
    ASSERT_TRUE(center->addWait(this, event.handle(), [&](auto...) { ++calls; }));
    EXPECT_FALSE(center->addWait(this, event.handle(), [](auto...) { ADD_FAILURE(); }));

    for (int signal = 1; signal <= 3; ++signal) {
        event.set();
        drainWaits();
        EXPECT_EQ(calls, signal);
    }
    center->removeWait(this, event.handle());
    EXPECT_TRUE(center->isEmpty());
}

TEST(WaitCenter, ACallbackMayRemoveItsOwnWait)
{
    const os::Event event;
    std::atomic<int> calls = 0;
    WaitCenter::instance()->addWait(this, event.handle(), [&](os::Handle handle, auto) {
        WaitCenter::instance()->removeWait(this, handle);
        event.set();
        ++calls;
    });
    event.set();
    drainWaits();
    EXPECT_EQ(calls, 1);
}

TEST(WaitCenter, RemovalWaitsForARunningCallbackAndCancelsTheNext)
{
    const auto center = WaitCenter::instance();
    const os::Event event;
    std::binary_semaphore mayReturn(0);
    std::atomic<int> begun = 0;
    center->addWait(this, event.handle(), [&](auto...) {
        ++begun;
        mayReturn.acquire();
    });
    event.set();
    ASSERT_TRUE(test::waitUntil([&] { return begun == 1; }));

    auto removal = std::async(std::launch::async, [&] { center->removeWait(this, event.handle()); });
    ASSERT_TRUE(test::waitUntil([&] { return center->isEmpty(); }));
    EXPECT_EQ(removal.wait_for(20ms), std::future_status::timeout);
    mayReturn.release();
    removal.get();

    event.set();
    drainWaits();
    EXPECT_EQ(begun, 1);
}

TEST(WaitCenter, NoCallbackOutlivesARemovalThatRacesWithRearming)
{
    const auto center = WaitCenter::instance();
    const os::Event event;
    std::atomic<bool> registered = false;
    for (int round = 0; round < 500; ++round) {
        registered = true;
        center->addWait(this, event.handle(), [&](auto...) {
            event.set();
            EXPECT_TRUE(registered);
        });
        event.set();
        center->removeWait(this, event.handle());
        registered = false;
    }
    drainWaits();
}

TEST(Notifier, FollowsItsKeyAloneUntilTheCallbackDeclines)
{
    NotifierManager manager;
    std::atomic<int> changes = 0;
    manager.add(std::make_shared<BroadcastNotifier>(kKey, [&] { return ++changes < 2; }));

    test::setCloudSetting("elsewhere/value", 1);
    drainWaits();
    EXPECT_EQ(changes, 0);

    for (const char *key : {"watched/value", "watched/below/value", "watched/unseen"}) {
        const int before = changes;
        test::setCloudSetting(key, 1);
        drainWaits();
        EXPECT_EQ(changes, qMin(before + 1, 2)) << key;
    }
    EXPECT_TRUE(WaitCenter::instance()->isEmpty());
}

TEST(Notifier, TheManagerHas63PlacesAndTellsEachOfItsStop)
{
    std::vector<NotifierError> errors;
    const auto make = [&](const QString &key) {
        return std::make_shared<BroadcastNotifier>(key, nullptr, [&](NotifierError error) { errors.push_back(error); });
    };
    NotifierManager manager;

    EXPECT_FALSE(make("no key")->isValid());
    EXPECT_EQ(manager.add(make("no key")), Result::Ok);
    EXPECT_EQ(std::exchange(errors, {}), std::vector{NotifierError::WaitRefused});

    for (int i = 0; i < 63; ++i)
        ASSERT_EQ(manager.add(make(kKey)), Result::Ok);
    EXPECT_EQ(manager.add(make(kKey)), Result::Full);

    manager.stop();
    EXPECT_EQ(manager.add(make(kKey)), Result::Stopped);
    EXPECT_EQ(errors, std::vector(63, NotifierError::ManagerStopped));
    EXPECT_TRUE(WaitCenter::instance()->isEmpty());
}
