// How the changes of settings objects reach the disk: each in the next turn of the event loop, at a program's end
// whatever was in flight or waited for another process, a failure told as one, and reads that never go back.

#include "support/config.h"
#include "support/logspy.h"
#include "support/signals.h"
#include "support/testing.h"

#include "os/inifile.h"
#include "os/wholefile.h"
#include "os/writerlock.h"
#include "runtime/checkedsettings.h"
#include "runtime/peers.h"
#include "runtime/settingsfile.h"

#include <QDir>
#include <QFileInfo>

#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using nxl::CheckedSettings;
using nxl::detail::SettingsFile;
using nxl::detail::WriteState;
using test::finish;
using test::nextLine;
using test::startPeer;

namespace {

QString settingsPath(const QString &name)
{
    QDir().mkpath(test::homePath("writes"));
    return test::homePath("writes/" + name);
}

/// Waits until the file's writer has nothing in hand, without asking it for anything.
bool writerAtRest(const QString &path)
{
    const SettingsFile &file = SettingsFile::of(path);
    return test::waitUntil([&] {
        const WriteState state = file.writeState();
        return state == WriteState::Idle || state == WriteState::Failed;
    });
}

/// A turn of the event loop, and the writes that it handed over, done.
void turnAndWrite(const QString &path)
{
    test::settle();
    ASSERT_TRUE(writerAtRest(path));
}

qint64 sizeOf(const QString &path)
{
    return QFileInfo(path).exists() ? QFileInfo(path).size() : -1;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

// An object that lives on, as a member does: every change of it is in the file after the next turn of the event loop,
// not only its first, and none is written before it.
TEST(SettingsWrites, EachChangeOfALivingObjectIsInTheFileAfterTheNextTurn)
{
    const QString path = settingsPath("living.ini");
    CheckedSettings settings(path);
    for (const QString word : {"first", "second", "third"}) {
        settings.setValue("words/" + word, word);
        EXPECT_FALSE(os::parseIni(test::readFile(path)).contains("words/" + word));
        turnAndWrite(path);
        EXPECT_EQ(os::parseIni(test::readFile(path)).value("words/" + word), word);
    }
    EXPECT_EQ(os::parseIni(test::readFile(path)).size(), 3);
}

// The steps of Qt's own test of the writes that its event loop does, each checked right after the change and after a
// turn of the loop.
TEST(SettingsWrites, TheEventLoopWritesAsQSettingsWrites)
{
    const QString path = settingsPath("requests.ini");
    struct Step
    {
        const char *what;
        std::function<void(CheckedSettings &)> change;
        bool emptyBefore;
        bool emptyAfter;
    };
    const Step steps[] = {
        {"a key set", [](CheckedSettings &s) { s.setValue("key1", 1); }, true, false},
        {"the key removed", [](CheckedSettings &s) { s.remove("key1"); }, false, true},
        {"another set", [](CheckedSettings &s) { s.setValue("key2", 2); }, true, false},
        {"all removed", [](CheckedSettings &s) { s.remove(""); }, false, true},
    };
    CheckedSettings settings(path);
    EXPECT_FALSE(QFileInfo::exists(path));
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change(settings);
        EXPECT_EQ(sizeOf(path) <= 0, step.emptyBefore) << sizeOf(path);
        turnAndWrite(path);
        EXPECT_EQ(sizeOf(path) == 0, step.emptyAfter) << sizeOf(path);
    }
}

// The window's thread hands its writes over and waits for none: the change is seen at once, its syncChecked() is
// false while the write is not done, and the disk has it once the writer's thread is done.
TEST(SettingsWrites, TheWindowsThreadNeverWaitsForItsWrite)
{
    const QString path = settingsPath("window.ini");
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    static std::function<void(os::FileStep)> held;
    held = [&](os::FileStep step) {
        if (step != os::FileStep::Syncing)
            return;
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
    };
    os::setFileStepHook([](os::FileStep step, const QString &) { held(step); });
    {
        CheckedSettings settings(path);
        settings.setValue("skin/dark", true);
        EXPECT_FALSE(settings.syncChecked()); // the disk is held in its sync, and nobody waits for it
        EXPECT_EQ(CheckedSettings(path).value("skin/dark").toBool(), true);
        EXPECT_EQ(settings.status(), QSettings::NoError);
    }
    EXPECT_TRUE(test::waitUntil([&] { return SettingsFile::of(path).writeState() == WriteState::Writing; }));
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        const std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }
    ASSERT_TRUE(writerAtRest(path));
    os::setFileStepHook(nullptr);
    EXPECT_EQ(os::parseIni(test::readFile(path)).value("skin/dark"), "true");
}

// Another process holds the lock of the writers a moment, and then the disk refuses the write: the failure is one,
// for syncChecked() and the status, is logged once however often it is tried, and the next change after the disk takes
// it again is written.
TEST(SettingsWrites, AFailedWriteOfTheWritersThreadIsToldAndTriedAgainAtTheNextChange)
{
    const QString path = settingsPath("refused.ini");
    test::writeFile(path, "[earlier]\nkey=1\n");
    const test::WriteFailureLogSpy log;
    CheckedSettings settings(path);
    {
        const test::FileSizeLimit limit(16);
        auto holder = std::make_unique<os::WriterLock>(path, os::WriterLock::Wait::NotAtAll);
        ASSERT_TRUE(holder->isHeld());
        settings.setValue("group/first", QString(64, 'f'));
        test::settle();
        EXPECT_TRUE(test::waitUntil([&] { return SettingsFile::of(path).writeState() == WriteState::WaitingForLock; }));
        EXPECT_EQ(settings.status(), QSettings::NoError);
        holder.reset(); // the writer hears of it, and tries
        ASSERT_TRUE(writerAtRest(path));
        EXPECT_EQ(SettingsFile::of(path).writeState(), WriteState::Failed);
        EXPECT_FALSE(settings.syncChecked());
        EXPECT_EQ(settings.status(), QSettings::AccessError);

        settings.setValue("group/second", QString(64, 's'));
        turnAndWrite(path);
        EXPECT_FALSE(settings.syncChecked());
        ASSERT_EQ(log.texts().size(), 1) << qPrintable(log.texts().join('\n'));
        EXPECT_TRUE(log.texts().first().contains(std::strerror(EFBIG))) << qPrintable(log.texts().first());
        EXPECT_EQ(test::readFile(path), "[earlier]\nkey=1\n");
    }
    settings.setValue("group/third", 3);
    turnAndWrite(path);
    EXPECT_TRUE(settings.syncChecked());
    const QVariantMap written = os::parseIni(test::readFile(path));
    EXPECT_EQ(written.value("group/first"), QString(64, 'f'));
    EXPECT_EQ(written.value("group/second"), QString(64, 's'));
    EXPECT_EQ(written.value("group/third"), "3");
    EXPECT_EQ(log.texts().size(), 1);
}

// A read that opened the file before a write renamed the new one into place ends after the write's own read: what it
// read is older, and does not replace what the write read.
TEST(SettingsWrites, AnOlderReadNeverReplacesANewerOne)
{
    const QString path = settingsPath("order.ini");
    test::writeFile(path, "[k]\nv=old\n");
    CheckedSettings settings(path);
    EXPECT_EQ(settings.value("k/v"), "old");

    static std::mutex mutex;
    static std::condition_variable changed;
    static int heldReads = 0;
    static bool release = false;
    static std::atomic<bool> holdNext = true;
    os::setFileStepHook([](os::FileStep step, const QString &) {
        if (step != os::FileStep::Opened || !holdNext.exchange(false))
            return;
        std::unique_lock lock(mutex);
        ++heldReads;
        changed.notify_all();
        changed.wait(lock, [] { return release; });
    });
    test::writeFile(path, "[k]\nv=outside\n"); // another version, which a reader of this process opens, and is held
    std::thread slowReader([&] { SettingsFile::of(path).refreshed(); });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [] { return heldReads == 1; });
    }
    {
        CheckedSettings writer(path);
        writer.setValue("k/v", "new");
        EXPECT_TRUE(test::synced(writer));
    }
    {
        const std::lock_guard lock(mutex);
        release = true;
        changed.notify_all();
    }
    slowReader.join();
    os::setFileStepHook(nullptr);
    EXPECT_EQ(settings.value("k/v"), "new");
    EXPECT_EQ(SettingsFile::of(path).view().snapshot->ini().text(), test::readFile(path));
}

// What stands at a settings file's name may be nothing that reads in a bounded time or memory. It is unreadable, which
// is logged once, and never waited for.
TEST(SettingsWrites, AFileThatCannotBeReadWholeIsUnreadableAndWaitsForNothing)
{
    struct Case
    {
        const char *name;
        std::function<bool(const QString &)> make;
        const char *reason;
    };
    const Case cases[] = {
        {"larger than is read",
         [](const QString &path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.resize(qint64(2500) * 1000 * 1000);
         },
         "larger than"},
        {"a link to an endless device", [](const QString &path) { return QFile::link("/dev/zero", path); }, "device"},
        {"a pipe", [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "pipe"},
        {"a link to a pipe",
         [](const QString &path) {
             return ::mkfifo(QFile::encodeName(path + ".fifo").constData(), 0600) == 0
                    && QFile::link(path + ".fifo", path);
         },
         "pipe"},
    };
    for (const Case &what : cases) {
        SCOPED_TRACE(what.name);
        const QString path = settingsPath(QString(what.name).replace(' ', '-') + ".ini");
        ASSERT_TRUE(what.make(path));
        const test::WriteFailureLogSpy log;
        for (int object = 0; object < 2; ++object) {
            const CheckedSettings settings(path);
            EXPECT_EQ(settings.status(), QSettings::AccessError);
            EXPECT_FALSE(settings.contains("any/key"));
        }
        ASSERT_EQ(log.texts().size(), 1) << qPrintable(log.texts().join('\n'));
        EXPECT_TRUE(log.texts().first().startsWith("Could not read " + path + ": ")) << qPrintable(log.texts().first());
        EXPECT_TRUE(log.texts().first().contains(what.reason)) << qPrintable(log.texts().first());
    }
}

// A program that ends while its write is between the file's sync and its rename, or before the sync: the write is
// done before the program goes, and no temporary copy stays.
TEST(SettingsWrites, TheEndFinishesTheWriteInFlight)
{
    for (const QString gate : {"syncing", "renaming"}) {
        SCOPED_TRACE(qPrintable(gate));
        const QString path = settingsPath("inflight-" + gate + ".ini");
        const auto peer = startPeer({"end", path, gate});
        ASSERT_EQ(nextLine(*peer), "at " + gate);
        ASSERT_TRUE(test::signalProcess(*peer, SIGTERM));
        ASSERT_EQ(nextLine(*peer), "ending");
        peer->write("go\n");
        EXPECT_EQ(finish(*peer), "");
        EXPECT_EQ(os::parseIni(test::readFile(path)).value("end/key"), "written");
        EXPECT_EQ(filesIn(QFileInfo(path).path()).filter(QFileInfo(path).fileName()),
                  (QStringList{QFileInfo(path).fileName(), QFileInfo(path).fileName() + ".writer"}));
    }
}

// A change that waits for another process's lock as the program ends: written when the lock is let go before the
// end, or within the end's wait; with the lock held longer, lost and logged with the reason.
TEST(SettingsWrites, TheEndWaitsABoundedTimeForAnotherProcesssLock)
{
    enum class Release { BeforeTheEnd, AsItEnds, Never };
    for (const Release release : {Release::BeforeTheEnd, Release::AsItEnds, Release::Never}) {
        SCOPED_TRACE(int(release));
        const QString path = settingsPath(QString("waiting-%1.ini").arg(int(release)));
        test::writeFile(path, "[kept]\nkey=1\n");
        auto holder = std::make_unique<os::WriterLock>(path, os::WriterLock::Wait::NotAtAll);
        ASSERT_TRUE(holder->isHeld());
        const auto peer = startPeer({"end", path, "lock"});
        ASSERT_EQ(nextLine(*peer), "waiting");
        if (release == Release::BeforeTheEnd)
            holder.reset();
        ASSERT_TRUE(test::signalProcess(*peer, SIGTERM));
        ASSERT_EQ(nextLine(*peer), "ending");
        if (release == Release::AsItEnds)
            holder.reset();
        else if (release == Release::Never)
            peer->write("jump\n");
        const QString output = finish(*peer);
        const QVariantMap written = os::parseIni(test::readFile(path));
        EXPECT_EQ(written.value("kept/key"), "1");
        if (release == Release::Never) {
            EXPECT_FALSE(written.contains("end/key"));
            EXPECT_EQ(output, "logged: Could not write " + path
                                  + ": another process held the lock of its writers for the 5 s that this one waited "
                                    "as it ended, so this one's changes are lost");
        } else {
            EXPECT_EQ(written.value("end/key"), "written");
            EXPECT_EQ(output, "");
        }
        EXPECT_EQ(filesIn(QFileInfo(path).path()).filter(QFileInfo(path).fileName()),
                  (QStringList{QFileInfo(path).fileName(), QFileInfo(path).fileName() + ".writer"}));
    }
}
