// The Home tab's list of cloud documents, as it follows the sync process and its cloud.

#include "e2e/fixture/desktop.h"
#include "messages/synclink.h"
#include "shell/startpage.h"
#include "support/looks.h"
#include "widgets/jsonhelper.h"

#include <QJsonDocument>

using test::Desktop;
using test::visibleTexts;
using test::waitUntil;

namespace {

bool listsFile(const KZephStartPage *page, const QString &name)
{
    const QList<KZephStartPage::Entry> entries = page->cloudEntries();
    return std::ranges::find(entries, name, &KZephStartPage::Entry::name) != entries.cend();
}

/// Round trips to the sync process after which what a write sets off, its change event and Home's listing, has come
/// if it ever does.
constexpr int kSettlingRoundTrips = 10;

void settleTheLink(Desktop &desktop)
{
    for (int round = 0; round < kSettlingRoundTrips; ++round)
        desktop.roundTrip();
}

/// The events of the sync process that tell Home that the cloud changed.
qsizetype changeEvents(const QSignalSpy &events)
{
    return std::ranges::count_if(
        events, [](const QList<QVariant> &event) { return event.value(0).toString() == synclink::kCloudChangedEvent; });
}

} // namespace

TEST(Home, AnEmptyListSaysWhyAndWhatToDo)
{
    using Outage = Desktop::Outage;
    Desktop desktop;
    const KZephStartPage *page = desktop.window()->startPage();
    desktop.addFile("Plan.docx");
    ASSERT_TRUE(waitUntil([&] { return listsFile(page, "Plan.docx"); }));
    const QString description = desktop.cloud().description().path();

    const struct
    {
        const char *why;
        Outage outage;
        QString says;
    } cases[] = {
        {"stopped", Outage::SyncStopped,
         "The sync process is not running, so the cloud documents cannot be listed. Start it from the Cloud menu."},
        {"signed out", Outage::SignedOut, "Nobody is signed in. Sign in to see the cloud documents."},
        {"unreadable", Outage::Unreadable,
         "The sync data file " + description + " cannot be read. Repair or remove it, then try again."},
    };
    for (const auto &[why, outage, says] : cases) {
        SCOPED_TRACE(why);
        desktop.cause(outage);
        EXPECT_TRUE(waitUntil([&] { return visibleTexts(page).contains(says); }))
            << qPrintable(visibleTexts(page).join('|'));
        // The longest of the texts, in the smallest window that the tour is done in.
        desktop.window()->resize(640, 400);
        test::settle();
        test::screenshotSkins(desktop.window(), QString("home-empty-%1").arg(why).replace(' ', '-'));
        desktop.window()->resize(1180, 760);
        desktop.mend(outage);
        EXPECT_TRUE(waitUntil([&] { return listsFile(page, "Plan.docx"); }));
        EXPECT_FALSE(visibleTexts(page).contains(says));
    }
}

TEST(Home, TheShownListFollowsTheCloud)
{
    Desktop desktop;
    const KZephStartPage *page = desktop.window()->startPage();
    ASSERT_TRUE(page->isVisible());
    desktop.addFile("Plan.docx");
    EXPECT_TRUE(waitUntil([&] { return listsFile(page, "Plan.docx"); }));

    desktop.cloud().description().setValue("files", QJsonObject());
    EXPECT_TRUE(waitUntil([&] { return page->cloudEntries().isEmpty(); }));
    EXPECT_TRUE(visibleTexts(page).contains("No documents here"));
}

// Home lists the whole cloud again at each change that it hears of. One write is one change, and a write that leaves
// what Home shows as it was is none: a watch that stopped reading its records, or told of each write more than once,
// would have Home list it again and again.
TEST(Home, EachWriteThatChangesWhatItShowsIsHeardOnceAndAnyOtherNotAtAll)
{
    Desktop desktop;
    const KZephStartPage *page = desktop.window()->startPage();
    ASSERT_TRUE(page->isVisible());
    QSignalSpy events(&desktop.proxy(), &KCloudSvrProxy::eventReceived);
    const auto changes = [&] { return changeEvents(events); };
    const cloud::JsonStore &description = desktop.cloud().description();

    // Until Home has been given a first listing, any change is one: a start on a busy machine may write before that.
    desktop.addFile("Plan.docx");
    ASSERT_TRUE(waitUntil([&] { return listsFile(page, "Plan.docx"); }));
    settleTheLink(desktop);
    const auto listed = changes();

    ASSERT_TRUE(description.setValue("delays/renameFile", 1));
    settleTheLink(desktop);
    EXPECT_EQ(changes(), listed) << "a write that nobody sees on Home";

    ASSERT_TRUE(description.setValue("files", QJsonObject()));
    ASSERT_TRUE(waitUntil([&] { return page->cloudEntries().isEmpty(); }));
    settleTheLink(desktop);
    EXPECT_EQ(changes(), listed + 1) << "a write that takes every file away";
}

// Most writes change one file, and then only that one is looked at: Home hears of it when it shows the file as it was
// or shows it now, and changed what it shows of it.
TEST(Home, AWriteOfOneFileIsHeardOnceWhenHomeShowsThatFile)
{
    Desktop desktop;
    const KZephStartPage *page = desktop.window()->startPage();
    ASSERT_TRUE(page->isVisible());
    QSignalSpy events(&desktop.proxy(), &KCloudSvrProxy::eventReceived);
    const auto changes = [&] { return changeEvents(events); };
    // A shared space of another account: the signed-in one sees only what it owns there.
    desktop.describe("groups/700", QJsonObject{{"name", "Crowd"}, {"type", "special"}, {"ownerId", "9001"}});
    const cloud::File shown = desktop.addFile("Plan.docx");
    const cloud::File unseen = desktop.addFile("Minutes.docx", "text", {{"groupId", "700"}, {"ownerId", "9001"}});
    ASSERT_TRUE(waitUntil([&] { return listsFile(page, "Plan.docx"); }));
    settleTheLink(desktop);

    const auto lists = [&](const QString &name, bool listed = true) {
        return [=] { return listsFile(page, name) == listed; };
    };
    const struct
    {
        const char *write;
        const cloud::File &file;
        QJsonObject patch;
        int heard;
        std::function<bool()> shows; ///< once heard
    } cases[] = {
        {"a shown file renamed", shown, {{"name", "Budget.docx"}}, 1, lists("Budget.docx")},
        {"what Home does not show of a shown file", shown, {{"modifier", "Somebody Else"}}, 0, {}},
        {"a file that Home does not show", unseen, {{"size", 5}}, 0, {}},
        {"a file that Home shows from now on",
         unseen,
         {{"ownerId", desktop.proxy().currentUser().userId}},
         1,
         lists("Minutes.docx")},
        {"a shown file that Home shows no more",
         shown,
         {{"ownerId", "9001"}, {"groupId", "700"}},
         1,
         lists("Budget.docx", false)},
    };
    for (const auto &[write, file, patch, heard, shows] : cases) {
        SCOPED_TRACE(write);
        const auto before = changes();
        ASSERT_TRUE(desktop.cloud().updateFile(file.id, patch));
        if (shows) {
            EXPECT_TRUE(waitUntil(shows));
        }
        settleTheLink(desktop);
        EXPECT_EQ(changes(), before + heard);
    }
}

// A document opened over Home hides it: a write made while the document opens reaches Home as the one summary that
// changed, without a listing of the whole cloud that would hold the opening up.
TEST(Home, AWriteMadeWhileADocumentOpensIsTakenInWithoutAListing)
{
    Desktop desktop;
    KZephStartPage *page = desktop.window()->startPage();
    const cloud::File listed = desktop.addFile("Plan.docx");
    const cloud::File opened = desktop.addFile("Notes.docx");
    ASSERT_TRUE(waitUntil([&] { return listsFile(page, "Plan.docx") && listsFile(page, "Notes.docx"); }));
    settleTheLink(desktop);
    QSignalSpy listings(page, &KZephStartPage::cloudEntriesListed);

    KZephTyxSubPage *document = desktop.open(opened);
    ASSERT_TRUE(desktop.cloud().updateFile(listed.id, {{"name", "Budget.docx"}}));
    ASSERT_TRUE(waitUntil([&] { return !document->isLoading(); }));
    EXPECT_TRUE(waitUntil([&] { return listsFile(page, "Budget.docx"); })) << "behind the document";
    settleTheLink(desktop);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(listings.count(), 0);

    document->close();
    EXPECT_TRUE(waitUntil([&] { return listings.count() == 1; })) << "listed again once in view";
    EXPECT_TRUE(listsFile(page, "Budget.docx"));
    EXPECT_FALSE(listsFile(page, "Plan.docx"));
}

// A write of a document that Home lists reaches it as that document's summary alone, as a listing would give it now,
// and Home takes it in without a listing; a write that adds a document has Home list the whole cloud.
TEST(Home, AWriteOfAListedDocumentSendsItsSummaryAlone)
{
    Desktop desktop;
    const KZephStartPage *page = desktop.window()->startPage();
    const cloud::File plan = desktop.addFile("Plan.docx");
    desktop.addFile("Notes.docx");
    ASSERT_TRUE(waitUntil([&] { return listsFile(page, "Plan.docx") && listsFile(page, "Notes.docx"); }));
    settleTheLink(desktop);
    qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
    QSignalSpy events(&desktop.proxy(), &KCloudSvrProxy::eventReceived);
    QSignalSpy listings(page, &KZephStartPage::cloudEntriesListed);
    const auto sent = [&] { return events.last().value(1).value<QMap<QString, QString>>(); };

    ASSERT_TRUE(desktop.cloud().updateFile(plan.id, {{"size", 4321}}));
    ASSERT_TRUE(waitUntil([&] {
        const QList<KZephStartPage::Entry> entries = page->cloudEntries();
        return std::ranges::any_of(entries, [&](const auto &entry) { return entry.size == 4321; });
    }));
    settleTheLink(desktop);
    ASSERT_EQ(changeEvents(events), 1);
    EXPECT_EQ(listings.count(), 0);
    // A file's own summary is what a listing holds of it, and asking for it leaves what Home was given as it was.
    const test::Answer<KRpcResponse> own =
        desktop.callWithList("getFileInfo", {JsonHelper::convertQJsonToString({{"fileId", plan.id}})});
    ASSERT_TRUE(own.value("result").contains("\"size\":4321"));
    EXPECT_EQ(sent(), (QMap<QString, QString>{{plan.id, own.value("result")}}));

    // Back as it was before: Home is told, since it shows the change now.
    ASSERT_TRUE(desktop.cloud().updateFile(plan.id, {{"size", plan.size()}}));
    ASSERT_TRUE(waitUntil([&] {
        const QList<KZephStartPage::Entry> entries = page->cloudEntries();
        return std::ranges::none_of(entries, [&](const auto &entry) { return entry.size == 4321; });
    }));
    settleTheLink(desktop);
    EXPECT_EQ(changeEvents(events), 2);

    desktop.addFile("Budget.docx");
    ASSERT_TRUE(waitUntil([&] { return listsFile(page, "Budget.docx"); }));
    settleTheLink(desktop);
    EXPECT_EQ(changeEvents(events), 3);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(listings.count(), 1);
}

// The listing writes each file's summary itself, for speed: it has to be what the compact form of JSON writes, with
// the path that the cloud shows, also where names and folders hold what JSON escapes. A file's own summary is the same.
TEST(Home, EachFileOfTheListingIsTheCompactJsonOfItsSummary)
{
    Desktop desktop;
    const QString name = QString::fromUtf8("A \"quoted\"\ttab\x01 \xc3\xa9 \xe6\xbc\xa2 \xf0\x9f\x98\x80.docx");
    ASSERT_TRUE(desktop.cloud().description().setValue(
        "groups/377", QJsonObject{{"name", "Team \"Q\\A\"\n"}, {"type", "team"}, {"ownerId", "1001"}}));
    const struct
    {
        QString name;
        QJsonObject attributes;
    } files[] = {
        {name, {{"starred", true}, {"relay", QJsonObject{{"page", 3}, {"from", "a\"b"}}}}},
        {"Plain.docx", {}},
        {"Deep.docx", {{"folder", "/Reports//2024 \"Q1\"/\t/"}, {"groupId", "377"}}},
        {"Top.docx", {{"groupId", "377"}, {"size", "12"}}},
        {"Nameless group.docx", {{"groupId", "378"}, {"ownerId", "1001"}, {"modifyTime", -5}}},
    };
    QMap<QString, cloud::File> added;
    for (const auto &[fileName, attributes] : files) {
        const cloud::File file = desktop.addFile(fileName, "text", attributes);
        ASSERT_FALSE(file.id.isEmpty()) << qPrintable(fileName);
        added.insert(file.id, desktop.cloud().file(file.id).value());
    }
    desktop.fetch(added.first());

    const test::Answer<NuboIpcResult> listing = desktop.call("listCloudFiles");
    ASSERT_TRUE(listing.succeeded());
    ASSERT_EQ(listing.result.resultList.size(), std::size(files));
    for (const std::string &text : listing.result.resultList) {
        SCOPED_TRACE(text);
        const QJsonObject summary = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
        EXPECT_EQ(QJsonDocument(summary).toJson(QJsonDocument::Compact).toStdString(), text);
        const cloud::File file = added.value(summary["fileId"].toString());
        EXPECT_EQ(summary["name"].toString(), file.name());
        EXPECT_EQ(summary["path"].toString(), desktop.cloud().displayPath(file));
        EXPECT_EQ(summary["size"].toVariant().toLongLong(), file.size());
        EXPECT_EQ(summary["modifyTime"].toVariant().toLongLong(), file.modifyTime());
        const test::Answer<KRpcResponse> own =
            desktop.callWithList("getFileInfo", {JsonHelper::convertQJsonToString({{"fileId", file.id}})});
        EXPECT_EQ(own.value("result").toStdString(), text);
    }
    const QJsonObject first = QJsonDocument::fromJson(QByteArray::fromStdString(listing.result.resultList[0])).object();
    EXPECT_EQ(first["name"].toString(), name);
    EXPECT_TRUE(first["starred"].toBool());
    EXPECT_EQ(first["relay"].toObject()["page"].toInt(), 3);
    EXPECT_FALSE(first["localPath"].toString().isEmpty());
}
