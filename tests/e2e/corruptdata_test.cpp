// Opening documents when a data file of the sync process does not parse: the windows say which file to mend.

#include "e2e/fixture/desktop.h"
#include "support/dralvex.h"
#include "support/loadingview.h"

#include <QJsonDocument>

using test::Desktop;
using test::LoadingView;
using test::waitUntil;

namespace {

constexpr char kLoginTitle[] = "User Login";

// Path and wording are searched for as one string, so the same complaint about another file does
// not count.
bool mentions(const QStringList &texts, const QString &path)
{
    return !texts.filter(path + " cannot be read. Repair or remove it").isEmpty();
}

} // namespace

TEST(CorruptData, UnreadableCopiesAreNamedWhenTheDownloadEnds)
{
    Desktop desktop;
    const cloud::File file = desktop.addFile("Plan.docx", "The plan");
    const QString copies = desktop.cache().records().path();
    // Written while the sync process is already running, so the damage is met during the opening
    // and not at the start.
    test::writeFile(copies, "{ not json");
    const LoadingView view(desktop.open(file));

    // A failed download is first repaired in silence, for up to a minute.
    ASSERT_TRUE(waitUntil([&] { return !view.texts().filter("auto repair").isEmpty(); }));
    // Moves past the minute of silent repair, after which Retry is offered.
    test::advance(70s);
    ASSERT_TRUE(waitUntil([&] { return view.offers("Retry"); }));
    EXPECT_TRUE(mentions(view.texts(), copies)) << qPrintable(view.texts().join(" | "));
    // The unreadable file must be left as it was, for the user to repair, and not be overwritten
    // with fresh records.
    EXPECT_EQ(test::readFile(copies), "{ not json");
}

TEST(CorruptData, AnUnreadableDescriptionIsNamedRatherThanTakenForASignOut)
{
    Desktop desktop;
    const cloud::File file = desktop.addFile("Plan.docx", "The plan");
    const QString description = desktop.cloud().description().path();
    const QByteArray content = test::readFile(description);
    // Half of a JSON object lacks its closing brace, so it cannot parse.
    test::writeFile(description, content.left(content.size() / 2));

    KZephOpenRequest request;
    request.cloudFile.fileId = file.id;
    request.cloudFile.fileName = file.name();
    const LoadingView view(desktop.window()->centralArea()->openDocument(request));
    ASSERT_TRUE(waitUntil([&] { return !view.texts().filter("auto repair").isEmpty(); }));
    test::advance(70s);
    ASSERT_TRUE(waitUntil([&] { return view.offers("Retry"); }));
    EXPECT_TRUE(mentions(view.texts(), description)) << qPrintable(view.texts().join(" | "));

    // The sign-in window has to name the file too, instead of only asking for an account.
    desktop.proxy().requestLogin();
    EXPECT_TRUE(waitUntil([&] { return mentions(desktop.windowTexts(kLoginTitle), description); }));
    EXPECT_EQ(test::readFile(description), content.left(content.size() / 2));
}

// Once the description is mended, the sign-in window says no more of it, and keeps no room where that was.
TEST(CorruptData, TheSignInWindowClosesUpOnceItsDescriptionIsMended)
{
    Desktop desktop(Desktop::SignedOut);
    desktop.proxy().requestLogin();
    ASSERT_TRUE(waitUntil([&] { return !desktop.windowTexts(kLoginTitle).isEmpty(); }));
    // The height without any complaint, which both later pictures are measured against. If it is
    // 300, the window has to be taller than 300 while the file is broken and exactly 300 once it
    // is mended.
    const QSize plain = desktop.windowPicture(kLoginTitle).size();
    desktop.operateWindow(kLoginTitle, "Cancel");

    const QString description = desktop.cloud().description().path();
    const QByteArray content = test::readFile(description);
    test::writeFile(description, content.left(content.size() / 2));
    desktop.proxy().requestLogin();
    ASSERT_TRUE(waitUntil([&] { return mentions(desktop.windowTexts(kLoginTitle), description); }));
    desktop.screenshotWindow(kLoginTitle, "login-unreadable");
    EXPECT_GT(desktop.windowPicture(kLoginTitle).size().height(), plain.height());

    // No new sign-in is requested after this, so the window already open has to notice the mended
    // file by itself.
    test::writeFile(description, content);
    ASSERT_TRUE(waitUntil([&] { return !mentions(desktop.windowTexts(kLoginTitle), description); }));
    desktop.screenshotWindow(kLoginTitle, "login-mended");
    EXPECT_EQ(desktop.windowPicture(kLoginTitle).size().height(), plain.height());
}

/// A description broken and mended in place, as a shell's redirection or an editor writes it, while a document waits.
struct InPlaceMend
{
    // The members are initialised in the order they are declared: file needs desktop, and content
    // has to be read after the file was added and before the constructor cuts the description
    // short.
    Desktop desktop;
    const cloud::File file = desktop.addFile("Plan.docx", "The plan");
    const QString description = desktop.cloud().description().path();
    const QByteArray content = test::readFile(description);
    // Turns null if the page is destroyed, so the tests can tell a closed document from one still
    // loading.
    QPointer<KZephTyxSubPage> document;

    InPlaceMend()
    {
        // With the silent repair off, the tests can wait for Retry without moving the clock.
        test::setConfigItem("66824", {{"isautoslientrepair", false}});
        test::writeFile(description, content.left(content.size() / 2));
        // Opening waits until the proxy has noticed the damage; otherwise the document might still
        // open with the old sign-in.
        EXPECT_TRUE(waitUntil([&] { return !desktop.proxy().isLoggedIn(); }));
        KZephOpenRequest request;
        request.cloudFile.fileId = file.id;
        request.cloudFile.fileName = file.name();
        document = desktop.window()->centralArea()->openDocument(request);
    }
};

TEST(CorruptData, RetryOpensTheDocumentOnceTheDescriptionIsMendedInPlace)
{
    InPlaceMend mend;
    const LoadingView view(mend.document);
    ASSERT_TRUE(waitUntil([&] { return view.offers("Retry"); }));
    EXPECT_TRUE(mentions(view.texts(), mend.description)) << qPrintable(view.texts().join(" | "));

    test::writeFile(mend.description, mend.content);
    // Retry is clicked only once the sign-in is back, so a failure after this is not due to a
    // description still unread.
    ASSERT_TRUE(waitUntil([&] { return mend.desktop.proxy().isLoggedIn(); }));
    view.click("Retry");
    // Ends the wait also when the page is gone, and the next line then fails the test instead of
    // following a null pointer.
    ASSERT_TRUE(waitUntil([&] { return !mend.document || !mend.document->isLoading(); }));
    ASSERT_TRUE(mend.document);
    EXPECT_EQ(mend.document->content(), "The plan");
}

TEST(CorruptData, RetryAfterAMendWithNobodySignedInSaysSoRatherThanNamingTheMendedFile)
{
    InPlaceMend mend;
    const LoadingView view(mend.document);
    ASSERT_TRUE(waitUntil([&] { return view.offers("Retry"); }));

    // Still valid JSON, but with the session taken out: the file can be read again and yet nobody
    // is signed in.
    QJsonObject mended = QJsonDocument::fromJson(mend.content).object();
    mended.remove("session");
    test::writeFile(mend.description, QJsonDocument(mended).toJson());
    view.click("Retry");
    EXPECT_TRUE(waitUntil([&] { return view.shows("The account is offline. Please login again"); }))
        << qPrintable(view.texts().join(" | "));
    // The complaint from the first attempt must not linger beside the new reason.
    EXPECT_FALSE(mentions(view.texts(), mend.description));
    // The page stays open and unloaded, so the user can sign in and try again.
    EXPECT_TRUE(mend.document && mend.document->isLoading());
}
