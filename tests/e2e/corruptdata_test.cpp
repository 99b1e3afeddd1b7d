// Opening documents when a data file of the sync process does not parse: the windows say which file to mend.

#include "e2e/fixture/desktop.h"
#include "support/loadingview.h"

using test::Desktop;
using test::LoadingView;
using test::waitUntil;

namespace {

constexpr char kLoginTitle[] = "User Login";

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
    test::writeFile(copies, "{ not json");
    const LoadingView view(desktop.open(file));

    // A failed download is first repaired in silence, for up to a minute.
    ASSERT_TRUE(waitUntil([&] { return !view.texts().filter("auto repair").isEmpty(); }));
    test::advance(70s);
    ASSERT_TRUE(waitUntil([&] { return view.offers("Retry"); }));
    EXPECT_TRUE(mentions(view.texts(), copies)) << qPrintable(view.texts().join(" | "));
    EXPECT_EQ(test::readFile(copies), "{ not json");
}

TEST(CorruptData, AnUnreadableDescriptionIsNamedRatherThanTakenForASignOut)
{
    Desktop desktop;
    const cloud::File file = desktop.addFile("Plan.docx", "The plan");
    const QString description = desktop.cloud().description().path();
    const QByteArray content = test::readFile(description);
    test::writeFile(description, content.left(content.size() / 2));

    KZephOpenRequest request;
    request.cloudFile.fileId = file.id;
    request.cloudFile.fileName = file.name();
    const LoadingView view(desktop.window()->centralArea()->openDocument(request));
    ASSERT_TRUE(waitUntil([&] { return !view.texts().filter("auto repair").isEmpty(); }));
    test::advance(70s);
    ASSERT_TRUE(waitUntil([&] { return view.offers("Retry"); }));
    EXPECT_TRUE(mentions(view.texts(), description)) << qPrintable(view.texts().join(" | "));

    desktop.proxy().requestLogin();
    EXPECT_TRUE(waitUntil([&] { return mentions(desktop.windowTexts(kLoginTitle), description); }));
    EXPECT_EQ(test::readFile(description), content.left(content.size() / 2));
}
