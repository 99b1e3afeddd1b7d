/*
 * Checks free functions that sort display locations into source types, split and rename them, wrap
 * text, trim dates, compare accounts and move between pages, plus a size task and a limit tip. The
 * text-only cases call a function directly and compare its return value. Cases that need an
 * account or a window build a local suite first, so that state ends with the test. Where many
 * inputs share one rule, a table holds input and expected result per row, and a loop feeds each
 * row to the function.
 */
#include "controls/filesizetask.h"
#include "controls/helper.h"
#include "controls/limitguide.h"
#include "core/helper.h"
#include "services/veskermgr.h"
#include "support/config.h"
#include "support/outside.h"
#include "support/suite.h"

using namespace knubodlg;
using namespace knubodlg::helper;

namespace {

TEST(Locations, AreToldApartByTheirLeadingLabel)
{
    // The folder list has to be signed in before the lookups, because "/data/Sync/a" carries no
    // label and is matched against the user's own sync folders.
    test::Suite suite(test::Suite::NoWindow);
    NuboUserInfo user = test::sampleUser();
    user.localSyncFolders = QStringList{"/data/Sync"};
    suite.proxy().signIn(user);

    using enum FileSrcType;
    // A label normally counts at the front: "enterprise" under "TYX Cloud Document" is still
    // MyCloud. Two rows go further: "my device" wins even behind "enterprise\Sales", and "secret
    // folder" is found behind the cloud root. Letter case and either separator are accepted.
    const std::pair<const char *, FileSrcType> cases[] = {
        {"/data/Sync/a", SyncFolder},
        {"My Device\\laptop", RoamingCloud},
        {"share\\share folder\\Team", SharedFolder},
        {"share/recv file", ReceivedShare},
        {"share\\send file", SentShare},
        {"enterprise\\Sales", Enterprise},
        {"enterprise\\Sales\\my device", RoamingCloud},
        {"team document\\secret folder", SecretFolder},
        {"TYX Cloud Document\\secret folder\\Tax", SecretFolder},
        {"TYX Cloud Document\\enterprise", MyCloud},
    };
    for (const auto &[location, type] : cases)
        EXPECT_EQ(fileSrcFromPath(location, false, false), type) << location;
    // The flags change the verdict for the same text: "/data/Sync/a" was SyncFolder with both off
    // and is Local with both on.
    EXPECT_EQ(fileSrcFromPath("Not saved", true, true), Unsaved);
    EXPECT_EQ(fileSrcFromPath("/data/Sync/a", true, true), Local);
    EXPECT_EQ(fileSrcFromPath("my device", false, true), RoamingLocal);
}

TEST(Locations, SplitAndRenameWithEitherSeparator)
{
    // A backslash separates only where the location is not a Unix path, so "back\slash.docx" stays
    // one name. Inside the secret folder the reported folder stops at the root and drops "Tax",
    // while the renamed path keeps it. Without a separator the name comes from the fallback path,
    // and an empty location takes its folder from there too.
    const char *cases[][4] = {
        // location, folder, name, renamed
        {"Cloud\\Work\\a.docx", "Cloud\\Work", "a.docx", "Cloud\\Work\\new"},
        {"D:\\a.docx", "D:/", "a.docx", "D:\\new"},
        {"/a.docx", "/", "a.docx", "/new"},
        {"/home/back\\slash.docx", "/home", "back\\slash.docx", "/home/new"},
        {"TYX Cloud Document\\secret folder\\Tax\\a", "TYX Cloud Document\\secret folder", "a",
         "TYX Cloud Document\\secret folder\\Tax\\new"},
        {"Cloud", "Cloud", "fallback.docx", "./new"},
        {"", "/docs", "fallback.docx", "./new"},
    };
    for (const auto &expected : cases) {
        QString folder;
        QString name;
        splitDisplayPath(expected[0], "/docs/fallback.docx", folder, name);
        EXPECT_EQ(folder, expected[1]);
        EXPECT_EQ(name, expected[2]);
        EXPECT_EQ(pathAfterRename(expected[0], "new"), expected[3]);
    }
}

TEST(AutoWrap, LosesNoCharacterInAnyScriptOrWidth)
{
    const QFontMetrics metrics(QApplication::font());
    // None of these texts has a space to break at, and the emoji takes two UTF-16 units, so a
    // careless cut would split it.
    for (const QString &text : {QString(300, 'W'), QString("季度财务报告与年度预算计划").repeated(4),
                                QString("التقريرالماليالسنوي").repeated(4), QString("é😀").repeated(30)}) {
        // At -5 and 3 pixels not even one character fits, yet the wrapping must still move forward
        // and end.
        for (const int width : {-5, 3, 120}) {
            const QStringList lines = autoWrapText(text, width, metrics, "\n").split('\n');
            EXPECT_EQ(lines.join(""), text);
            EXPECT_GT(lines.size(), 1);
            for (const QString &line : lines) {
                // A line that starts with a low surrogate would mean that a pair was cut in two.
                // front() also needs a line that is not empty.
                EXPECT_FALSE(line.front().isLowSurrogate());
                EXPECT_LE(metrics.horizontalAdvance(line), 120);
            }
        }
    }
    // Text that already ends in an ellipsis comes back unbroken, although it is far wider than 20
    // pixels.
    EXPECT_EQ(autoWrapText("Already shortened…", 20, metrics, "\n"), "Already shortened…");
}

TEST(RenameRefusals, ReadAsSentencesInEnglish)
{
    KNuboDlgHelper::installResources();
    EXPECT_EQ(getRenameNotSupportText(RenameNotSupportType::Uploading),
              "Uploading document does not support direct renaming at the moment");
    EXPECT_EQ(getRenameNotSupportText(RenameNotSupportType::SameNameAsOpenTable),
              "Does not support the same name as the opened table");
    // A type without a sentence of its own gives an empty string.
    EXPECT_EQ(getRenameNotSupportText(RenameNotSupportType::UnsupportedType), "");
}

TEST(Dates, LoseThisYearAndTreatZeroAsUnknown)
{
    // The input is built from today's year, so the expectation does not age.
    EXPECT_EQ(cutCurrentYear(QDate::currentDate().toString("yyyy-") + "03-04 10:00"), "03-04 10:00");
    EXPECT_EQ(cutCurrentYear("1999-03-04 10:00"), "1999-03-04 10:00");
    // Read as seconds, "0" would be the start of 1970; it has to give an invalid date instead.
    EXPECT_FALSE(timeTextToDateTime("0").isValid());
    EXPECT_EQ(timeTextToDateTime("1700000000").toSecsSinceEpoch(), 1700000000);
}

TEST(OwnerAccount, IsOfferedOnlyForSomebodyElse)
{
    test::Suite suite(test::Suite::NoWindow);
    QSignalSpy offers(&suite.accountSdk(), &kacctoutsdk::KAccountSdkProxy::ownerAccountRequested);
    EXPECT_FALSE(isOtherAccount(currentUserId()));
    EXPECT_FALSE(isOtherAccount(""));
    EXPECT_TRUE(isOtherAccount("7"));
    EXPECT_TRUE(notifyOwnerAccount("7", "70"));
    // value() yields an empty default when nothing was emitted, so a missing signal fails the
    // comparison instead of crashing.
    EXPECT_EQ(offers.value(0).value(0).toMap().value("companyId"), "70");

    // Without the SDK even a foreign ID counts as not other, and nothing is offered.
    suite.removeAccountSdk();
    EXPECT_FALSE(isOtherAccount("7"));
    EXPECT_FALSE(notifyOwnerAccount("7", "70"));
}

TEST(StartPage, ComesToTheFrontOnlyForACommandAndAWindow)
{
    test::Suite suite;
    KZephPage *document = suite.openLocal()->page();
    EXPECT_FALSE(navigateStartPage(document, "", true));
    EXPECT_FALSE(navigateStartPage(nullptr, "openLabelTagsDialog", false));
    EXPECT_EQ(suite.window()->centralArea()->currentPage(), document);

    EXPECT_TRUE(navigateStartPage(document, "navigateToStarFolderLocation", false));
    EXPECT_EQ(suite.window()->centralArea()->currentPage()->widgetType(), KZephPluginWidget::StartPage);
}

TEST(Explorer, OpensTheFolderOfAFileThatIsGone)
{
    EXPECT_FALSE(exploreToPath(test::homePath("nowhere/a.docx")));
    EXPECT_TRUE(exploreToPath(test::homePath("gone.docx")));
    // The single URL belongs to the second call: "gone.docx" is missing but its folder exists,
    // while "nowhere" does not.
    EXPECT_EQ(test::openedUrls().size(), 1);
}

TEST(FileSizeTask, ReportsMinusOneForAMissingFile)
{
    QList<qlonglong> sizes;
    for (const QString &path : {test::writeFile(test::homePath("a"), "12345"), test::homePath("b")}) {
        auto *task = new KZephFileSizeCalculateTask(path);
        // Connected before the task is handed to the scheduler, so a quick result cannot be
        // missed.
        QObject::connect(task, &KZephFileSizeCalculateTask::sigCalculateFinished,
                         [&](const QString &, qlonglong size) { sizes.append(size); });
        KCoreApplication::instance()->asyncScheduler()->runTask(task);
    }
    ASSERT_TRUE(test::waitUntil([&] { return sizes.size() == 2; }));
    // The tasks may finish in either order; 5 is the length of "12345" and -1 stands for the file
    // never written.
    EXPECT_THAT(sizes, testing::UnorderedElementsAre(5, -1));
}

TEST(LimitGuide, ReplacesTheTextOnlyOnceThereIsATip)
{
    test::Suite suite(test::Suite::NoWindow);
    test::supportModules({"LimitUploadTipWithVesker"});
    QString text = "general";
    UploadFailHandleType kind = UploadFailHandleType::None;
    // The module alone is not enough: until the configuration has been requested and has arrived,
    // text and kind stay as the caller set them.
    getLimitGuideTip(LimitKind::FileSize, text, kind);
    EXPECT_EQ(text, "general");

    KNubodlgVeskErMgr::instance()->requestConfigIfNeeded();
    test::settle();
    getLimitGuideTip(LimitKind::FileSize, text, kind);
    EXPECT_EQ(text, KNubodlgVeskErMgr::instance()->getFileSizeTipInfo().errorMessage);
    EXPECT_EQ(kind, UploadFailHandleType::UpgradeFileSize);
}

} // namespace
