/*
 * Tables of made-up facts, strings and numbers go through the rule functions behind the classic
 * pane, and the rows, texts and enum values that come back are compared. The first three tests
 * need no running product. The last two create a test::Suite, because upload failures depend on
 * privileges and sign-in, and rename refusals on an opened page. In those two the order of
 * statements matters, since a changed path or a sign-out stays in force for the checks after it.
 */
#include "controls/renamerules.h"
#include "support/config.h"
#include "support/suite.h"
#include "tabpane/filepane.h"
#include "tabpane/location.h"
#include "tabpane/renamerules.h"
#include "tabpane/rowvisibility.h"
#include "tabpane/uploadfailure.h"

#include <QHostInfo>

using namespace knubodlg;
using testing::HasSubstr;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Turns the flags into words, so a failed comparison prints the names of the rows. The words
// follow the order of the table below, and expected strings must keep that order.
QString shownRows(const RowVisibility &rows)
{
    const std::pair<bool, const char *> names[] = {
        {rows.share, "share"},         {rows.hollowStar, "hollow"},    {rows.filledStar, "filled"},
        {rows.location, "location"},   {rows.openLocation, "open"},    {rows.cloudCopy, "copy"},
        {rows.recentlySaved, "saved"}, {rows.historyLink, "versions"}, {rows.historyActions, "restore"},
        {rows.uploadTip, "upload"},
    };
    QStringList shown;
    for (const auto &[visible, name] : names) {
        if (visible)
            shown << name;
    }
    return shown.join(' ');
}

TEST(ClassicPaneRules, RowsFollowTheDocument)
{
    using enum FileSrcType;
    // Each case names only the facts it sets, and the others keep their defaults. A star that is
    // not mentioned counts as not starred, so the first case shows "hollow", while an explicit
    // std::nullopt means unknown and shows neither star.
    const std::pair<RowFacts, const char *> cases[] = {
        {{.location = Local, .stars = true}, "share hollow location open saved versions upload"},
        {{.location = Local, .neverInCloud = true}, "share location open saved"},
        {{.location = Local, .notReady = true, .stars = true}, "location open versions"},
        {{.location = Unsaved, .stars = true}, "location upload"},
        {{.location = MyCloud, .cloudVersion = true, .starred = true, .stars = true},
         "share filled location open saved versions"},
        {{.location = MyCloud, .cloudVersion = true, .starred = std::nullopt, .stars = true},
         "share location open saved versions"},
        {{.location = MyCloud, .uploadOpen = true, .stars = true}, "location open saved"},
        {{.location = MyCloud, .cloudVersion = true, .collaborationService = true}, "share location open saved"},
        {{.location = SecretFolder, .cloudVersion = true, .stars = true}, "share location saved versions"},
        {{.location = SyncFolder, .cloudVersion = true}, "share location open copy versions"},
        {{.location = MyCloud, .cloudVersion = true, .historyVersion = true, .stars = true, .historyPrivilege = true},
         "location open saved restore"},
        {{.location = MyCloud, .cloudVersion = true, .hasHistoryId = true, .historyRevisions = true},
         "share open saved versions"},
    };
    for (const auto &[facts, rows] : cases)
        EXPECT_EQ(shownRows(rowsFor(facts)), rows);
}

TEST(ClassicPaneRules, LocationsAreClassifiedAndWorded)
{
    EXPECT_EQ(locationTypeFor("Not saved", true, false), FileSrcType::Unsaved);
    EXPECT_EQ(locationTypeFor("my device\\phone", false, false), FileSrcType::RoamingCloud);
    // The beginning of the text decides: "my device" further along does not make this a roaming
    // location.
    EXPECT_EQ(locationTypeFor("enterprise\\my device", false, false), FileSrcType::Enterprise);

    const QString computer = "my device\\my computer-";
    // The host name is matched without regard to case, so its upper-case form is still the current
    // computer. Another name, such as PC1 below, is put in parentheses together with the path
    // after it.
    EXPECT_EQ(displayLocation(computer + QHostInfo::localHostName().toUpper()), "my device\\current computer");
    EXPECT_EQ(displayLocation(computer + "PC1\\Docs"), "my device\\my computer(PC1\\Docs)");
    EXPECT_EQ(displayLocation("enterprise\\Our enterprise\\a"), "Our enterprise\\a");
    // Only a leading "enterprise\" is cut off, so a folder of that name inside a path stays.
    EXPECT_EQ(displayLocation("/home/ada/enterprise"), "/home/ada/enterprise");
}

TEST(ClassicPaneRules, SizesAndVersions)
{
    EXPECT_EQ(KZephTabFilePane::formatFileSize(0), "0 KB");
    // Kilobytes are rounded up: 1025 bytes are one byte more than 1 KB and show as 2 KB. From 1 MB
    // on there are two decimals, so 1536 MB / 1024 gives 1.50 GB.
    EXPECT_EQ(KZephTabFilePane::formatFileSize(1025), "2 KB");
    EXPECT_EQ(KZephTabFilePane::formatFileSize(kMiB), "1.00 MB");
    EXPECT_EQ(KZephTabFilePane::formatFileSize(1536 * kMiB), "1.50 GB");
    // The second value lies 1024 above the smallest qint64, and the smallest itself has no
    // positive counterpart, so neither may be negated or scaled carelessly.
    for (const qint64 outOfRange : {qint64(-1), qint64(-9007199254740991) * 1024, std::numeric_limits<qint64>::min()})
        EXPECT_EQ(KZephTabFilePane::formatFileSize(outOfRange), "0 KB") << outOfRange;

    // Parts are compared as numbers: 100 is above 29, although "100" sorts before "29" as text.
    EXPECT_EQ(_compareVersion("1.0.0.100", "1.0.0.29"), 1);
    EXPECT_EQ(_compareVersion("1.0.0.29", "1.0.0.29"), 0);
    EXPECT_EQ(_compareVersion("1.0.1", "1.0.0.29"), -1);
    EXPECT_EQ(_compareVersion("", "1"), -1);
}

TEST(ClassicPaneRules, EachFailureHasItsTextAndRemedy)
{
    using enum UploadFailHandleType;
    test::Suite suite;
    // The limit is given in bytes. It is what makes a 30 MB file fail with the 20MB text below.
    suite.proxy().setPrivilege("filesize_limit", 20 * kMiB);
    // Runs the rule at once, so each result reflects the privileges and sign-in at the moment of
    // the call. Extra fields come in through item, which is taken by value and then filled.
    const auto failure = [](int code, const QString &message, qint64 megabytes, CloudItemData item = {}) {
        item.insert("errorMessage", message);
        item.setNumber("errorCode", code);
        item.setNumber("fileSize", megabytes * kMiB);
        return uploadFailureOf(item);
    };
    const CloudItemData unknownState{{"isSupportKCooperateArea", "true"},
                                     {"stateMgrInfo", R"({"cloudState":{"assistState":3}})"}};

    // Size picks the remedy. With code 19, 30 MB is over the 20 MB privilege and can be upgraded,
    // while 2048 MB is over the 1G ceiling. With code 32, 2 * kMiB megabytes are 2 TB, where
    // storage is managed and no longer expanded.
    const std::tuple<UploadFailure, const char *, UploadFailHandleType> cases[] = {
        {failure(19, "big", 30), "exceeds the 20MB upload limit, and", UpgradeFileSize},
        {failure(19, "big", 2048), "exceeds the 1G upload limit. The", FileSizeCeiling},
        {failure(19, "", 30), "sync failed", None},
        {failure(32, "full", 1), "Your TYX cloud space is full", ExpandSpace},
        {failure(32, "full", 2 * kMiB), "try to clean up", ManageStorage},
        {failure(5, "no", 1), "enough operation rights", None},
        {failure(7, "Server says no", 1), "Server says no", None},
        {failure(0, "", 1536), "exceeds the 1G upload limit", None},
        {failure(0, "", 10, unknownState), "cannot be queried", None},
        {failure(0, "", 10), "Unable to connect", None},
    };
    for (const auto &[result, text, kind] : cases) {
        EXPECT_THAT(result.text.toStdString(), HasSubstr(text));
        EXPECT_EQ(result.kind, kind) << text;
        EXPECT_EQ(result.format, Qt::PlainText);
    }

    // The owner's name goes into rich text, so its markup must arrive escaped. Its "%1" must also
    // survive and not be taken for a placeholder by a later substitution.
    const UploadFailure team =
        failure(32, "The cloud space of this team owner is full", 1, {{"groupCreatorName", "<img> %1"}});
    EXPECT_THAT(team.text.toStdString(), HasSubstr("bold\">&lt;img&gt; %1</font> space"));
    EXPECT_EQ(team.format, Qt::RichText);

    // Comes last, because being signed out overrides the answer that the same input gave in the
    // table.
    suite.proxy().signOut();
    EXPECT_THAT(failure(32, "full", 1).text.toStdString(), HasSubstr("has been logged out"));
}

TEST(ClassicPaneRules, RenameIsRefusedForTheFirstReason)
{
    using enum RenameNotSupportType;
    test::Suite suite;
    KZephTyxSubPage &sheet = *suite.openCloud("Plan.xlsx");
    const auto cloud = FileSrcType::MyCloud;
    const auto renameObstacle = [](const KZephTyxSubPage &page, FileSrcType src, const QString &marks, bool uploading) {
        return renameRefusal(renameFactsOf(page, src, marks, uploading), KZephTabFilePane::staticMetaObject);
    };

    EXPECT_EQ(renameObstacle(sheet, cloud, {}, false), None);
    EXPECT_EQ(renameObstacle(sheet, cloud, {}, true), Uploading);
    // All three obstacles hold here, and the shared workbook is the one reported.
    EXPECT_EQ(renameObstacle(sheet, cloud, " [Shared][readOnly]", true), SharedWorkbook);
    EXPECT_EQ(renameObstacle(sheet, cloud, " [readOnly]", false), ReadOnly);
    EXPECT_EQ(renameObstacle(sheet, FileSrcType::Local, {}, false), LocalDocument);
    EXPECT_EQ(renameObstacle(sheet, FileSrcType::ReceivedShare, {}, false), SharedDocument);
    EXPECT_EQ(renameObstacle(*suite.openNew(), FileSrcType::Unsaved, {}, false), NewDocument);
    // From here on the page keeps the changed path, so checks that need the original one belong
    // above.
    sheet.setDocPath("\\\\server\\Plan.xlsx");
    EXPECT_EQ(renameObstacle(sheet, cloud, {}, false), NetworkDocument);
    // A bare file name without a folder is taken for an attachment.
    sheet.setDocPath("Plan.xlsx");
    EXPECT_EQ(renameObstacle(sheet, cloud, {}, false), Attachment);
}

} // namespace
