// What the host says of its sync process from its start to its end, and what the process leaves once it has gone.

#include "e2e/fixture/desktop.h"
#include "os/folders.h"
#include "os/namedmutex.h"
#include "shell/startpage.h"
#include "support/looks.h"
#include "support/signals.h"
#include "support/syncmark.h"

#include <QDir>

#include <csignal>

using test::Desktop;
using test::visibleTexts;
using test::waitUntil;

namespace {

const QString kStarting = "The sync process is starting. The cloud documents are listed once it runs.";
const QString kStopped =
    "The sync process is not running, so the cloud documents cannot be listed. Start it from the Cloud menu.";

/// The locks, marks and sockets of the data folder.
QStringList runFolder()
{
    return QDir(os::runtimeFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool waits()
{
    return test::logged("The sync process waits for the sync process of a host that has ended") == 1;
}

} // namespace

// A sync process of a host that has ended still holds the data folder, as long as it takes to end: the new host's
// Home says from its first picture on that its process is starting, and lists the cloud once that runs.
TEST(SyncStart, HomeSaysTheSyncProcessIsStartingUntilItRuns)
{
    Desktop desktop;
    desktop.addFile("Plan.docx");
    const std::unique_ptr<os::NamedMutex> earlier = desktop.startSyncProcessBehindAnEndedHost();
    KZephMainWindow window;
    window.resize(640, 400); // the smallest window that the tour is done in
    window.startPage()->followCloud(&desktop.proxy());
    window.show();
    const KZephStartPage *page = window.startPage();
    EXPECT_TRUE(visibleTexts(page).contains(kStarting)) << qPrintable(visibleTexts(page).join('|'));
    ASSERT_TRUE(waitUntil([&] { return waits() || !desktop.proxy().checkNuboRunning(); })) << test::logText();
    EXPECT_TRUE(desktop.proxy().checkNuboRunning());
    test::screenshotSkins(&window, "home-starting");
    EXPECT_TRUE(visibleTexts(page).contains(kStarting));

    earlier->unlock();
    EXPECT_TRUE(waitUntil([&] {
        const QList<KZephStartPage::Entry> entries = page->cloudEntries();
        return !entries.isEmpty() && entries.first().name == "Plan.docx";
    }));
    EXPECT_FALSE(visibleTexts(page).contains(kStarting));

    desktop.proxy().stopNuboProcess();
    EXPECT_TRUE(waitUntil([&] { return visibleTexts(page).contains(kStopped); }));
}

// Stopped from the Cloud menu, the sync process ends as it does with the host, and lets go of its running mark; one
// that still waits to start holds nothing, and goes as well.
TEST(SyncStart, AStoppedSyncProcessLeavesNothingInTheRunFolder)
{
    Desktop desktop;
    ASSERT_TRUE(os::NamedMutex::exists(test::kSyncRunningMark));
    const QStringList before = runFolder();
    desktop.proxy().stopNuboProcess();
    EXPECT_FALSE(desktop.proxy().checkNuboRunning());
    EXPECT_FALSE(os::NamedMutex::exists(test::kSyncRunningMark));
    EXPECT_EQ(runFolder(), QStringList()) << "with the process: " << qPrintable(before.join(' '));

    os::NamedMutex earlier(test::kSyncRunningMark);
    ASSERT_TRUE(earlier.tryLock());
    desktop.proxy().startNuboProcess();
    ASSERT_TRUE(waitUntil([&] { return waits() || !desktop.proxy().checkNuboRunning(); })) << test::logText();
    desktop.proxy().stopNuboProcess();
    EXPECT_FALSE(desktop.proxy().checkNuboRunning());
    earlier.unlock();
    EXPECT_EQ(runFolder(), QStringList());
}

// Asked to end, as the system asks at its shutdown, the sync process ends as when its socket closes: it lets go of
// its running mark, and Home says that it is not running.
TEST(SyncStart, ASyncProcessAskedToEndEndsAndLetsGoOfTheDataFolder)
{
    Desktop desktop;
    const KZephStartPage *page = desktop.window()->startPage();
    ASSERT_TRUE(os::NamedMutex::exists(test::kSyncRunningMark));
    ASSERT_TRUE(test::signalProcess(desktop.proxy().nuboProcessId(), SIGTERM));
    EXPECT_TRUE(waitUntil([&] { return !desktop.proxy().checkNuboRunning(); }));
    EXPECT_FALSE(os::NamedMutex::exists(test::kSyncRunningMark));
    EXPECT_TRUE(waitUntil([&] { return visibleTexts(page).contains(kStopped); }));
}

// A host that ends closes the sync process's socket first, and gives it the time to finish what it was asked last,
// such as a star, before it ends it.
TEST(SyncStart, WhatTheHostAskedLastIsDoneWhenItEnds)
{
    auto desktop = std::make_unique<Desktop>();
    const cloud::File plan = desktop->addFile("Plan.docx");
    desktop->proxy().request("toggleStar", {{"fileId", plan.id}});
    desktop.reset();
    const std::optional<cloud::File> starred = cloud::Folder().file(plan.id);
    ASSERT_TRUE(starred);
    EXPECT_TRUE((*starred)["starred"].toBool());
}
