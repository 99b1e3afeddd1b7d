// What each pane tells of a document whose changes do not reach the cloud.

#include "e2e/panestage.h"
#include "support/files.h"
#include "support/modal.h"

using namespace test;

namespace {

/// Whether the status manager has told, through `signal` and since this was made, of a record for which `matches`
/// holds.
class Told : public QObject
{
public:
    using Signal = void (KZephCloudFilesStatusMgr::*)(const QString &, const QMap<QString, QString> &);

    // The lambda takes the record as CloudItemData, into which the signal's string map converts.
    // With `this` as the context, the connection ends with this object, so the captured pointer
    // cannot outlive it.
    Told(KZephCloudFilesStatusMgr &manager, Signal signal, std::function<bool(const CloudItemData &)> matches)
    {
        connect(&manager, signal, this,
                [this, matches = std::move(matches)](const QString &, const CloudItemData &told) {
                    // Once set, the flag stays set and `matches` is not asked again: a state that
                    // lasts only a moment is still known after later records have replaced it.
                    m_told = m_told || matches(told);
                });
    }

    explicit operator bool() const { return m_told; }

private:
    bool m_told = false;
};

using SyncState = PaneStage;

TEST_P(SyncState, AServiceUpgradeIsNoNetworkFailure)
{
    const auto contract = desktop.cloud().fileNamed("Old contract.docx");
    ASSERT_TRUE(contract);
    hover(desktop.openFetched(*contract));

    EXPECT_TRUE(mentions("service upgrade") || mentions("service is being upgraded")) << qPrintable(texts().join('|'));
    EXPECT_FALSE(mentions("network")) << qPrintable(texts().join('|'));
    // The copy is offered in the classic pane alone; the other panes must not show it.
    EXPECT_EQ(shows("Save a copy"), isClassicPane());
}

TEST_P(SyncState, AStoppedSyncProcessIsToldUntilItIsBack)
{
    const KZephTyxSubPage *document = desktop.openFetched(desktop.addFile());
    const auto tellsOfTheStop = [] { return mentions("sync process has stopped"); };
    hover(document);
    // Checked before the stop as well, so that the text found later can only come from the stop.
    EXPECT_FALSE(tellsOfTheStop());
    leave();

    desktop.proxy().stopNuboProcess();
    // The pane is called up only after the host has seen the connection go, since the hover binds
    // what the host knows at that time.
    ASSERT_TRUE(waitUntil([&] { return !desktop.proxy().nuboEventObject()->isConnected(); }));
    hover(document);
    EXPECT_TRUE(tellsOfTheStop()) << qPrintable(texts().join('|'));
    EXPECT_EQ(shows("Repair"), isClassicPane());
    leave();

    desktop.startSyncProcess();
    hover(document);
    EXPECT_FALSE(tellsOfTheStop()) << qPrintable(texts().join('|'));
}

TEST_P(SyncState, AnUploadCutByAStoppedSyncProcessGoesOnWhenItStartsAgain)
{
    const std::optional<cloud::File> list = desktop.cloud().fileNamed("Supplier list.xlsx");
    ASSERT_TRUE(list);
    // The upload halts at 40 percent, and the test waits for just that figure, so the kill falls
    // in the middle of the upload and not before or after it.
    ASSERT_TRUE(desktop.cloud().description().setValue("files/" + list->id + "/upload", QJsonObject{{"stallAt", 40}}));
    KZephTyxSubPage *document = desktop.openFetched(*list);
    const QString path = document->getDocPath();
    const auto uploading = [&] { return itemDataOf(path).fileState() == FileState::Uploading; };
    writeFile(path, "Supplier\tGoods\nSouth Mill\tOak beams\n");
    desktop.call("fileSaved", {{"filePath", path}});
    ASSERT_TRUE(waitUntil([&] { return itemDataOf(path).uploadPercent() == 40; }));

    desktop.killSyncProcess();
    // Looked at without a wait: the record must have left Uploading by the time the kill returns.
    EXPECT_FALSE(uploading());
    hover(document);
    EXPECT_TRUE(mentions("sync process has stopped")) << qPrintable(texts().join('|'));
    EXPECT_FALSE(mentions("syncing") || mentions("Uploading")) << qPrintable(texts().join('|'));
    leave();

    // Without this the upload would halt at 40 again after the restart and the new version would
    // not appear.
    ASSERT_TRUE(desktop.cloud().description().setValue("files/" + list->id + "/upload", QJsonValue::Null));
    // Made before the restart, because the upload may begin and end while the test waits for the
    // new version; a look at the state afterwards would find it idle.
    const Told toldUploading(desktop.statusMgr(), &KZephCloudFilesStatusMgr::itemDataChanged,
                             [](const CloudItemData &item) { return item.fileState() == FileState::Uploading; });
    desktop.startSyncProcess();
    // `list` was read before the edit, so the cut upload and its continuation together must add
    // exactly one version: from 3, say, to 4.
    ASSERT_TRUE(waitUntil([&] { return desktop.cloud().file(list->id)->version() == list->version() + 1; }));
    EXPECT_EQ(readFile(desktop.cloud().contentPath(*desktop.cloud().file(list->id))), readFile(path));
    // The cloud can have the new version before the host's record says so, hence a wait of its
    // own.
    ASSERT_TRUE(waitUntil([&] { return itemDataOf(path).fileState() == FileState::Idle; }));
    EXPECT_TRUE(bool(toldUploading));
    hover(document);
    EXPECT_FALSE(mentions("interrupted") || mentions("sync process has stopped")) << qPrintable(texts().join('|'));
}

INSTANTIATE_TEST_SUITE_P(EveryPane, SyncState, kEveryPane, paneName);

// A backup is the 2024 panel's.
using BackupSyncState = PaneStage;

TEST_P(BackupSyncState, ABackupCutByAStoppedSyncProcessGoesOnWhenItStartsAgain)
{
    KZephTyxSubPage *welcome = desktop.openLocal("Welcome.docx", "Welcome\n");
    const QString path = welcome->getDocPath();
    takeShareTipAsSeen();
    const auto backingUp = [] { return mentions("Backing up") || mentions("Updating backup"); };
    // Looked up afresh at each use: it is empty until the cloud has the first backup, and later
    // gives the current one.
    const auto backup = [&] { return desktop.cloud().fileNamed("Welcome.docx"); };
    // A backup that exists is not enough, as the second round starts with one; its content must
    // equal the file on disk.
    const auto backedUp = [&] {
        return backup() && readFile(desktop.cloud().contentPath(*backup())) == readFile(path);
    };

    // The first backup, then its update.
    const std::pair<const char *, std::function<void()>> stops[] = {
        {"killed", [&] { desktop.killSyncProcess(); }},
        {"stopped from the Cloud menu",
         [&] {
             desktop.proxy().stopNuboProcess();
             EXPECT_TRUE(waitUntil([&] { return !desktop.proxy().nuboEventObject()->isConnected(); }));
         }},
    };
    for (const auto &[how, stop] : stops) {
        SCOPED_TRACE(how);
        // The text differs in each round. In the second the cloud still holds "was killed" while
        // the disk says "was stopped from the Cloud menu", so backedUp cannot hold before the
        // update is through.
        writeFile(path, QByteArray("Welcome, before the sync process was ") + how + "\n");
        ASSERT_TRUE(desktop.cloud().description().setValue("backup", QJsonObject{{"stallAt", 40}}));
        hover(welcome);
        // The question comes with the first backup only. Its answer has to be set up before the
        // click that raises it.
        if (!backup())
            clickOnNextDialog("Backup");
        click("tyx_tab_detail_pane_btn_backup");
        hover(welcome);
        ASSERT_TRUE(waitUntil(backingUp)) << qPrintable(texts().join('|'));

        stop();
        // The open panel has to drop its progress by itself, without a new hover; the hover after
        // it checks a panel that is bound afresh.
        EXPECT_FALSE(backingUp()) << "the panel that was open: " << qPrintable(texts().join('|'));
        leave();
        hover(welcome);
        EXPECT_FALSE(backingUp()) << qPrintable(texts().join('|'));
        leave();

        ASSERT_TRUE(desktop.cloud().description().setValue("backup", QJsonValue::Null));
        // Made anew in each round and before the restart, so it tells only of this round's backup
        // being taken up again, however short that was.
        const Told toldRunning(
            desktop.statusMgr(), &KZephCloudFilesStatusMgr::itemBackupStatusChanged,
            [](const CloudItemData &status) { return status.backupState() == BackupState::Running; });
        desktop.startSyncProcess();
        ASSERT_TRUE(waitUntil(backedUp));
        EXPECT_TRUE(bool(toldRunning));
        desktop.roundTrip();
        hover(welcome);
        EXPECT_FALSE(backingUp()) << qPrintable(texts().join('|'));
        // With the backup done, the panel offers the next update, which is what the second round
        // then clicks.
        EXPECT_TRUE(mentions("Update the backup")) << qPrintable(texts().join('|'));
        leave();
    }
}

INSTANTIATE_TEST_SUITE_P(New, BackupSyncState, testing::Values(PaneKind::Panel2024), paneName);

} // namespace
