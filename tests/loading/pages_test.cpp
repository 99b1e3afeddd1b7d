// The main road, its failures and their repair, against a scripted sync process.

#include "loading/loadingfixture.h"
#include "loading/looks.h"
#include "loading/pagefacts.h"
#include "opening/ringsprogressbar.h"
#include "os/namedmutex.h"
#include "shell/documentview.h"
#include "shell/downloadtask.h"
#include "shell/processhost.h"

using test::Loading;
using Window = KZephWindowLoadingWidgetV2;

namespace {

// The tests read these two events back by name. The finished event carries success and the text
// shown, the loading event the type, result, stage and times of one opening.
constexpr char kFinished[] = "cloud_clientfunctions_homepage_file_finished";
constexpr char kLoaded[] = "cloud_clientfunctions_homepage_file_loading";
constexpr char kRepairing[] = "open file failed, try auto repair, waiting";
/// Long enough for a ring to play the whole of its error sequence, and a frame more.
constexpr std::chrono::milliseconds kRingErrorPlays{(RingsProgressParams{}.errorFrames + 1)
                                                    * RingsProgressParams{}.errorInterval};

// Returns -1 unless exactly one ring is visible, so an expected percent fails both when no ring is
// drawn and when two pages show theirs at once.
int ringPercent(const Loading &loading)
{
    const auto rings = loading.view().visible<KZephRingsProgressBarV2>();
    return rings.size() == 1 ? rings.first()->getProgressPercent() : -1;
}

// The copy holds "Earlier", a text that no download in these tests delivers on purpose, so a
// document's content tells whether the cached copy or the download was opened.
KZephOpenRequest withCachedCopy()
{
    KZephOpenRequest request = Loading::request();
    request.cloudFile.localCachePath = test::writeFile(test::homePath("earlier/Plan.docx"), "Earlier");
    return request;
}

/// Only with automatic roaming is a related local file looked for.
void roam(const Loading &loading)
{
    // Call this before a document is opened, because the related file is asked for while the
    // document opens.
    NuboUserInfo user = test::sampleUser();
    user.roamingMode = kRoamingModeAuto;
    loading.proxy().signIn(user);
}

void picture(const Loading &loading, const QString &name)
{
    test::screenshotSkins(loading.window(), "loading-" + name);
}

TEST(LoadingValues, SpeedAndTransferPercent)
{
    // Speeds are divided by 1024: 500'000 / 1024 is 488.28 and shows as 488. Exactly 1'048'576
    // still counts as 1024 KB, and MB with two decimals starts above that: 3'000'000 / 1'048'576
    // is 2.86.
    EXPECT_EQ(loading::speedText(500'000), "488 KB/S");
    EXPECT_EQ(loading::speedText(1'048'576), "1024 KB/S");
    EXPECT_EQ(loading::speedText(3'000'000), "2.86 MB/S");
    // A total of zero counts as complete, so an empty transfer neither divides by zero nor stays
    // at 0. The arguments are the part done and the total: 50 of 200 gives 25.
    EXPECT_EQ(loading::transferPercent(0, 0), 100);
    EXPECT_EQ(loading::transferPercent(0, 200), 0);
    EXPECT_EQ(loading::transferPercent(50, 200), 25);
}

TEST(LoadingValues, WhereAnotherProcessDrawsTheRingWaitsTwoSecondsBehindThePicture)
{
    KZephRingsProgressBarV2 ring(nullptr);
    // With the flag set the ring takes over at once, even at 0 percent, but -1 means that there is
    // no percent yet and holds it back.
    EXPECT_TRUE(loading::ringTakesOver(ring, true, 0));
    EXPECT_FALSE(loading::ringTakesOver(ring, true, -1));
    test::jump(1900ms);
    EXPECT_FALSE(loading::ringTakesOver(ring, false, 40));
    // The clock now stands at 2100 ms, past the two seconds. The wait alone is not enough: -1 is
    // still refused, and 40 is accepted.
    test::jump(200ms);
    EXPECT_FALSE(loading::ringTakesOver(ring, false, -1));
    EXPECT_TRUE(loading::ringTakesOver(ring, false, 40));
}

TEST(LoadingValues, OnlyASpreadsheetFollowsTheConfiguredStages)
{
    loading::StageRatioMap ratios;
    // An array is valid JSON but not the object that is expected, so parsing reports failure.
    EXPECT_FALSE(loading::parseFirstScreenProgress("[1]", ratios));
    ASSERT_TRUE(loading::parseFirstScreenProgress(
        R"({"ygo": {"firstScreenStageRatio": {"download": [0, 50], "ygo_core_progress": [50, 100]}}, "tyx": {}})",
        ratios));
    // An entry without stages is filled with the default table instead of being left empty.
    EXPECT_EQ(ratios["tyx"], loading::defaultStageTable());
    // The configured stage runs from 50 to 100, so half of it gives 50 + 50 * 50 / 100 = 75.
    // Writer gets 58 for the same input, since the stages under "ygo" do not reach it.
    EXPECT_EQ(loading::openingPercent(ratios, KZephPluginWidget::Spreadsheet, 50), 75);
    EXPECT_EQ(loading::openingPercent(ratios, KZephPluginWidget::Writer, 50), 58);
}

TEST(LoadingValues, AbsurdStagesDoNotOverflow)
{
    loading::StageRatioMap ratios;
    // The width of the download stage, 1 - (-2147483648), is 2147483649 and does not fit a 32-bit
    // int; nor does 100 times the upper bound of the other stage. The results are checked for
    // their sign, because a wrapped product could turn negative.
    ASSERT_TRUE(loading::parseFirstScreenProgress(
        R"({"ygo": {"firstScreenStageRatio": {"download": [-2147483648, 1], "ygo_core_progress": [0, 2147483647]}}})",
        ratios));
    EXPECT_GT(loading::downloadRatio(ratios, KZephPluginWidget::Spreadsheet), 0);
    EXPECT_GT(loading::openingPercent(ratios, KZephPluginWidget::Spreadsheet, 100), 0);
}

TEST(LoadingValues, NamesAndColours)
{
    // Both kinds of slash separate, also when mixed in one path, and a separator at the end does
    // not yield an empty name.
    for (const char *path : {"Plan.docx", "/a/Plan.docx", "My cloud\\a/b\\Plan.docx", "a/Plan.docx\\"})
        EXPECT_EQ(loading::fileNameFromPath(path), "Plan.docx");
    // An opaque colour becomes lower-case hex. One with transparency becomes rgba with its alpha
    // on the scale of 0 to 255, not as a fraction.
    EXPECT_EQ(loading::colorToString(QColor(10, 171, 255)), "#0aabff");
    EXPECT_EQ(loading::colorToString(QColor(1, 2, 3, 128)), "rgba(1, 2, 3, 128)");
}

TEST(LoadingValues, AHiddenButtonTakesItsLastSheetWhenItShows)
{
    QWidget window;
    QPushButton button(&window);
    button.hide();
    window.show();
    // While the button is hidden the sheet is only kept for later, so styleSheet() stays empty,
    // and the second call replaces the first: red must never appear.
    loading::setSheetWhenShown(&button, "QPushButton{color:red}");
    loading::setSheetWhenShown(&button, "QPushButton{color:blue}");
    EXPECT_EQ(button.styleSheet(), "");

    button.show();
    EXPECT_EQ(button.styleSheet(), "QPushButton{color:blue}");
    loading::setSheetWhenShown(&button, "QPushButton{color:green}");
    EXPECT_EQ(button.styleSheet(), "QPushButton{color:green}");

    button.hide();
    // The button already wears green, red is now waiting, and then green is asked for again.
    // Comparing the new sheet with the current one and returning early would leave red waiting,
    // and it would be applied on the next show.
    loading::setSheetWhenShown(&button, "QPushButton{color:red}");
    loading::setSheetWhenShown(&button, "QPushButton{color:green}");
    // With its window hidden, show() on the button does not make it visible yet; it appears when
    // the window is shown. The waiting sheet has to survive that detour.
    window.hide();
    button.show();
    window.show();
    EXPECT_EQ(button.styleSheet(), "QPushButton{color:green}");
}

TEST(LoadingValues, AFileInMemoryIsPrintedOnlyWhenPolicyAndRightsAllow)
{
    test::supportModules({"isSupportNoLandDocPrint"});
    LoadingInfoV2 page;
    // A page without a shared memory id gets no such key at all, which differs from a key that is
    // false.
    EXPECT_FALSE(loading::openMap(page, 1).contains("noLandPrintforbid"));
    page.shmId = "block";
    EXPECT_EQ(loading::openMap(page, 1)["noLandPrintforbid"], true);
    page.bAllowPrint = true;
    EXPECT_EQ(loading::openMap(page, 1)["noLandPrintforbid"], false);
    // A print right of 0 wins over bAllowPrint, which is still true here, so both have to agree
    // before printing is allowed.
    page.downloadAcl = {{"print", 0}};
    EXPECT_EQ(loading::openMap(page, 1)["noLandPrintforbid"], true);
}

TEST(LoadingPages, ShowsNameRingAndSpeedAndHandsTheFileOverOnce)
{
    Loading loading;
    // The name holds markup on purpose, so that a label that interprets it would show "Plan.docx"
    // in bold instead of the name as it is.
    KZephTyxSubPage *plan = loading.open("<b>Plan.docx");
    test::advance(1100ms);
    EXPECT_THAT(loading.view().texts(), testing::IsSupersetOf({"<b>Plan.docx", "Loading", ".."}));
    // Left to detect the format itself, a QLabel takes such a text for rich text, so each label
    // that contains the name must be set to plain text.
    for (const QLabel *label : loading.view().visible<QLabel>())
        EXPECT_TRUE(!label->text().contains("<b>") || label->textFormat() == Qt::PlainText);
    picture(loading, "waiting");

    loading.accept("501");
    loading.progress("501", 40);
    EXPECT_TRUE(loading.view().shows("Loading 488 KB/S"));
    EXPECT_EQ(ringPercent(loading), 40);
    ASSERT_TRUE(loading.view().offers("Cancel"));
    EXPECT_EQ(loading.view().button("Cancel")->styleSheet(), loading::cancelButtonSheet());
    picture(loading, "downloading");

    loading.finish("501", "The plan");
    // This has to be an ASSERT, because the next line reads the first element and an empty list
    // would crash the run.
    ASSERT_EQ(loading.opened().size(), 1);
    EXPECT_EQ(loading.opened()[0]["permission"], "write");
    EXPECT_EQ(plan->content(), "The plan");
    EXPECT_FALSE(loading.view().isShown());
    EXPECT_TRUE(plan->view()->isVisible());

    const test::Fields loaded = test::lastEvent(kLoaded);
    EXPECT_EQ(loaded["type"] + ' ' + loaded["result"] + ' ' + loaded["stage"], "cloud_nocache success finish");
    // The 1100 ms passed before the sync process accepted the task, so they belong to the request
    // time and not to the download time.
    EXPECT_GE(loaded["request_time"].toInt(), 1100);
    EXPECT_GE(loaded["download_time"].toInt(), 400);
    EXPECT_EQ(test::lastEvent(kFinished)["load_chain"], "Init");
    EXPECT_EQ(test::lastEvent("doc_open_tiploadingtime")["isclouddoc"], "1");
}

TEST(LoadingPages, ALateAnswerDownloadsItsOwnDocumentAndLeavesTheOtherOnShow)
{
    Loading loading;
    // Automatic roaming puts a lookup in front of the download, which is why opening the first
    // document starts nothing yet. The sign-in and the switch must both come before it.
    roam(loading);
    test::setSwitch("loadingDocumentCheck", true);
    KZephTyxSubPage *plan = loading.open("Plan.docx", "501");
    EXPECT_EQ(loading.starts("501"), 0);
    // The checker drops the first document for the second, which must not leave it waiting.
    KZephTyxSubPage *notes = loading.open("Notes.docx", "502");
    EXPECT_EQ(loading.starts("501"), 1);

    plan->bringToFront();
    // The last lookup is the one of the second document, and it is answered while the first is in
    // front. The download must start for 502, the document that asked, and not for the one on
    // show.
    loading.proxy().reply(loading.proxy().last("getRelateLocalPath"));
    test::settle();
    EXPECT_EQ(loading.starts("502"), 1);
    loading.accept("501");
    loading.accept("502");
    loading.progress("501", 20);
    // The document in the background finishes and gets its content, while the page in front keeps
    // its own name, its Cancel button and its 20 percent.
    loading.finish("502", "Notes");
    EXPECT_EQ(notes->content(), "Notes");
    EXPECT_TRUE(loading.view().shows("Plan.docx"));
    EXPECT_TRUE(loading.view().offers("Cancel"));
    EXPECT_EQ(ringPercent(loading), 20);

    notes->bringToFront();
    loading.finish("501", "Plan");
    EXPECT_EQ(plan->content(), "Plan");
}

TEST(LoadingPages, ARelatedCacheCopyOpensReadOnlyInPlaceOfTheDownload)
{
    Loading loading;
    roam(loading);
    test::setSwitch("loadingDocumentCheck", true);
    const QString copy = test::writeFile(test::homePath("copy/Plan.docx"), "Copy");
    // The answer is in place before the document opens, so the lookup succeeds at once. The count
    // of 0 starts at the end shows that the copy replaces the download and does not just precede
    // it.
    loading.proxy().answer("getRelateLocalPath", {{"fileType", "cache"}, {"localPath", copy}});
    KZephTyxSubPage *plan = loading.open();
    EXPECT_EQ(plan->content(), "Copy");
    EXPECT_TRUE(plan->isReadOnly());
    EXPECT_EQ(loading.starts("501"), 0);
}

TEST(LoadingPages, TheLoadingEventTellsOfARoamingCopyButNotWhereItLies)
{
    Loading loading;
    roam(loading);
    loading.proxy().answer("getRelateLocalPath",
                           {{"fileType", "roaming"},
                            {"localPath", test::writeFile(test::homePath("copy/Plan.docx"), "Longer copy")},
                            {"cachePath", test::writeFile(Loading::cachePath("501"), "Plan")}});
    loading.open();
    loading.accept("501");
    loading.finish("501");
    const test::Fields loaded = test::lastEvent(kLoaded);
    // The fields are joined in order: "roaming", "1", "cloud" and "11". The size is that of the
    // related copy, whose text "Longer copy" has 11 bytes, and not that of the cached file with
    // its 4 bytes.
    EXPECT_EQ(loaded["filetype"] + loaded["relatestatus"] + loaded["location"] + loaded["localsize"],
              "roaming1cloud11");
    EXPECT_FALSE(loaded.contains("localPath"));
}

TEST(LoadingPages, ALocalFileHasItsOwnPageAndNoFinishedEvent)
{
    Loading loading;
    KZephOpenRequest request;
    request.filePath = test::writeFile(test::homePath("Notes.docx"), "Notes");
    KZephTyxSubPage *notes = loading.window()->centralArea()->openDocument(request);
    // The view is taken from this document and not from the fixture, since a local file shows its
    // page there.
    const test::LoadingView view(notes);
    EXPECT_TRUE(view.shows("Notes.docx") && view.shows("Opening file..."));
    // Sends just the posted layout events, so the picture shows a finished layout. A full settle
    // would already open the file and take the loading page away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    test::screenshot(loading.window(), "loading-local");

    test::settle();
    EXPECT_EQ(notes->content(), "Notes");
    EXPECT_EQ(test::lastEvent(kLoaded)["type"], "local_file");
    EXPECT_TRUE(test::events(kFinished).isEmpty());
}

TEST(LoadingPages, ASpreadsheetSharesItsRingWithTheHost)
{
    Loading loading;
    const int docId = loading.open("Budget.xlsx")->documentID();
    loading.accept("501");
    loading.progress("501", 50);
    // Half of the download moves the ring to 8, since the greater part of its range is left for
    // the host: its 50 percent then moves the same ring on to 58.
    EXPECT_EQ(ringPercent(loading), 8);

    emit Loading::app().processHost()->sendLoadingMessage(docId, 50, "Calculating");
    EXPECT_EQ(ringPercent(loading), 58);
    EXPECT_TRUE(loading.view().shows("Calculating"));
    // Cancel is gone altogether once the host reports, and not merely disabled, hence the check
    // for a null button.
    EXPECT_FALSE(loading.view().button("Cancel"));
}

TEST(LoadingPages, ClosingTheTabCallsTheDownloadOff)
{
    Loading loading;
    KZephTyxSubPage *plan = loading.open();
    loading.accept("501");
    // Closing sends one cancelTask. The finish that follows plays a report that comes too late,
    // and it must not open a document whose tab is gone.
    plan->close();
    loading.finish("501");
    EXPECT_EQ(loading.proxy().count("cancelTask"), 1);
    EXPECT_TRUE(loading.opened().isEmpty());
}

TEST(LoadingPages, TheDotsMoveAgainWhenTheirPageComesBack)
{
    Loading loading;
    KZephTyxSubPage *plan = loading.open();
    loading.open("Budget.xlsx", "502");
    plan->bringToFront();
    // Looks at the page of this document alone, so dots that move on the page of the other one
    // cannot satisfy the check.
    const test::LoadingView view(plan);
    test::advance(600ms);
    EXPECT_TRUE(view.shows("."));
}

TEST(LoadingPages, ADriveFileLearnsItsIdOrOpensFromDisk)
{
    // The drive mode and the named mutex are set before the fixture is built, and the mutex stays
    // locked until the test ends because it is declared before the fixture and outlives it.
    test::setDriveMode(true);
    os::NamedMutex drive("__#_SUPPORT_NUBODESK_TYXDRIVE_MUTEX_KEY_#__");
    ASSERT_TRUE(drive.tryLock());
    Loading loading;
    NuboUserInfo user = test::sampleUser();
    user.driveFolders = QStringList{test::homePath("drive")};
    loading.proxy().signIn(user);
    auto *page = qobject_cast<KZephTyxPage *>(loading.open()->page());

    // Writes a file into the drive folder, scripts the answer to the id lookup, and emits the
    // page's signal by hand. The answer must be set before the signal, and settle() lets the
    // lookup and what follows from it run to their end.
    const auto add = [&](const QString &name, const QString &fileId) {
        KZephOpenRequest request;
        request.filePath = test::writeFile(test::homePath("drive/" + name), "On disk");
        loading.proxy().answer("getFileInfoByFilePath", {{"fileid", fileId}, {"filename", name}});
        KZephTyxSubPage *document = page->addDocument(request);
        emit page->sigAddLoadingPage(document->documentID(), name, request.filePath, {}, true, {}, false, 3, {}, false,
                                     false, false, {}, false, 0, {}, {});
        test::settle();
        return document;
    };
    // With an id from the lookup the document takes it over and is downloaded. With an empty one
    // there is nothing to download, and the file opens with what lies on the disk.
    EXPECT_EQ(add("Known.docx", "777")->getClouldFileInfo()["fileId"], "777");
    EXPECT_EQ(loading.starts("777"), 1);
    EXPECT_EQ(add("New.docx", "")->content(), "On disk");
}

TEST(LoadingErrors, TheCachedVersionCallsARetryOff)
{
    Loading loading;
    loading.open(withCachedCopy());
    loading.refuse("501", {{"error_code", "6"}, {"error_strcode", "AccountUpgrading"}, {"error_description", "Wait"}});
    // The retry starts a second download that is still running when the cached version is chosen.
    // It has to be cancelled, and its late finish must not open the document a second time.
    loading.view().click("Retry");
    loading.accept("501");
    loading.view().click("view local cached version");
    loading.finish("501");
    EXPECT_EQ(loading.opened().size(), 1);
    EXPECT_EQ(loading.proxy().count("cancelTask"), 1);
}

TEST(LoadingErrors, APageThatIsClosedDuringItsSilentRepairHasFailed)
{
    Loading loading(Loading::SilentRepair);
    KZephTyxSubPage *plan = loading.open();
    loading.refuse("501", {{"error_code", "6"}});
    ASSERT_TRUE(loading.view().shows(kRepairing));
    // The repair is still running, so no error has been shown to the user yet. Closing at this
    // point must still record the opening as failed and not leave it without a result.
    plan->close();
    EXPECT_EQ(test::lastEvent(kFinished)["success"], "0");
}

TEST(LoadingErrors, AFailureInTheBackgroundWaitsOnItsOwnPageAndEndsAsAFailure)
{
    Loading loading;
    KZephTyxSubPage *plan = loading.open("Plan.docx", "501");
    loading.accept("501");
    loading.progress("501", 30);
    // With the second document in front, the failure of the first must not disturb what is on
    // show. It waits on its own page until that page is brought forward.
    loading.open("Notes.docx", "502");
    loading.report("501", {{"", "-1"}, {"_cachePath", "/nowhere/Plan.docx"}});
    EXPECT_TRUE(loading.view().shows("Loading"));

    plan->bringToFront();
    EXPECT_TRUE(loading.view().shows("Open failed. The file does not exist"));
    EXPECT_TRUE(loading.view().offers("Retry"));
    // The failure is recorded with the very text that the page showed, although it arrived while
    // the page was in the background.
    plan->close();
    EXPECT_EQ(test::lastEvent(kFinished)["success"], "0");
    EXPECT_EQ(test::lastEvent(kFinished)["ui_description"], "Open failed. The file does not exist");
}

// A copy that a full disk emptied or cut short is no document: it opens only at the size that the sync process gave,
// however large that is.
TEST(LoadingErrors, ADownloadOpensOnlyWhenItIsWhole)
{
    // 3 * 2^30 is 3'221'225'472, beyond the 2'147'483'647 of a signed 32-bit int, so a size that
    // is narrowed on its way no longer matches. The cast comes before the shift because 3 << 30
    // would overflow int itself.
    constexpr qint64 kLarge = qint64(3) << 30;
    const struct
    {
        QString announced;
        QByteArray content;
        bool opens;
        // Sparse files give the large cases their size without content in memory. One announced
        // byte too many or one written byte too few is enough to refuse the file.
        qint64 sparseBytes = 0; ///< in place of the content
    } cases[] = {{"4", "Plan", true},
                 {{}, "Plan", true},
                 {"513", "", false},
                 {"513", "Plan", false},
                 {QString::number(kLarge), {}, true, kLarge},
                 {QString::number(kLarge + 1), {}, false, kLarge},
                 {QString::number(kLarge), {}, false, kLarge - 1}};
    Loading loading;
    int fileId = 501;
    for (const auto &[announced, content, opens, sparseBytes] : cases) {
        // A new id and name in each round keep the cache file and the count of starts of one case
        // apart from those of the next.
        const QString id = QString::number(fileId++);
        const qsizetype opened = loading.opened().size();
        KZephTyxSubPage *plan = loading.open("Plan" + id + ".docx", id);
        // A null string means that no size is sent at all, and then "Plan" opens without a
        // comparison. A size of 513 refuses both the empty file and the one of 4 bytes.
        loading.accept(id, announced.isNull() ? test::Values{} : test::Values{{"size", announced}});
        if (sparseBytes > 0)
            loading.report(id, {{"", "-1"},
                                {"_error_code", "0"},
                                {"_cachePath", test::writeSparseFile(Loading::cachePath(id), sparseBytes)}});
        else
            loading.finish(id, content);

        // Counts the growth in this round, because the fixture and its list of opened documents
        // are shared by all cases.
        EXPECT_EQ(loading.opened().size() - opened, opens ? 1 : 0) << qPrintable(announced);
        if (opens)
            continue;
        EXPECT_TRUE(loading.view().shows("Download Failed"));
        EXPECT_TRUE(loading.view().offers("Retry"));
        plan->close();
        EXPECT_EQ(test::lastEvent(kFinished)["success"], "0");
    }
}

TEST(LoadingErrors, TheCachedVersionMayEndItsPageInsideTheRequest)
{
    Loading loading(Loading::ErrorPageButtons);
    KZephTyxSubPage *plan = loading.open(withCachedCopy());
    loading.refuse("501", {{"error_code", "6"}});
    test::advance(2s);
    EXPECT_THAT(loading.view().buttons(),
                testing::IsSupersetOf({"Retry", "net diagnostic", "open online", "view local cached version"}));
    EXPECT_EQ(loading.view().button("Retry")->styleSheet(), loading::retryButtonSheet());
    EXPECT_EQ(loading.view().button("open online")->styleSheet(), loading::cancelButtonSheet());
    // The buttons of an error are made when it first comes, and still stand in their order, top to bottom.
    const auto top = [&](const char *text) {
        return loading.view().button(text)->mapTo(loading.view().window(), QPoint()).y();
    };
    EXPECT_LT(top("Retry"), top("net diagnostic"));
    EXPECT_LT(top("net diagnostic"), top("open online"));
    EXPECT_LT(top("open online"), top("view local cached version"));
    picture(loading, "failed");

    // Both objects live in one thread, so load() runs inside the emit of the window. The click
    // therefore may end its page before the handler returns, and what comes after the emit cannot
    // count on that page.
    QObject::connect(loading.loadingWindow(), &Window::signalDownFinishedV2, plan, &KZephTyxSubPage::load);
    loading.view().click("view local cached version");
    EXPECT_EQ(plan->content(), "Earlier");
    EXPECT_TRUE(plan->isReadOnly());
    EXPECT_EQ(test::lastEvent("doc_open_localcachebutton")["action"], "click");
}

TEST(LoadingErrors, SigningOutDropsEvenARecordThatIsOnItsWay)
{
    Loading loading(Loading::SilentRepair);
    loading.open();
    loading.accept("501");
    loading.progress("501", 40);
    // The reply is held back, and the clock is moved on so that a query for progress is really
    // waiting; otherwise last() would have nothing fitting to answer.
    loading.proxy().hold("getAllDowningFileProgress");
    test::advance(450ms);
    // A whole file lies in the cache, so nothing but the sign-out stands in the way of opening it.
    test::writeFile(Loading::cachePath("501"), "Plan");
    loading.proxy().reply(loading.proxy().last("getAllDowningFileProgress"), {{"task501", "-1"}});
    // Queued after the reply, the sign-out runs from the event loop and so falls between the
    // sending of the record and its use.
    QMetaObject::invokeMethod(
        &loading.proxy(), [&] { loading.proxy().signOut(); }, Qt::QueuedConnection);
    test::advance(1s);
    EXPECT_TRUE(loading.view().shows("The account is offline. Please login again"));
    EXPECT_TRUE(loading.opened().isEmpty());
}

TEST(LoadingErrors, ASilentRepairTimesOutIntoOneRetryOfTheDocumentThatFailed)
{
    Loading loading(Loading::SilentRepair);
    KZephTyxSubPage *plan = loading.open(withCachedCopy());
    loading.open("Notes.docx", "502");
    // The second document is in front, so the repair of the first starts in the background. Its
    // text appears once its page comes forward, and without buttons, since the user has nothing to
    // decide.
    loading.refuse("501", {{"error_code", "6"}});
    EXPECT_FALSE(loading.view().shows(kRepairing));
    plan->bringToFront();
    EXPECT_TRUE(loading.view().shows(kRepairing));
    EXPECT_TRUE(loading.view().buttons().isEmpty());
    picture(loading, "silent-repair");

    // No result of the repair is ever sent; the jump of 61 s lets it time out, which counts as
    // finished and leads to one retry of 501 alone.
    test::jump(61s);
    test::settle();
    EXPECT_TRUE(loading.view().shows("repair finished, try reopen file"));
    EXPECT_EQ(loading.starts("501"), 2);
    EXPECT_EQ(loading.starts("502"), 1);
    // The second refusal offers Retry instead of another repair, which the single launch event
    // confirms. Without this limit a lasting error would go round in circles.
    loading.refuse("501", {{"error_code", "6"}});
    EXPECT_TRUE(loading.view().offers("Retry"));
    EXPECT_EQ(test::events("cloud_feedback_diagnostic_autoslientrepair_launch").size(), 1);
    EXPECT_EQ(test::lastEvent("cloud_feedback_diagnostic_autoslientrepair_result")["source"], "timeout");
}

TEST(LoadingErrors, AManualDiagnosisBringsItsDocumentForwardAndRetriesIt)
{
    Loading loading(Loading::ErrorPageButtons);
    loading.open("Plan.docx", "501");
    loading.refuse("501", {{"error_code", "6"}});
    loading.view().click("net diagnostic");
    loading.open("Notes.docx", "502");

    ASSERT_EQ(test::launches().size(), 1);
    // The launched tool is given a random code on its command line, and the part after the first
    // '=' is that code. An answer is matched to its document by it, so a foreign code goes first
    // and the right one second.
    const QString random = test::launches()[0].arguments.filter("/randomCode=").value(0).section('=', 1);
    for (const QString &code : {QString("OTHER"), random}) {
        kacctoutsdk::NotifyRegistry::post("notifyDiagnostictoolsResult", "getDiagnostictoolsResult",
                                          {{"randomCode", code}, {"userAccepted", "ok"}});
    }
    // Polls for the second start instead of expecting it at once. The other document was in front
    // until then, so the next check shows that the retry also brought its own forward.
    ASSERT_TRUE(test::waitUntil([&] { return loading.starts("501") == 2; }));
    EXPECT_TRUE(loading.view().shows("Plan.docx"));
}

TEST(LoadingErrors, EveryDownloadOfALostSyncProcessStartsAgain)
{
    Loading loading;
    for (const char *fileId : {"501", "502"}) {
        loading.open(QString("Plan %1.docx").arg(fileId), fileId);
        loading.accept(fileId);
    }
    loading.proxy().stopNuboProcess();
    test::advance(2s);
    // button() finds the button while offers() does not: it stands on the page but cannot be used
    // during the repair.
    ASSERT_TRUE(loading.view().button("Repairing"));
    EXPECT_FALSE(loading.view().offers("Repairing"));
    // Two downloads were lost, yet the process is started once; afterwards each download begins
    // anew.
    EXPECT_EQ(loading.proxy().startCount(), 1);
    picture(loading, "repairing");

    loading.proxy().finishStart();
    test::settle();
    EXPECT_EQ(loading.starts("501"), 2);
    EXPECT_EQ(loading.starts("502"), 2);
}

// The host hears that an open failed once its page waits for the user: on show, with the ring at the end of its
// error, and not while the page waits for the sync process to start again or for its passes to end.
TEST(LoadingErrors, TellsTheHostOnlyOnceThePageWaitsForTheUser)
{
    Loading loading;
    KZephTyxSubPage *plan = loading.open("Plan.docx", "501");
    QSignalSpy failed(loading.loadingWindow(), &Window::signalLoadingFailed);
    QSignalSpy toldByThePage(plan, &KZephTyxSubPage::loadingFailed);
    bool ringAtRest = false;
    // The state of the ring is taken inside the signal, because looking after the advance would
    // also find a ring at rest if the signal had come too early.
    QObject::connect(loading.loadingWindow(), &Window::signalLoadingFailed, [&] {
        const auto rings = loading.view().visible<KZephRingsProgressBarV2>();
        ringAtRest = rings.size() == 1 && !rings.first()->isErrorAnimationRunning();
    });
    loading.accept("501");
    loading.open("Notes.docx", "502");
    loading.fail("501", "-1", "No network");
    // The time for the whole error sequence passes while the page is in the background. It must
    // pass again after the page comes forward before the host is told.
    test::advance(kRingErrorPlays);
    EXPECT_EQ(failed.size(), 0) << "its page is not on show";
    plan->bringToFront();
    test::advance(kRingErrorPlays);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toInt(), plan->documentID());
    EXPECT_TRUE(ringAtRest);
    EXPECT_EQ(toldByThePage.size(), 1);

    // The sync process goes while the document downloads again: its page is repairing, and then tries again.
    loading.view().click("Retry");
    loading.accept("501");
    loading.proxy().stopNuboProcess();
    test::advance(2s);
    ASSERT_TRUE(loading.view().button("Repairing"));
    loading.proxy().finishStart();
    test::settle();
    EXPECT_EQ(loading.starts("501"), 3);
    // The loss of the process and the new start did not add a signal, because the page went on by
    // itself. The failure after it is a new one that waits for the user, and it is told again.
    EXPECT_EQ(failed.size(), 1);
    loading.accept("501");
    loading.fail("501", "-1", "No network");
    test::advance(kRingErrorPlays);
    EXPECT_EQ(failed.size(), 2);
}

TEST(LoadingChecks, AFileUnderReviewOpensOnlyForItsCreatorAtLowRisk)
{
    test::setSwitch("enableAutoOpenAppealPage", false);
    Loading loading;
    // The feature list is scripted and released before the first document opens, so the creator
    // can be asked for when the refusals arrive.
    loading.proxy().answerList("getNuboFeatureSupports", {"hux_get_file_creator"});
    loading.proxy().release("getNuboFeatureSupports");

    struct Case
    {
        QString creator; ///< Empty for a call that fails.
        QString level;
        bool downloadsAgain;
    };
    int fileId = 500;
    // Being the creator is not enough: at level "2" the same creator is turned away. Another
    // creator is refused even at level "0", and so is a document whose creator cannot be learned,
    // so a failed call counts against opening.
    for (const Case &c : {Case{"1001", "1", true}, {"1001", "2", false}, {"7", "0", false}, {"", "0", false}}) {
        SCOPED_TRACE(qPrintable(c.creator + '/' + c.level));
        if (c.creator.isEmpty())
            loading.proxy().refuse("getCloudFileCreator");
        else
            loading.proxy().answer("getCloudFileCreator", {{"id", c.creator}});
        loading.proxy().answer("getCloudFileHUxenAppealStatus", {{"level", c.level}});
        const QString id = QString::number(++fileId);
        loading.open(id + ".docx", id);
        loading.refuse(id, {{"error_code", "12"}});
        EXPECT_EQ(loading.starts(id), c.downloadsAgain ? 2 : 1);
        EXPECT_EQ(loading.view().offers("appeal"), !c.downloadsAgain);
    }
    // The three cases that were not downloaded again each leave one event; the one that was leaves
    // none.
    EXPECT_EQ(test::events("doc_open_examine").size(), 3);
}

TEST(LoadingChecks, AFailedEditPolicyStillDownloadsButNotInCacheMode)
{
    Loading loading;
    NuboUserInfo user = test::sampleUser();
    user.companyId = "70";
    loading.proxy().signIn(user);
    // Reads the last item of the most recent download request, so it has to be called before
    // another document is opened.
    const auto cacheMode = [&] { return loading.proxy().last("startFileDownTask").list.last(); };

    loading.proxy().answer("getFileLocalEditCheck", {{"response", R"({"allow": true, "mode": "CACHE"})"}});
    loading.open("Report.DOCX", "501");
    EXPECT_EQ(cacheMode(), "true");
    // The policy call now fails. The download must start all the same, and the cache mode of the
    // document before must not carry over.
    loading.proxy().fail("getFileLocalEditCheck");
    loading.open("Plan.docx", "502");
    EXPECT_EQ(loading.starts("502"), 1);
    EXPECT_EQ(cacheMode(), "false");
}

TEST(LoadingChecks, ALateGrantOfClientCoEditingOpensNothingTwice)
{
    Loading loading;
    const int docId = loading.open()->documentID();
    QSignalSpy entered(loading.loadingWindow(), &Window::signalOpenDocInCooperation);
    // The slots are called by name, and the ASSERT catches a name or signature that no longer
    // fits. The grant arrives when the document already takes the way of a download, so it must
    // not enter co-editing as well.
    for (const char *slot : {"onCooperationProxyCheckResult", "onCheckCoopFileStatusResult"})
        ASSERT_TRUE(QMetaObject::invokeMethod(loading.loadingWindow(), slot, Q_ARG(int, docId), Q_ARG(bool, true)));
    loading.accept("501");
    loading.finish("501");
    EXPECT_TRUE(entered.isEmpty());
    EXPECT_EQ(loading.opened().size(), 1);
}

TEST(LightWindow, ShowsItsFourStylesAndTellsItsOwnerOfClicks)
{
    Loading loading;
    const NuboDlgAddin &addin = NuboDlgAddin::instance();
    EXPECT_FALSE(addin.createLoadingWidgetNew(nullptr, "Plan", "docx", {}));
    // The widget has a parent and an owner here. It is declared after the fixture and so destroyed
    // first, which removes it from its parent before the window goes and prevents a second delete.
    const std::unique_ptr<QWidget> widget(addin.createLoadingWidgetNew(
        loading.window(), "Plan", "docx", {{"filePath", "/a/Plan.docx"}, {"cooperationStatusFromDb", true}}));
    auto *window = qobject_cast<Window *>(widget.get());
    ASSERT_TRUE(window);
    window->resize(800, 640);
    window->show();
    const test::LoadingView view(window);
    QSignalSpy cancels(window, &Window::signalCancelLoading);
    QSignalSpy retries(window, &Window::signalRetryLoading);

    const char *texts[] = {"loading", "dll loading is abnormal, it is recommended to reinstall tyx", "network error",
                           "page error"};
    // Style 0 is the loading state and offers Cancel; the others are errors and offer Retry. The
    // local version is on offer from style 2 on, so not when the library failed to load.
    for (int style = 0; style < 4; ++style) {
        window->onUpdateLoadingStyle(style);
        test::advance(600ms);
        EXPECT_TRUE(view.shows("Plan.docx") && view.shows(texts[style])) << style;
        EXPECT_TRUE(view.offers(style == 0 ? "Cancel" : "Retry"));
        EXPECT_EQ(view.offers("View local version"), style >= 2);
        test::screenshotSkins(window, QString("loading-light-%1").arg(style));
    }
    // Retry comes first because it turns the page back to loading, and only there is Cancel on
    // offer for the next click.
    view.click("Retry");
    EXPECT_TRUE(view.shows("loading"));
    view.click("Cancel");
    EXPECT_EQ(retries.size(), 1);
    EXPECT_EQ(cancels.size(), 1);
}

TEST(LoadingPages, AHostDownloadTaskThatNoPageHoldsIsReleasedWhenItEnds)
{
    Loading loading;
    loading.open();
    loading.accept("501");
    loading.progress("501", 40);
    const QStringList before = loading.view().texts();

    // QPointer turns null when its object is deleted, which makes the release of a task visible.
    QPointer progress = new KDownloadTask;
    QPointer finished = new KDownloadTask;
    QPointer failed = new KDownloadTask;
    Window *window = loading.loadingWindow();
    QObject::connect(progress, SIGNAL(progressChanged(TASKID, qlonglong, qlonglong)), window,
                     SLOT(onUpdateDownloadProgress(TASKID, qlonglong, qlonglong)));
    QObject::connect(finished, SIGNAL(finished(TASKID, QString)), window, SLOT(onDownloadFinish(TASKID, QString)));
    QObject::connect(failed, SIGNAL(failed(TASKID, KDownloadErrorInfo)), window,
                     SLOT(onDownloadError(TASKID, KDownloadErrorInfo)));
    // No page holds these tasks. Neither 90 of 100 nor a finish with the cache path of 501 may
    // change the page on show.
    emit progress->progressChanged(1, 100, 90);
    emit finished->finished(2, Loading::cachePath("501"));
    emit failed->failed(3, {1, "lost"});
    test::settle();

    EXPECT_FALSE(finished);
    EXPECT_FALSE(failed);
    // A task that only reports progress has not ended and is left alone, so the test deletes it
    // itself.
    ASSERT_TRUE(progress);
    EXPECT_EQ(loading.view().texts(), before);
    delete progress;
}

} // namespace
