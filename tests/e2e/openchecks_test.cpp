// What is found out about a cloud document before it opens, through the exports and the real sync process.

#include "e2e/fixture/desktop.h"
#include "host/menus.h"
#include "shell/centralarea.h"
#include "shell/documentview.h"
#include "shell/mainwindow.h"
#include "shell/openrequest.h"
#include "shell/subpages.h"
#include "shell/webpage.h"
#include "support/config.h"
#include "support/loadingview.h"
#include "support/modal.h"
#include "support/outside.h"
#include "widgets/litecontentdlg.h"
#include "widgets/litetoast.h"

#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>

#include <QDirIterator>
#include <QTimer>

using test::Desktop;
using test::LoadingView;
using test::waitUntil;
using testing::Contains;

namespace {

// Googletest builds this fixture afresh for each test, so settings, delays and descriptions made
// on one desktop reach no other test through it. The helpers poll with `waitUntil`, because
// opening runs on after `open` has returned.
class OpenChecks : public testing::Test
{
protected:
    // `options` is or-ed onto `Desktop::Samples`, so a derived fixture adds to the sample cloud
    // and doesn't replace it. `desktop` is built before this body runs; the settings below are
    // therefore written to a desktop that exists, but before a test opens anything.
    explicit OpenChecks(int options = 0)
        : desktop(Desktop::Samples | options)
    {
        // A busy machine must not make a query expire.
        test::setPluginSetting("officespace/cooperation/DocCooperativeRequestExpiredInterval", 60000);
        test::setCloudSetting("ShareAndCooperation/SACooperationRequestTime", 60000);
        desktop.window()->resize(900, 700);
    }

    KZephCentralArea *area() const { return desktop.window()->centralArea(); }
    // Looks the file up in the cloud on every call. A `cloud::File` taken earlier keeps its old
    // version, which is why the saving tests call this again to see what a save has changed.
    cloud::File sample(const QString &name) const { return desktop.cloud().fileNamed(name).value(); }
    QByteArray bytesOf(const cloud::File &file) const { return test::readFile(desktop.cloud().contentPath(file)); }
    bool isCached(const cloud::File &file) const { return QFile::exists(desktop.cache().pathFor(file)); }

    // The answer is a `QPointer` because a check may replace the tab while it loads; the pointer
    // then turns null instead of dangling, and the helpers below rely on that.
    QPointer<KZephTyxSubPage> open(const cloud::File &file)
    {
        KZephOpenRequest request;
        request.cloudFile.fileId = file.id;
        request.cloudFile.groupId = file.groupId();
        request.cloudFile.fileName = file.name();
        return area()->openDocument(request);
    }

    static bool opens(const QPointer<KZephTyxSubPage> &document)
    {
        // The wait ends when loading ends or when the page is gone, so a replaced tab gives false
        // without running into the time limit. A page that has stopped loading must still have a
        // nonzero ID to count as opened.
        return waitUntil([&] { return !document || !document->isLoading(); }) && document && document->getID() != 0;
    }

    static bool offers(const LoadingView &view, const char *button)
    {
        return waitUntil([&] { return view.offers(button); });
    }

    /// Opens the file, and answers the address of the page that has replaced its tab.
    QString addressInsteadOf(const cloud::File &file)
    {
        // Non-fatal checks are used from here on, since the fatal ones need a function that
        // returns void. After a failed wait the code still goes on to the return below.
        const QPointer<KZephTyxSubPage> document = open(file);
        EXPECT_TRUE(waitUntil([&] { return !document; })) << qPrintable(file.name());
        EXPECT_FALSE(isCached(file));
        const auto *page = qobject_cast<KZephWebPage *>(area()->currentPage());
        // Only a web page that carries this file's ID gives its address. Another page in front, or
        // a page of another file, gives an empty string, so callers that compare with "" also test
        // that the right page is current.
        return page && page->property("File_ID") == file.id ? page->url() : QString();
    }

    bool toasts(const QString &text) const
    {
        return waitUntil([&] {
            // The toasts are searched again at each poll, so one raised after the call is found
            // too. The text has to match as a whole, and other toasts may be up at the same time.
            const auto shown = desktop.window()->findChildren<KLiteToastWidget *>();
            return std::ranges::count(shown, text, &KLiteToastWidget::defaultText) > 0;
        });
    }

    Desktop desktop;
};

// Runs the same steps on a desktop with the company option, and adds searches for text left on the
// disk and for what dialogs say.
class CompanyOpenChecks : public OpenChecks
{
protected:
    CompanyOpenChecks()
        : OpenChecks(Desktop::Company)
    {
    }

    /// The files of the data folder, but those of the cloud itself, in which `content` lies.
    static QStringList filesHolding(const QByteArray &content)
    {
        QStringList found;
        // The closing slash keeps the exclusion to this one folder: a neighbour called
        // "cloud-copy" would still be searched.
        const QString cloud = test::homePath("cloud") + '/';
        QDirIterator files(test::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // Compares raw bytes, so a copy counts under whatever name it has, and as part of a
            // larger file too. `content` must not be empty, or every file would match.
            if (!path.startsWith(cloud) && test::readFile(path).contains(content))
                found << path;
        }
        return found;
    }

    /// What the dialogs over the window say.
    QString dialogTexts() const
    {
        QStringList said;
        for (const QLabel *label : desktop.window()->findChildren<QLabel *>()) {
            // Dialogs are children of the main window as objects but windows of their own, so
            // their labels have another `window()`. The result is empty if there are no such
            // labels.
            if (label->window() != desktop.window())
                said << label->text();
        }
        return said.join('\n');
    }
};

const QJsonArray kColleague{QJsonObject{{"userId", "2001"}, {"deviceId", "desk"}}};

TEST_F(OpenChecks, ADocumentEditedElsewhereWaitsAtTheNoticeAndOpensAsChosen)
{
    const cloud::File file = sample("Open on my laptop.docx");
    auto document = open(file);
    ASSERT_TRUE(offers(LoadingView(document), "open read only"));
    // The check that nothing was downloaded follows a round trip, so that it isn't made in the
    // very moment the button appears.
    desktop.roundTrip();
    EXPECT_FALSE(isCached(file));
    test::screenshotSkins(desktop.window(), "loading-co-editing-notice");

    LoadingView(document).click("open read only");
    ASSERT_TRUE(opens(document));
    EXPECT_TRUE(document->isReadOnly());
    EXPECT_EQ(document->content(), bytesOf(file));
    EXPECT_TRUE(toasts("This document is open read-only."));

    // Reading was the choice of that one opening: after closing, the same file has to bring the
    // notice again, with editing still on offer.
    document->close();
    document = open(file);
    ASSERT_TRUE(offers(LoadingView(document), "edit on this computer"));
    LoadingView(document).click("edit on this computer");
    ASSERT_TRUE(opens(document));
    EXPECT_FALSE(document->isReadOnly());
    EXPECT_EQ(document->getClouldFileInfo().value("enforceEdit"), "true");
}

TEST_F(OpenChecks, TheNoticeOfABackgroundDocumentWaitsForItsTab)
{
    const auto edited = open(sample("Open on my laptop.docx"));
    // The stalled download keeps this second document loading and its tab in front, so the first
    // document's notice comes up in the background.
    const auto slow = open(desktop.addFile("Slow.docx", "text", {{"download", QJsonObject{{"stallAt", 50}}}}));
    const LoadingView view(slow);
    // The spy sits on the loading window, and the wait below proves that the notice was announced.
    // Without it, the check for a missing button could pass merely because nothing had arrived
    // yet.
    QSignalSpy announced(view.window(), SIGNAL(signalDocInCooperation(int)));
    ASSERT_TRUE(waitUntil([&] { return !announced.isEmpty(); }));
    EXPECT_THAT(view.texts(), Contains("Slow.docx"));
    EXPECT_FALSE(view.offers("open read only"));

    area()->setCurrentSubPage(edited);
    // `view` was made from the slow document, yet its click settles the edited one: the loading
    // view serves whichever tab is current.
    view.click("open read only");
    ASSERT_TRUE(opens(edited));
    EXPECT_TRUE(edited->isReadOnly());
    EXPECT_TRUE(slow->isLoading());
}

TEST_F(OpenChecks, TheNoticeNeverCoversAnotherDocumentWhileACheckIsOpen)
{
    // Holds one check back far longer than the test needs, so the first document still has a check
    // open when the second comes to the front.
    desktop.delay("getShareFolderMultiEditState", 60s);
    open(sample("Open on my laptop.docx"));
    const LoadingView view(open(desktop.addFile("Other.docx", "text")));
    // Two answered status queries are awaited, as two documents were opened; before that, a
    // missing notice would prove nothing.
    ASSERT_TRUE(waitUntil([] { return test::logged("onQueryDocCooperativeStatus,ok:1") >= 2; }));
    EXPECT_THAT(view.texts(), Contains("Other.docx"));
    EXPECT_FALSE(view.offers("open read only"));
}

TEST_F(OpenChecks, SigningOutTakesTheNoticeAway)
{
    ASSERT_TRUE(opens(open(desktop.addFile("Other.docx", "text"))));
    const LoadingView view(open(sample("Open on my laptop.docx")));
    ASSERT_TRUE(offers(view, "open read only"));
    // A null description takes the session away while the notice stands. The same view must then
    // change to the offline message and its Retry button.
    desktop.describe("session", QJsonValue::Null);
    ASSERT_TRUE(offers(view, "Retry"));
    EXPECT_TRUE(view.shows("The account is offline. Please login again"));
}

TEST_F(OpenChecks, AnAnswerBeforeTheLastCheckHasEndedHolds)
{
    const cloud::File file = sample("Open on my laptop.docx");
    // Without the stall the document could finish loading before the delayed check answers, and
    // the late answer would meet no waiting document.
    desktop.describe("files/" + file.id + "/download", QJsonObject{{"stallAt", 50}});
    desktop.delay("getShareFolderMultiEditState", 300ms);
    const auto document = open(file);
    const LoadingView view(document);
    QSignalSpy checked(desktop.proxy().nuboDlgObj(), SIGNAL(cooperationCheckResult(int, bool, bool, bool, bool, bool)));
    ASSERT_TRUE(offers(view, "open read only"));
    view.click("open read only");
    // The click came while the check was still out. Waiting for its result makes sure that the
    // late answer has arrived before the download is let go, so the read-only state below has
    // outlived it.
    ASSERT_TRUE(waitUntil([&] { return !checked.isEmpty(); }));

    // Null lifts the stall set above, and the document can load to its end.
    desktop.describe("files/" + file.id + "/download", QJsonValue::Null);
    ASSERT_TRUE(opens(document));
    EXPECT_TRUE(document->isReadOnly());
}

TEST_F(OpenChecks, TaggedAndDeniedDocumentsOpenOnlineAndDownloadNothing)
{
    test::setCloudSetting("enableFinalFileTag", true);
    test::setCloudSetting("checkFinalFileTagBeforeOpen", true);
    test::setSwitch("isSupportShareAndCooperation", false); // or the tag of the file itself is not asked for
    // Pairs a sample with the start of the query expected after its file ID. The rest of the
    // address is left open by `StartsWith`.
    const std::pair<const char *, const char *> cases[] = {{"Opens online.docx", "?pcEnter=joinonline"},
                                                           {"Marked final.docx", "?pcEnter=documentfinal"},
                                                           {"No downloads.docx", "?from"}};
    for (const auto &[name, query] : cases) {
        // Counted before the first of two openings. From 1 tab the first leads to 2, and the
        // second must stay at 2 because it goes to the page already there.
        const int tabs = area()->subPages()->count();
        const cloud::File file = sample(name);
        EXPECT_THAT(addressInsteadOf(file).toStdString(),
                    testing::StartsWith("https://docs.knubo.example/p/" + file.id.toStdString() + query));
        EXPECT_NE(addressInsteadOf(file), "") << "a second time, to the page that is there";
        EXPECT_EQ(area()->subPages()->count(), tabs + 1) << name;
    }
}

TEST_F(OpenChecks, EditingAnOnlinePageLocallyOpensItsFileForEditing)
{
    test::setCloudSetting("enableOnlineModeTag", true);
    test::setCloudSetting("checkOnlineModeTagBeforeOpen", true); // the tag would lead back as well
    const cloud::File file = sample("Opens online.docx");
    ASSERT_NE(addressInsteadOf(file), "");
    area()->currentPage()->initialSubPage()->execCommand("TP_OpenTYX");

    QPointer<KZephTyxSubPage> document;
    ASSERT_TRUE(waitUntil([&] {
        // While the web page is still current the cast gives null and the wait goes on. It ends
        // once a document page has taken the front and stopped loading.
        document = qobject_cast<KZephTyxSubPage *>(area()->subPages()->currentSubPage());
        return document && !document->isLoading();
    }));
    ASSERT_TRUE(opens(document));
    EXPECT_FALSE(document->isReadOnly());
    EXPECT_EQ(document->content(), bytesOf(file));
}

TEST_F(OpenChecks, EditingLocallyWhatMayNotBeDownloadedIsRefusedInWords)
{
    const cloud::File file = sample("No downloads.docx");
    ASSERT_NE(addressInsteadOf(file), "");
    const int tabs = area()->subPages()->count();
    // Kept to compare with the current page afterwards: a refusal must leave the same online page
    // in front, with no tab added and nothing cached.
    KZephSubPage *online = area()->currentPage()->initialSubPage();
    online->execCommand("TP_OpenTYX");
    EXPECT_TRUE(toasts("You do not have the download permission"));
    test::screenshotSkins(desktop.window()->findChild<KLiteToastWidget *>(), "online-local-edit-refused");
    desktop.roundTrip();
    EXPECT_EQ(area()->subPages()->count(), tabs);
    EXPECT_EQ(area()->subPages()->currentSubPage(), online);
    EXPECT_FALSE(isCached(file));
}

TEST_F(OpenChecks, WithoutInheritingTheTabTheOnlinePageFollowsItsClosing)
{
    test::setSwitch("InheritCloudDocIndex", false);
    test::setSwitch("isSupportShareAndCooperation", false);
    EXPECT_NE(addressInsteadOf(sample("Opens online.docx")), "");
    // Read before the next file is opened, since `lastEvent` looks at the latest event and a
    // further opening may report its own.
    EXPECT_EQ(test::lastEvent("cooperation_file_open").value("reason"), "limit_multiedit");
    EXPECT_NE(addressInsteadOf(sample("No downloads.docx")), "");
}

TEST_F(OpenChecks, WithReadingModeAColleaguesDocumentOpensForReading)
{
    // Both switches are set before the file is opened, and the document must then load in reading
    // mode without a notice to answer.
    test::setSwitch("TyxCloudDocReadingMode", true);
    test::setSwitch("TyxCloudDocReadingMode2", true);
    const auto document = open(desktop.addFile("Plan.docx", "text", {{"coEditors", kColleague}}));
    ASSERT_TRUE(opens(document));
    EXPECT_TRUE(document->isCloudFileOnReadingMode());
}

TEST_F(OpenChecks, ClientCoEditingJoinsTheSessionOrFallsBackToTheDownload)
{
    test::supportModules({"ClientCooperation"});
    const auto joined = open(desktop.addFile("Plan.docx", "together", {{"coEditors", kColleague}}));
    ASSERT_TRUE(opens(joined));
    EXPECT_TRUE(joined->isInCooperation());
    EXPECT_EQ(joined->content(), "together");

    // Set after the first document has joined, so it strikes the second alone. That one must still
    // load, but outside a session.
    desktop.fail("checkCoopFileStatus");
    const auto alone = open(desktop.addFile("Notes.docx", "alone", {{"coEditors", kColleague}}));
    ASSERT_TRUE(opens(alone));
    EXPECT_FALSE(alone->isInCooperation());
}

TEST_F(OpenChecks, WithClientCoEditingTheNoticeComesBackWithItsTab)
{
    test::supportModules({"ClientCooperation"});
    const auto edited = open(sample("Open on my laptop.docx"));
    const LoadingView view(edited);
    ASSERT_TRUE(waitUntil([] { return test::logged("SignalDocInCooperation") > 0; }));
    const QStringList choices = view.buttons();
    // Guards the comparison at the end: two empty lists of buttons would be equal as well and
    // would prove nothing.
    ASSERT_GT(choices.size(), 1);

    open(desktop.addFile("Slow.docx", "text", {{"download", QJsonObject{{"stallAt", 50}}}}));
    area()->setCurrentSubPage(edited);
    // Compared without waiting, so the choices must be back as soon as the tab is current.
    EXPECT_EQ(view.buttons(), choices);
}

TEST_F(OpenChecks, ASharedDocumentGoesOnlineThroughTheCoEditingFlow)
{
    // The start time differs from run to run, so the text compared stops just before its value.
    EXPECT_TRUE(addressInsteadOf(sample("Edited together.xlsx")).contains("?from=knubodlg-open&startTime="));
}

TEST_F(OpenChecks, TheOwnerOpensALowRiskFileUnderReviewAndAppealsABlockedOne)
{
    EXPECT_TRUE(opens(open(sample("Under review, low risk.docx"))));
    EXPECT_EQ(test::lastEvent("doc_open_audit").value("pageview"), "audit_low_open");

    const cloud::File blocked = sample("Blocked by review.docx");
    EXPECT_FALSE(opens(open(blocked)));
    ASSERT_FALSE(test::launches().isEmpty());
    const QString link = test::launches().last().arguments.value(1);
    // Everything after the first question mark is decoded. For "page?QUJD" that is "QUJD", which
    // gives "ABC". `value(1)` above is empty if there is no second argument, and the check then
    // fails without a crash.
    EXPECT_TRUE(QByteArray::fromBase64(link.section('?', 1).toLatin1()).contains("/view/p/" + blocked.id.toLatin1()));
    EXPECT_FALSE(isCached(blocked));
}

TEST_F(CompanyOpenChecks, ANoLandFileOpensThroughSharedMemory)
{
    test::supportModules({"isSupportNoLandDocPrint"});
    const cloud::File file = sample("Stays in the company.docx");
    const auto document = open(file);
    // Has to be in place before `opens` starts waiting, or the signal that hands the file over
    // could pass unseen.
    QSignalSpy handedOver(LoadingView(document).window(), SIGNAL(signalDownFinishedV2(QVariantMap)));
    ASSERT_TRUE(opens(document));
    EXPECT_EQ(document->content(), bytesOf(file));
    // Fatal, because the lines below index the first signal and would read past the end of an
    // empty spy.
    ASSERT_EQ(handedOver.size(), 1);
    EXPECT_NE(handedOver[0][0].toMap().value("shmId").toString(), "");
    EXPECT_EQ(handedOver[0][0].toMap().value("noLandPrintforbid"), true);

    // No copy of it is left on the disk: not in the cache, nor anywhere else of the data folder but the cloud.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(desktop.cache().pathFor(file)).path()));
    EXPECT_THAT(filesHolding(bytesOf(file)), testing::IsEmpty());
    // What the host got is given once, and only for a copy that the cache knows.
    const QString cachePath = handedOver[0][0].toMap().value("docPath").toString();
    EXPECT_EQ(cachePath, desktop.cache().pathFor(file));
    EXPECT_FALSE(desktop.call("openFileToShareMemory", {{"filePath", cachePath}}).succeeded());
    EXPECT_FALSE(desktop.call("openFileToShareMemory", {{"filePath", desktop.cloud().contentPath(file)}}).succeeded());

    // Handing out once applies to one opening: after closing, the file can be opened again with
    // the same content and still leaves no copy.
    document->close();
    const auto again = open(file);
    ASSERT_TRUE(opens(again));
    EXPECT_EQ(again->content(), bytesOf(file));
    EXPECT_THAT(filesHolding(bytesOf(file)), testing::IsEmpty());
}

TEST_F(CompanyOpenChecks, ANoLandFileIsSavedToTheCloudFromMemoryAndNeverToAFile)
{
    const cloud::File file = sample("Stays in the company.docx");
    const auto document = open(file);
    ASSERT_TRUE(opens(document));
    // Even where its copy would lie if it were allowed one, no text lands.
    QDir().mkpath(QFileInfo(desktop.cache().pathFor(file)).path());
    document->view()->editor()->setPlainText("Contract terms\n\nAmended in memory.\n");

    EXPECT_TRUE(document->docSave());
    EXPECT_FALSE(document->isDirty());
    EXPECT_FALSE(desktop.window()->findChild<KLiteContentDlg *>());
    ASSERT_TRUE(waitUntil([&] { return bytesOf(sample(file.name())).contains("Amended in memory"); }));
    desktop.roundTrip();
    EXPECT_THAT(filesHolding("Amended in memory"), testing::IsEmpty());
    // One save makes one version: a file at version 3 is then at 4.
    EXPECT_EQ(sample(file.name()).version(), file.version() + 1);

    // A copy on this device is what it may not have: Save As says so, and asks for no place.
    document->view()->editor()->setPlainText("Contract terms\n\nA copy of my own.\n");
    // Set by the callback if a file dialog turns up. The callback also rejects whatever dialog it
    // gets, so a place being asked for fails the test but doesn't hang it.
    bool askedForAPlace = false;
    test::onNextDialog([&](QDialog *dialog) {
        askedForAPlace = qobject_cast<QFileDialog *>(dialog) != nullptr;
        dialog->reject();
    });
    EXPECT_FALSE(document->docSaveAs());
    EXPECT_FALSE(askedForAPlace);
    auto *refusal = desktop.window()->findChild<KLiteContentDlg *>();
    ASSERT_TRUE(refusal);
    EXPECT_THAT(dialogTexts().toStdString(), testing::HasSubstr("cannot be saved as a file"));
    EXPECT_TRUE(document->isDirty());
    EXPECT_THAT(filesHolding("A copy of my own"), testing::IsEmpty());
    // Removed so that the texts gathered further down come from the next dialog and not from this
    // one.
    delete refusal;

    // What the cloud refuses stays in the document, and the person is told why.
    desktop.describe("files/" + file.id + "/rights/update", false);
    EXPECT_FALSE(document->docSave());
    EXPECT_TRUE(document->isDirty());
    EXPECT_THAT(dialogTexts().toStdString(), testing::HasSubstr("You may not change this file in the cloud"));
    EXPECT_FALSE(bytesOf(sample(file.name())).contains("A copy of my own"));
}

/// Ctrl+S, as the host's File menu takes it.
void pressSave(QWidget *window)
{
    // Both callers run `addMenus` first, which brings the menu that takes this key.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
}

TEST_F(CompanyOpenChecks, ASecondCtrlSWhileTheFirstSaveIsOnItsWayReachesTheCloudToo)
{
    addMenus(desktop.window());
    const cloud::File file = sample("Stays in the company.docx");
    const auto document = open(file);
    ASSERT_TRUE(opens(document));
    // Stretches the first save enough for the second key press to fall inside it.
    desktop.delay("uploadFromShareMemory", 300ms);

    document->view()->editor()->setPlainText("Contract terms\n\nFirst draft.\n");
    // Comes while the first save waits for the cloud's answer, which the delay keeps back.
    QTimer::singleShot(0, document, [&] {
        document->view()->editor()->setPlainText("Contract terms\n\nSecond draft.\n");
        pressSave(desktop.window());
    });
    pressSave(desktop.window());

    EXPECT_TRUE(bytesOf(sample(file.name())).contains("Second draft"));
    // Two versions mean that both drafts arrived: from 3, the first makes 4 and the second 5.
    // Dropping or merging one would give 4.
    EXPECT_EQ(sample(file.name()).version(), file.version() + 2);
    EXPECT_FALSE(document->isDirty());
    EXPECT_EQ(dialogTexts(), "");
    EXPECT_THAT(filesHolding("draft."), testing::IsEmpty());
}

TEST_F(CompanyOpenChecks, CtrlSOnANoLandFileThatMayOnlyBeReadSaysThatItMayOnlyBeRead)
{
    addMenus(desktop.window());
    const cloud::File file = sample("Stays in the company.docx");
    // Withdrawn before opening, so the document is read-only from the start, and the message must
    // be about reading and not about where a save goes.
    desktop.describe("files/" + file.id + "/rights/update", false);
    const auto document = open(file);
    ASSERT_TRUE(opens(document));
    ASSERT_TRUE(document->isReadOnly());

    pressSave(desktop.window());
    EXPECT_THAT(dialogTexts().toStdString(), testing::HasSubstr("You may only read this document"));
    EXPECT_THAT(dialogTexts().toStdString(), testing::Not(testing::HasSubstr("straight to the cloud")));
    EXPECT_EQ(sample(file.name()).version(), file.version());
}

TEST_F(CompanyOpenChecks, AnOversizedNoLandFileLeadsThroughTheApproval)
{
    test::allowLaunches(); // the silent repair comes first
    const cloud::File file = sample("Too large, needs approval.docx");
    // The cast comes before the shift because the result, 2147483648, doesn't fit a 32-bit int.
    EXPECT_GT(file.size(), qint64(2) << 30) << "as large as the page says";
    const auto document = open(file);
    const LoadingView view(document);
    ASSERT_TRUE(offers(view, "Apply to download"));
    EXPECT_TRUE(view.texts().join('\n').contains("larger than 2G")) << view.texts().join('\n').toStdString();
    test::screenshotSkins(desktop.window(), "loading-approval-window");

    view.click("Apply to download");
    // The request window is operated only after its connection has been logged.
    ASSERT_TRUE(waitUntil([] { return test::logged("CONN_INIT") > 0; }));
    desktop.operateWindow("Request download", "Send request", {{"reason", "For the survey"}});
    EXPECT_TRUE(toasts("Your request was sent to Ada Lindqvist"));
    EXPECT_EQ(sample(file.name())["downloadRequests"]["2001"], "For the survey");

    // The same button now answers by the state of the request: still waiting here, and ready for
    // download once the right is granted below.
    view.click("Apply to download");
    EXPECT_TRUE(toasts("Your request is still waiting for an answer"));

    desktop.describe("files/" + file.id + "/rights/download", true);
    view.click("Apply to download");
    EXPECT_TRUE(toasts(LoadingView::translated("The file is ready for download. Please click Retry")));
    // Being granted the right doesn't load the file by itself; Retry starts the same document
    // again.
    view.click("Retry");
    ASSERT_TRUE(opens(document));
    EXPECT_EQ(document->content(), bytesOf(file));
}

} // namespace
