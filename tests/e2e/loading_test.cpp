// Opening documents through the loaded add-in and the real sync process.

#include "e2e/fixture/desktop.h"
#include "shell/documentview.h"
#include "shell/startpage.h"
#include "shell/subpages.h"
#include "support/dralvex.h"
#include "support/loadingview.h"
#include "support/modal.h"
#include "support/outside.h"
#include "support/signals.h"

#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>

using test::Desktop;
using test::LoadingView;
using test::waitUntil;

namespace {

/// Well past the end of a loading ring's error sequence, which plays in under two seconds.
constexpr auto kWellPastTheRingsError = 3s;

// The stall keeps the page in its loading state for as long as a test needs it; letGo ends it.
cloud::File addStalling(Desktop &desktop, const QString &name, const QByteArray &content)
{
    return desktop.addFile(name, content, {{"download", QJsonObject{{"stallAt", 50}}}});
}

// Null removes whatever the download entry described, a stall or a failure, so a download under
// way can finish and a retry can succeed.
void letGo(Desktop &desktop, const cloud::File &file)
{
    desktop.describe("files/" + file.id + "/download", QJsonValue::Null);
}

// The QPointer turns null if the document is deleted while loading. That ends the wait at once and
// counts as not opened, where a plain pointer would dangle. A raw pointer passed in becomes a
// temporary QPointer that lives until the call returns.
bool opens(const QPointer<KZephTyxSubPage> &document)
{
    return waitUntil([&] { return !document || !document->isLoading(); }) && document && document->getID() != 0;
}

bool comesToOffer(const LoadingView &view, const char *button)
{
    return waitUntil([&] { return view.offers(button); });
}

KZephTyxSubPage *openSample(Desktop &desktop, const QString &name)
{
    const KZephStartPage *page = desktop.window()->startPage();
    // The list is empty until the cloud's entries have arrived.
    EXPECT_TRUE(waitUntil([&] { return !page->cloudEntries().isEmpty(); }));
    // Kept in a local variable because the iterator found below points into it.
    const QList<KZephStartPage::Entry> entries = page->cloudEntries();
    const auto entry = std::ranges::find(entries, name, &KZephStartPage::Entry::name);
    return desktop.window()->centralArea()->openDocument(entry->openRequest());
}

/// The button may also be one of a dialog of the window.
void clickWhenOffered(const LoadingView &view, const char *button)
{
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(comesToOffer(view, button));
    view.click(button);
}

TEST(OpeningACloudDocument, TwoAtOnceEachOpenTheirOwnFile)
{
    Desktop desktop;
    // The low speed leaves time to see the progress text and to switch tabs before this download
    // ends.
    const cloud::File planFile = desktop.addFile("Plan.docx", "The plan", {{"download", QJsonObject{{"speed", 2}}}});
    const cloud::File notesFile = addStalling(desktop, "Notes.docx", "The notes");
    KZephTyxSubPage *notes = desktop.open(notesFile);
    KZephTyxSubPage *plan = desktop.open(planFile);
    const LoadingView view(plan);
    // The signal is looked up by its name and signature as text. It is spied on at the window, so
    // the finishes of both documents end up in one list.
    QSignalSpy requests(view.window(), SIGNAL(signalDownFinishedV2(QVariantMap)));
    ASSERT_TRUE(waitUntil([&] { return !view.texts().filter("KB/S").isEmpty(); }));
    EXPECT_TRUE(view.shows("Plan.docx"));

    // The other tab comes to the front while Plan is still loading. Plan then finishes in the
    // background and must not push itself forward.
    notes->bringToFront();
    ASSERT_TRUE(opens(plan));
    EXPECT_TRUE(view.shows("Notes.docx"));
    letGo(desktop, notesFile);
    ASSERT_TRUE(opens(notes));

    ASSERT_EQ(requests.size(), 2);
    // The first finish has to be Plan's, as Notes was held at its stall until Plan had opened.
    EXPECT_EQ(test::readFile(requests[0][0].toMap()["docPath"].toString()), "The plan");
    EXPECT_EQ(plan->content(), "The plan");
    EXPECT_EQ(notes->content(), "The notes");
}

// Both tabs carry the same file id and differ only in the history id, so anything kept by file id
// alone would hand one tab the other's text.
TEST(OpeningACloudDocument, TwoVersionsAtOnceEachOpenTheirOwnText)
{
    Desktop desktop;
    const cloud::File file = addStalling(desktop, "Plan.docx", "The draft");
    // The added text becomes the current version, and the text that the file began with is then
    // reached as history version 1.
    ASSERT_TRUE(desktop.cloud().addVersion(file.id, "The plan", "Tomas"));
    KZephOpenRequest request;
    request.cloudFile.fileId = file.id;
    request.cloudFile.fileName = file.name();
    request.cloudFile.historyId = "1";
    KZephTyxSubPage *draft = desktop.window()->centralArea()->openDocument(request);
    KZephTyxSubPage *plan = desktop.open(file);
    // Both downloads must have started before either is let go; otherwise they might simply run
    // one after the other and the test would prove little.
    ASSERT_TRUE(waitUntil([] { return test::logged("onStartDownload, fileId:") == 2; }));

    letGo(desktop, file);
    ASSERT_TRUE(opens(draft) && opens(plan));
    EXPECT_EQ(draft->content(), "The draft");
    EXPECT_EQ(plan->content(), "The plan");
}

TEST(OpeningACloudDocument, CancelAndRetry)
{
    Desktop desktop;
    const cloud::File file = addStalling(desktop, "Plan.docx", "The plan");
    KZephTyxSubPage *plan = desktop.open(file);
    const LoadingView view(plan);
    ASSERT_TRUE(waitUntil([&] { return !view.texts().filter("KB/S").isEmpty(); }));
    view.click("Cancel");
    // Nothing on the page says that it is still loading.
    EXPECT_TRUE(view.shows("The download was cancelled")) << view.texts().join('|').toStdString();
    EXPECT_THAT(view.texts().filter("Loading"), testing::IsEmpty());
    test::screenshotSkins(view.window(), "loading-cancelled");
    // Gives the sync process the chance to finish its side of the cancelling before the folder is
    // looked for.
    desktop.roundTrip();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(desktop.cache().pathFor(file)).path())) << "no empty folder stays";
    // With the stall gone, a page that resumed by itself when its tab came back would now succeed,
    // and the checks after the switch would notice.
    letGo(desktop, file);
    plan->page()->centralArea()->startPageProxySubPage()->bringToFront();
    plan->bringToFront();
    EXPECT_TRUE(view.shows("The download was cancelled")) << view.texts().join('|').toStdString();
    // A cancelled page still counts as loading, so isLoading alone does not tell whether a
    // download is running.
    EXPECT_TRUE(plan->isLoading());
    view.click("Retry");
    ASSERT_TRUE(opens(plan));
    EXPECT_EQ(plan->content(), "The plan");
}

TEST(OpeningACloudDocument, AFailedDownloadLeavesNoFolderBehind)
{
    Desktop desktop;
    test::allowLaunches(); // the silent repair comes first
    // The failure stays in the description, so the attempt after the silent repair fails as well
    // and the page ends at Retry.
    const QJsonObject failure{{"at", 50}, {"code", -1}, {"description", "The line dropped"}};
    const cloud::File file =
        desktop.addFile("Plan.docx", "The plan", {{"download", QJsonObject{{"failure", failure}}}});
    const LoadingView view(desktop.open(file));
    ASSERT_TRUE(comesToOffer(view, "Retry")) << view.texts().join('|').toStdString();
    desktop.roundTrip();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(desktop.cache().pathFor(file)).path()));
}

// The host hears that the open failed once the page waits for the user: not at the failure that a silent repair
// follows, and with the ring at the end of its error, so that a picture taken then shows the page as it stays.
TEST(OpeningACloudDocument, TellsTheHostOnceItsErrorPageWaitsForTheUser)
{
    Desktop desktop;
    test::allowLaunches();
    const QJsonObject failure{{"at", 50}, {"code", -1}, {"description", "The line dropped"}};
    const cloud::File file =
        desktop.addFile("Plan.docx", "The plan", {{"download", QJsonObject{{"failure", failure}}}});
    const QPointer<KZephTyxSubPage> plan = desktop.open(file);
    const LoadingView view(plan);
    QSignalSpy failed(plan, &KZephTyxSubPage::loadingFailed);
    // Neither this value nor the false below can pass the checks, so a handler that never ran is
    // noticed.
    qsizetype repairsWhenTold = -1;
    bool retryWhenTold = false;
    QImage pictureWhenTold;
    // The state is recorded inside the handler, at the moment the signal comes. By the time the
    // wait below returns, the page could have moved on.
    QObject::connect(plan, &KZephTyxSubPage::loadingFailed, [&] {
        repairsWhenTold = test::events("cloud_feedback_diagnostic_autoslientrepair_result").size();
        retryWhenTold = view.offers("Retry");
        pictureWhenTold = view.window()->grab().toImage();
    });

    ASSERT_TRUE(waitUntil([&] { return !failed.isEmpty(); }));
    EXPECT_EQ(repairsWhenTold, 1);
    EXPECT_TRUE(retryWhenTold);
    // A signal sent while the ring was still playing its error would have caught a different
    // picture from the one taken now.
    test::advance(kWellPastTheRingsError);
    EXPECT_EQ(view.window()->grab().toImage(), pictureWhenTold) << "the page had settled";
    EXPECT_EQ(failed.size(), 1);
    EXPECT_TRUE(plan->isLoading());

    letGo(desktop, file);
    view.click("Retry");
    ASSERT_TRUE(opens(plan));
    // The count is still one, so neither the retry nor the successful opening reported another
    // failure.
    EXPECT_EQ(failed.size(), 1);
}

TEST(OpeningACloudDocument, TheSlowSampleTellsTheSpeedThatFillsItsRing)
{
    Desktop desktop(Desktop::Samples);
    const LoadingView view(openSample(desktop, "Slow download.docx"));
    // The first digit must not be zero: "Loading 12 KB/S" matches, "Loading 0 KB/S" does not.
    const QRegularExpression speed("^Loading ([1-9][0-9]*) KB/S$");
    EXPECT_TRUE(waitUntil([&] { return !view.texts().filter(speed).isEmpty(); }))
        << view.texts().join('|').toStdString();
}

TEST(OpeningACloudDocument, SigningOutOpensNothing)
{
    Desktop desktop;
    const cloud::File file = addStalling(desktop, "Plan.docx", "The plan");
    KZephTyxSubPage *plan = desktop.open(file);
    const LoadingView view(plan);
    ASSERT_TRUE(comesToOffer(view, "Cancel"));
    desktop.describe("session", QJsonValue::Null);
    // The stall is lifted after the session has ended, so that only the missing session can keep
    // the document from opening.
    letGo(desktop, file);
    test::advance(1s);
    desktop.roundTrip();
    EXPECT_TRUE(view.shows("The account is offline. Please login again"));
    EXPECT_TRUE(plan->isLoading());
}

TEST(OpeningACloudDocument, OfflineGetsOneSilentRepairAndThenTheCachedVersion)
{
    Desktop desktop;
    test::allowLaunches();
    const cloud::File file = desktop.addFile("Plan.docx", "The plan");
    // Puts a copy into the cache while the cloud can still be reached; after setOffline there
    // would be no cached version to offer.
    desktop.fetch(file);
    desktop.setOffline();
    KZephTyxSubPage *plan = desktop.open(file);
    const LoadingView view(plan);

    ASSERT_TRUE(comesToOffer(view, "view local cached version"));
    EXPECT_TRUE(view.offers("Retry") && view.offers("net diagnostic"));
    const QList<test::Fields> repairs = test::events("cloud_feedback_diagnostic_autoslientrepair_result");
    ASSERT_EQ(repairs.size(), 1);
    EXPECT_EQ(repairs[0]["detect_results"], "network:unreachable");

    view.click("view local cached version");
    ASSERT_TRUE(opens(plan));
    EXPECT_EQ(plan->content(), "The plan");
    // The cached copy opens for reading only.
    EXPECT_TRUE(plan->isReadOnly());
}

TEST(OpeningACloudDocument, OutlivesTheSyncProcess)
{
    Desktop desktop;
    const cloud::File file = addStalling(desktop, "Plan.docx", "The plan");
    KZephTyxSubPage *plan = desktop.open(file);
    const LoadingView view(plan);
    ASSERT_TRUE(comesToOffer(view, "Cancel"));

    bool sawRepairing = false;
    QSignalSpy failed(plan, &KZephTyxSubPage::loadingFailed);
    // Declared after the flag that the handler writes to, and so destroyed before it, which cuts
    // the connection in time.
    QObject context;
    // The page is looked at from within the disconnect signal, because the repairing state may be
    // over before a polling check gets to see it.
    QObject::connect(desktop.proxy().nuboEventObject(), &KNuboEventObject::SocketDisConnected, &context,
                     [&] { sawRepairing = view.button("Repairing"); });
    const qint64 killed = desktop.proxy().nuboProcessId();
    // SIGKILL cannot be caught, so the process gets no chance to say goodbye or tidy up.
    ASSERT_TRUE(test::signalProcess(killed, SIGKILL));
    ASSERT_TRUE(waitUntil([&] { return sawRepairing; }));
    // Lifted only after the kill, so the document cannot have come from the old process. The
    // changed process id below shows that another one took over.
    desktop.cloud().description().setValue("files/" + file.id + "/download", QJsonValue::Null);

    ASSERT_TRUE(opens(plan));
    EXPECT_EQ(plan->content(), "The plan");
    EXPECT_NE(desktop.proxy().nuboProcessId(), killed);
    EXPECT_EQ(failed.size(), 0) << "a page that repairs by itself does not wait for the user";
}

TEST(TakingOverFromAnotherDevice, FromTheSaveReminderToTheReadingPosition)
{
    Desktop desktop(Desktop::Samples);
    KZephTyxSubPage *visit = openSample(desktop, "Unsaved on the tablet.docx");
    const LoadingView view(visit);
    ASSERT_TRUE(comesToOffer(view, "save"));
    // The button sits in a dialog of its own, so its window is what gets pictured, not the page
    // behind it.
    test::screenshotSkins(view.button("save")->window(), "loading-relay-save");
    view.click("save");
    ASSERT_TRUE(opens(visit));
    EXPECT_TRUE(visit->content().contains("south piles"));
    EXPECT_EQ(visit->view()->editor()->textCursor().position(), 41);
}

TEST(TakingOverFromAnotherDevice, ASilentDeviceLeavesTheCloudVersion)
{
    Desktop desktop(Desktop::Samples);
    KZephTyxSubPage *document = openSample(desktop, "Silent tablet.docx");
    desktop.roundTrip();
    // The answer is arranged before the clock moves, since the dialog appears as a result of the
    // jump.
    test::clickOnNextDialog("ok");
    test::jump(11s);
    ASSERT_TRUE(opens(document));
    EXPECT_EQ(test::lastEvent("heels_label_failed")["code"], "timeout");
}

TEST(TakingOverFromAnotherDevice, AFullSpaceGivesTheDocumentUp)
{
    Desktop desktop(Desktop::Samples);
    // Giving up deletes the document, and the QPointer turning null is how the test sees it.
    const QPointer document(openSample(desktop, "No space for the tablet.docx"));
    clickWhenOffered(LoadingView(document.data()), "save");
    test::clickOnNextDialog("manager cloud space");
    EXPECT_TRUE(waitUntil([&] { return !document; }));
}

/// Answers every request with this status and a short text.
class WebServer : public QTcpServer
{
public:
    WebServer()
    {
        // Without a port given, the system picks a free one, which open reads back with
        // serverPort.
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, [this, socket] {
                // The status is read when a request arrives, so a test can change it between two
                // requests. The length of 7 is that of the word "Minutes" and has to change with
                // it.
                socket->write("HTTP/1.1 " + status + "\r\nContent-Length: 7\r\nConnection: close\r\n\r\nMinutes");
                socket->disconnectFromHost();
            });
        });
    }

    KZephTyxSubPage *open(const Desktop &desktop) const
    {
        desktop.window()->notifyOpenFiles({QString("http://127.0.0.1:%1/files/Minutes.docx").arg(serverPort())});
        // Relies on the new page being the current one as soon as the call returns; a page of
        // another type would give null.
        return qobject_cast<KZephTyxSubPage *>(desktop.window()->centralArea()->subPages()->currentSubPage());
    }

    QByteArray status = "200 OK";
};

TEST(OpeningAnAddress, AsksFirstAndThenOpensOrCloses)
{
    Desktop desktop;
    const WebServer server;
    const QPointer declined(server.open(desktop));
    const LoadingView view(declined.data());
    ASSERT_TRUE(comesToOffer(view, "close"));
    test::screenshotSkins(view.button("close")->window(), "loading-internet-file");
    test::screenshotSkins(desktop.window(), "loading-handed-over");
    view.click("close");
    EXPECT_TRUE(waitUntil([&] { return !declined; }));

    KZephTyxSubPage *minutes = server.open(desktop);
    clickWhenOffered(LoadingView(minutes), "open it");
    ASSERT_TRUE(opens(minutes));
    EXPECT_EQ(minutes->content(), "Minutes");
    // The same address opened a second time gets a number in its title, although the first one was
    // declined.
    EXPECT_EQ(minutes->windowTitle(), "Minutes (2).docx");
}

TEST(OpeningAnAddress, AnErrorPageOfTheServerIsNoDocument)
{
    // Without the silent repair the first failure leads straight to Retry. The setting is in place
    // before the desktop starts.
    test::setConfigItem("66824", {{"isautoslientrepair", false}});
    Desktop desktop;
    WebServer server;
    server.status = "404 Not Found";
    KZephTyxSubPage *minutes = server.open(desktop);
    const LoadingView view(minutes);
    ASSERT_TRUE(comesToOffer(view, "Retry"));
    EXPECT_TRUE(view.shows("download file failed"));
    // The error answer also has a body, which must not end up on disk as the document.
    EXPECT_FALSE(QFile::exists(minutes->getDocPath()));

    server.status = "200 OK";
    view.click("Retry");
    // The question comes again after a retry; an earlier failure does not count as consent.
    clickWhenOffered(view, "open it");
    EXPECT_TRUE(opens(minutes));
}

} // namespace
