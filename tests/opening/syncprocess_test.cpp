// The opening helpers against the real sync process.

#include "downloadwatcher.h"
#include "e2e/fixture/desktop.h"
#include "opening/drivefileinfogetter.h"
#include "opening/locationselectwidget.h"
#include "opening/permissionchecker.h"
#include "opening/relatedlocalfilechecker.h"
#include "os/folders.h"
#include "runtime/settings.h"
#include "shell/cloudsvrproxy.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>

using testing::ElementsAre;

namespace {

// A test describes a file and how its download should behave, lets the sync process work on it,
// and reads the outcome from the watcher's records. Helpers that start a download expect the
// former one to have been taken with end().
class RealSyncProcess : public testing::Test
{
protected:
    // The object goes under the file's "download" key and steers how the content is delivered:
    // speed, where it stalls, a failure or a refusal.
    cloud::File addFile(const QJsonObject &download, const QString &name = "Plan.docx")
    {
        return desktop.addFile(name, content, {{"download", download}});
    }

    // Works only for a file described with a stall at 40, or the wait runs out. A failed ASSERT
    // leaves this helper but not the test that called it.
    void startAndStall(const cloud::File &file)
    {
        watcher.start(watcher.file(file.id));
        ASSERT_TRUE(test::waitUntil([&] { return watcher.last().value == 40; }));
    }

    // Clears the whole download description, so a speed limit set beside the stall goes with it.
    void release(const cloud::File &file) { desktop.describe("files/" + file.id + "/download", QJsonValue::Null); }

    knubodlg::TaskProgressInfo end()
    {
        // A download is over once its value is negative or it carries an error message for
        // opening.
        EXPECT_TRUE(test::waitUntil([&] { return watcher.last().value < 0 || !watcher.last().openErrMsg.isEmpty(); }));
        const auto record = watcher.last();
        // Cleared so that the next end() waits for its own download: the last record kept here
        // would already satisfy the wait. The record to return is copied first.
        watcher.records.clear();
        return record;
    }

    knubodlg::TaskProgressInfo download(const QString &fileId, const QString &historyId = {})
    {
        watcher.start(watcher.file(fileId, historyId));
        return end();
    }

    QStringList cacheEntries(const cloud::File &file)
    {
        // Hidden files are listed too, so that a partial file under a dot name does not go
        // unnoticed.
        return QFileInfo(desktop.cache().pathFor(file)).dir().entryList(QDir::Files | QDir::Hidden);
    }

    // 10 bytes 10000 times over, 100000 in all; the size limit of 10 used further down is well
    // below that.
    const QByteArray content = QByteArray("0123456789").repeated(10000);
    // Declared before the watcher, so the desktop is there first and is taken down last.
    test::Desktop desktop{test::Desktop::NoAddin};
    test::DownloadWatcher watcher;
};

} // namespace

TEST_F(RealSyncProcess, ADownloadReportsProgressAndYieldsTheSameBytes)
{
    const cloud::File file = addFile({{"speed", 200000}, {"stallAt", 40}});
    startAndStall(file);
    EXPECT_GT(watcher.last().speed, 0);
    EXPECT_LE(watcher.last().speed, 200000);
    // The path is announced at the start, but no file stands there until the download is whole.
    EXPECT_FALSE(QFile::exists(watcher.starts.value(0).fileCachePath));

    release(file);
    const auto record = end();
    EXPECT_EQ(record.errCode, "0");
    EXPECT_EQ(cloud::readFile(record.fileCachePath), content);
    EXPECT_EQ(desktop.cache().copyAt(record.fileCachePath)->fileId(), file.id);
}

TEST_F(RealSyncProcess, CancelStopsTheCopyAndLeavesNoHalfFile)
{
    const cloud::File file = addFile({{"stallAt", 40}});
    startAndStall(file);
    const QString taskId = watcher.last().taskId;
    watcher.download.cancelDownload(watcher.file(file.id));
    // The cancel has to be dealt with before the stall is lifted; in the other order the download
    // could run to its end first.
    desktop.roundTrip();
    release(file);

    // A download that ended well can give "-1" here too, so it is the empty cache folder that
    // shows that the copy was stopped.
    EXPECT_EQ(desktop.callWithList("getAllDowningFileProgress", {taskId}).value(qPrintable(taskId)), "-1");
    EXPECT_THAT(cacheEntries(file), ElementsAre());
}

TEST_F(RealSyncProcess, ADownloadThatBreaksOffEndsWithItsError)
{
    // The numeric code of the failure arrives unchanged in the record, as text.
    const cloud::File denied = addFile({{"failure", QJsonObject{{"at", 50}, {"code", 37}}}}, "Denied.docx");
    watcher.start(watcher.file(denied.id));
    EXPECT_EQ(end().errCode, "37");
    EXPECT_THAT(cacheEntries(denied), ElementsAre());

    const cloud::File file = addFile({{"stallAt", 40}});
    startAndStall(file);
    desktop.setOffline();
    EXPECT_EQ(end().errCode, "-1");

    desktop.setOffline(false);
    // The same file is started again after the offline failure and has to get as far as 40 once
    // more, so the failed attempt must not block a new one.
    startAndStall(file);
    desktop.killSyncProcess();
    desktop.startSyncProcess();
    // The new process does not take up the download of the one that was killed: the watcher gets
    // an error, and no file is left at the cache path.
    EXPECT_EQ(end().errDescript, "Download Failed");
    EXPECT_FALSE(QFile::exists(desktop.cache().pathFor(file)));
}

TEST_F(RealSyncProcess, TheAskedVersionArrivesAndLocalChangesAreKept)
{
    const cloud::File file = addFile({{"stallAt", 40}});
    startAndStall(file);
    // The new version appears while the first is held at 40. The download that is then released
    // has to bring "second" whole, not the rest of the old content; version 1 can still be asked
    // for by its number.
    ASSERT_TRUE(desktop.cloud().addVersion(file.id, "second", "Tomas"));
    release(file);
    const QString path = end().fileCachePath;
    EXPECT_EQ(cloud::readFile(path), "second");
    EXPECT_EQ(cloud::readFile(download(file.id, "1").fileCachePath), content);

    ASSERT_TRUE(cloud::writeFile(path, "my edit"));
    ASSERT_TRUE(desktop.cloud().addVersion(file.id, "third", "Tomas"));
    // The cached copy was edited and the cloud has moved on to "third": a plain download gives
    // back the edit and does not overwrite it.
    EXPECT_EQ(cloud::readFile(download(file.id).fileCachePath), "my edit");
}

TEST_F(RealSyncProcess, EachRefusalBecomesItsRecord)
{
    const auto refusal = [](const QJsonObject &fields) { return QJsonObject{{"refusal", fields}}; };
    const struct
    {
        QJsonObject download;
        QString code;
        QString text;
    } cases[] = {
        {{{"review", "verifying"}}, "lightlinkVerifying", "The file is in a preview"},
        {{{"review", "forbidden"}}, "lightlinkForbid", "The file may contain prohibited content"},
        {refusal({{"code", 13}, {"description", "Moving house"}}), "AccountUpgrading", "Moving house"},
        {refusal({{"helpInfo", "syncState:UnUploaded"}}), "-2", "File Not Uploaded"},
        {refusal({{"helpInfo", "syncState:Other"}}), "-2", ""},
    };
    for (int index = 0; const auto &row : cases) {
        const auto record = download(addFile(row.download, QString("%1.docx").arg(++index)).id);
        EXPECT_EQ(record.errCode, row.code);
        // Only as much of the description is compared as the row gives, so a row may hold just its
        // beginning, and an empty text leaves the description open.
        EXPECT_EQ(record.errDescript.left(row.text.size()), row.text);
    }
    EXPECT_EQ(download("1").errDescript, "File Not Found");

    const cloud::File diary = desktop.addFile("Diary.docx", "x", {{"groupId", "900"}});
    // Fetched before the group turns secret, so a cached copy exists. The empty oldVersionFile
    // below shows that it is not offered while the folder is locked, unlike in the offline case
    // further down.
    desktop.fetch(diary);
    desktop.describe("groups/900", QJsonObject{{"type", "secret"}, {"ownerId", "1001"}});
    const auto locked = download(diary.id);
    EXPECT_EQ(locked.errDescript, "The secret folder is locked");
    EXPECT_EQ(locked.oldVersionFile, "");

    // The content has 100000 bytes and the limit is 10, so this file may not be held in memory. It
    // is started directly because download() passes no flags.
    const cloud::File file = addFile({{"noLandLimit", 10}});
    watcher.download.startDownload(watcher.file(file.id), false, true, true);
    EXPECT_EQ(end().helpInfo, "FileSizeExceeded");

    // The copy has to be in the cache before the connection goes, since it is what the offline
    // record offers in place of a download.
    const QString cached = desktop.fetch(file);
    desktop.setOffline();
    const auto offline = download(file.id);
    EXPECT_EQ(offline.errCode, "-1");
    EXPECT_EQ(offline.oldVersionFile, cached);

    // The desktop is still offline here, yet the missing session decides the error code.
    desktop.describe("session", QJsonValue::Null);
    EXPECT_EQ(download(file.id).errCode, "unlogined");
}

// A download into memory holds what it brought until the host takes it, or calls the download off as a page that goes
// does, also once it has ended: a copy that nobody opens is not kept until the process ends.
TEST_F(RealSyncProcess, ADownloadIntoMemoryIsHeldOnlyUntilItIsOpenedOrCalledOff)
{
    const cloud::File file = addFile({});
    const auto intoMemory = [&] {
        // The last one asks for cache mode.
        const QStringList start =
            QString(file.id + ":100:,1,Plan.docx,0,,true,false,true,false,true,false,true").split(',');
        const auto started = desktop.callWithList("startFileDownTask", start);
        EXPECT_EQ(started.value("fileNotLand"), "true");
        return std::pair(started.value("taskid"), started.value("fileCachePath"));
    };
    const auto open = [&](const QString &path) {
        return desktop.call("openFileToShareMemory", {{"filePath", path}}).succeeded();
    };

    const auto [taken, takenPath] = intoMemory();
    ASSERT_FALSE(taken.isEmpty());
    EXPECT_EQ(desktop.callWithList("getAllDowningFileProgress", {taken}).value(qPrintable(taken)), "-1");
    // The first opening hands the content over and uses it up, so the order of these two calls
    // matters.
    EXPECT_TRUE(open(takenPath));
    EXPECT_FALSE(open(takenPath)) << "given once";

    // Whole before the host asked how it went, and its page gone since.
    const auto [calledOff, calledOffPath] = intoMemory();
    // The task is called off after its download has ended, which still has to release the content:
    // the path can be opened neither from memory nor as a file.
    desktop.callWithList("cancelTask", {calledOff});
    EXPECT_FALSE(open(calledOffPath));
    EXPECT_FALSE(QFile::exists(calledOffPath));
}

// What comes into memory fits in one byte array, which holds somewhat less than 2 GiB: a file described as larger is
// refused whatever the description allows, and one that is larger than described fails and leaves the process running.
TEST_F(RealSyncProcess, ADownloadIntoMemoryIsBoundByWhatMemoryCanHold)
{
    // 2147483648 - 8 = 2147483640 bytes: below 2 GiB, but already more than is accepted.
    constexpr qint64 kJustUnderTwoGiB = (qint64(2) << 30) - 8;
    // The limit of 4e9 lies above the described size, so it cannot be the reason for the refusal.
    // Only the description is enlarged; the content keeps its 100000 bytes.
    const cloud::File described = addFile({{"noLandLimit", 4e9}}, "Described.docx");
    desktop.describe("files/" + described.id + "/size", double(kJustUnderTwoGiB));
    watcher.download.startDownload(watcher.file(described.id), false, true, true);
    EXPECT_EQ(end().helpInfo, "FileSizeExceeded");

    const cloud::File grown = addFile({}, "Grown.docx");
    // The reverse case: the content grows after the file was described, so the start sees a small
    // size and the failure comes only during the download. The name hides the fixture's own
    // content in this scope.
    QFile content(desktop.cloud().contentPath(grown));
    ASSERT_TRUE(content.resize(kJustUnderTwoGiB)); // sparse: it takes no room on the disk
    watcher.download.startDownload(watcher.file(grown.id), false, true, true);
    const auto failed = end();
    EXPECT_EQ(failed.errCode, "19");
    EXPECT_EQ(failed.errDescript, "The file is too large to be opened without a copy on this device.");
    // A call that is answered shows that the process outlived the failed download.
    EXPECT_TRUE(desktop.call("getNuboVersion").succeeded());
    content.remove();
}

TEST_F(RealSyncProcess, RightsDecideTheDownloadAndTheEditing)
{
    const cloud::File own = addFile({});
    const cloud::File foreign = desktop.addFile(
        "Theirs.docx", "x", {{"ownerId", "2001"}, {"rights", QJsonObject{{"download", false}, {"update", false}}}});
    watcher.start(watcher.file(foreign.id));
    // A download without the right to it is reported through the watcher's list of denied files,
    // so end() is not used here.
    ASSERT_TRUE(test::waitUntil([&] { return watcher.denied == QStringList{foreign.id}; }));

    KCloudFilePermissionChecker checker(nullptr);
    QSignalSpy answers(&checker, &KCloudFilePermissionChecker::cloudFilePermissionCheckResult);
    // Both checks are under way together; the number given with each tells the results apart. The
    // foreign file was answered too (second value true), but its rights forbid editing.
    checker.checkFilePermission(1, own.id);
    checker.checkFilePermission(2, foreign.id);
    desktop.roundTrip();
    EXPECT_THAT(answers, ElementsAre(QVariantList{1, true, true}, QVariantList{2, true, false}));
}

TEST_F(RealSyncProcess, ADriveFolderPathGetsItsCloudIds)
{
    const cloud::File file = desktop.addFile("Plan.docx", "x", {{"groupId", "300"}, {"folder", "Drafts"}});
    const QString drive = os::dataFolder() + "/drive";
    desktop.describe("accounts/1001/driveFolders", QJsonArray{drive});

    KDriveLocalFileCloudInfoGetter getter(nullptr);
    QSignalSpy answers(&getter, &KDriveLocalFileCloudInfoGetter::getCloudInfoFinished);
    // The first folder below the drive names the group, here 300, and the rest leads to the file.
    // The test writes nothing to these paths.
    getter.getCloudInfo(1, drive + "/Design team/Drafts/Plan.docx");
    // No such file is in that folder, and the getter still reports, with empty ids, so a caller is
    // not left waiting.
    getter.getCloudInfo(2, drive + "/My cloud/Plan.docx");
    desktop.roundTrip();
    EXPECT_THAT(answers, ElementsAre(QVariantList{1, file.id, "300", "Plan.docx"}, QVariantList{2, "", "", ""}));
}

TEST_F(RealSyncProcess, ARoamingCopyIsFoundWhileItIsTheNewestVersion)
{
    // Set before the checker is made and used; with the switch off, a check would only report and
    // leave the record alone.
    nxl::KTYXCloudSettings().setValue("usercenter/loadingDocumentCheck", true);
    desktop.describe("accounts/1001/roamingMode", "auto");
    const cloud::File file = addFile({});
    desktop.fetch(file);
    const QString local = os::dataFolder() + "/Plan.docx";
    // The local file gets the same bytes as the cloud file and is then linked to it, after the
    // fetch has put that version into the cache.
    ASSERT_TRUE(cloud::writeFile(local, content) && desktop.cache().link(local, file));

    KRelatedLocalFileChecker checker(nullptr, nullptr);
    const auto check = [&] {
        checker.setOpenFileInfo(1, "Plan.docx", {}, {}, true, watcher.file(file.id), false, 3, {}, false, {}, {});
        EXPECT_TRUE(checker.startCheck());
        desktop.roundTrip();
        return checker.getOpenFileInfo();
    };
    EXPECT_EQ(check().filePath, local);

    ASSERT_TRUE(desktop.cloud().addVersion(file.id, "second", "Tomas"));
    // The local file and its link are still there, but they now belong to an earlier version. The
    // check runs as before and finds nothing to stand in.
    EXPECT_EQ(check().relateType, RelateType::None);
}

TEST_F(RealSyncProcess, TheLocationRowShowsTheFolderChosenInThePicker)
{
    desktop.addFile("Plan.docx", "x", {{"groupId", "300"}, {"folder", "Drafts"}});
    KLocationSelectWidget row(nullptr, "localSaved");
    row.resize(480, row.height());
    row.show();
    desktop.roundTrip();
    // The default location has to be in place before the click, so that the change to 300 can only
    // come from the picker.
    EXPECT_EQ(row.getTargetGroupId(), "100");

    QTest::mouseClick(row.findChild<KLocationSelectLabel *>(), Qt::LeftButton);
    // The picker's window is operated only after the connection has been logged; a choice made
    // earlier might not reach the row.
    ASSERT_TRUE(test::waitUntil([] { return test::logged("CONN_INIT") > 0; }));
    desktop.operateWindow("Choose a cloud folder", "Choose", {{"folder", "Design team / Drafts"}});
    ASSERT_TRUE(test::waitUntil([&] { return row.getTargetGroupId() == "300"; }));
    // The picker takes the folder with " / " between its parts, while the row joins them with a
    // backslash.
    EXPECT_EQ(row.findChild<QLabel *>()->text(), "Location: Design team\\Drafts");
}
