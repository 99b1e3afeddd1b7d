// The document delegate against the real document page and the real sync process.

#include "bounddelegate.h"

#include "e2e/fixture/desktop.h"
#include "shell/startpage.h"

using namespace knubodlg;
using testing::ElementsAre;

TEST(DelegateAndCloud, DownloadLandsInTheChosenFolderOnlyWithTheRight)
{
    // The right to download is withdrawn between two calls on the same document. The first call
    // shows that the path works, so the refusal can only come from the changed right.
    test::Desktop desktop(test::Desktop::NoAddin);
    const cloud::File plan = desktop.addFile("Plan.docx", "The plan", {{"groupId", "300"}, {"ownerId", "2001"}});
    KZephTyxSubPage *document = desktop.openFetched(plan);
    const test::PageCalls calls(document);
    test::BoundDelegate delegate;
    delegate.bind(document);

    const QString copy = test::chooseFolderNext("Target") + "/Plan.docx";
    delegate->download();
    ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(copy); }));
    EXPECT_EQ(test::readFile(copy), "The plan");

    // The first copy has to go, or the final check would find it and fail even though the second
    // download was refused.
    QFile::remove(copy);
    desktop.describe("files/" + plan.id + "/rights", QJsonObject{{"download", false}});
    delegate->download();
    // The refusal arrives asynchronously. Checking for the file before the toast would prove
    // nothing, as an unfinished download leaves no file either.
    ASSERT_TRUE(test::waitUntil([&] { return calls.lastToast() == "You do not have the download permission"; }));
    desktop.roundTrip();
    EXPECT_FALSE(QFile::exists(copy));
}

TEST(DelegateAndCloud, HistoryMoveAndLocationOpenWhatTheyShould)
{
    test::Desktop desktop(test::Desktop::NoAddin);
    // No "groupId" is given, so the file counts as MyCloud below. The move later gives it group
    // 300.
    const cloud::File plan = desktop.addFile("Plan.docx", "Plan", {{"labels", QJsonArray{"Draft", "Q3"}}});
    test::BoundDelegate delegate;
    delegate.bind(desktop.openFetched(plan));
    desktop.roundTrip();
    EXPECT_EQ(delegate->fileSrc(), FileSrcType::MyCloud);
    EXPECT_THAT(delegate->labelTags(), ElementsAre("Draft", "Q3"));
    EXPECT_TRUE(delegate->isStarSupported());

    delegate->showHistory();
    ASSERT_TRUE(test::waitUntil([&] { return desktop.windowTexts("History versions").contains("Plan.docx"); }));
    desktop.operateWindow("History versions", "Close");

    // The same path serves as the choice in the dialog and as the location expected afterwards.
    const QString team = desktop.cloud().displayFolder({{{}, QJsonObject{{"groupId", "300"}}}});
    delegate->moveToFolder();
    desktop.operateWindow("Move to", "Move", {{"folder", team}});
    EXPECT_EQ(desktop.cloud().file(plan.id)->groupId(), "300");
    // The cloud's record is compared at once, but the delegate may hear of its new location later,
    // hence the wait.
    EXPECT_TRUE(test::waitUntil([&] { return delegate->locationInfo().path == team; }));

    delegate->openCloudLocation();
    KZephStartPage *startPage = desktop.window()->startPage();
    EXPECT_TRUE(test::waitUntil([&] { return startPage->isVisible() && startPage->selectedName() == "Plan.docx"; }));
}

TEST(DelegateAndCloud, StarLeadsThroughSignInAndUploadToAStarredFile)
{
    test::Desktop desktop(test::Desktop::NoAddin | test::Desktop::SignedOut);
    KZephOpenRequest request;
    request.filePath = test::writeFile(test::homePath("Documents/Notes.docx"), "Notes");
    KZephTyxSubPage *document = desktop.window()->centralArea()->addDocument(request);
    document->load();
    const test::PageCalls calls(document);
    test::BoundDelegate delegate;
    delegate.bind(document);

    // False here means "not yet": the document is local and nobody is signed in. The star follows
    // once sign-in and upload are through.
    EXPECT_FALSE(delegate->setStar(true));
    desktop.operateWindow("User Login", "Sign in");
    ASSERT_TRUE(test::waitUntil([&] { return calls.lastToast() == "Add Star Tag ok, quick access"; }));
    EXPECT_EQ(delegate->itemValue("starState"), "1");
    // This test adds nothing to the cloud itself, so the first entry is the uploaded document.
    const cloud::File file = desktop.cloud().files().value(0);
    EXPECT_EQ(file.name(), "Notes.docx");
    EXPECT_TRUE(file["starred"].toBool());
}
