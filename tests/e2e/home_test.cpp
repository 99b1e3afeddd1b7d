// The Home tab's list of cloud documents, as it follows the sync process and its cloud.

#include "e2e/fixture/desktop.h"
#include "shell/startpage.h"
#include "support/looks.h"

using test::Desktop;
using test::visibleTexts;
using test::waitUntil;

namespace {

bool listsFile(const KZephStartPage *page, const QString &name)
{
    const QList<KZephStartPage::Entry> entries = page->cloudEntries();
    return std::ranges::find(entries, name, &KZephStartPage::Entry::name) != entries.cend();
}

} // namespace

TEST(Home, AnEmptyListSaysWhyAndWhatToDo)
{
    Desktop desktop;
    const KZephStartPage *page = desktop.window()->startPage();
    desktop.addFile("Plan.docx");
    ASSERT_TRUE(waitUntil([&] { return listsFile(page, "Plan.docx"); }));
    const QString description = desktop.cloud().description().path();
    const QByteArray whole = test::readFile(description);

    const struct
    {
        const char *why;
        std::function<void()> cause;
        std::function<void()> mend;
        QString says;
    } cases[] = {
        {"stopped", [&] { desktop.proxy().stopNuboProcess(); }, [&] { desktop.startSyncProcess(); },
         "The sync process is not running, so the cloud documents cannot be listed. Start it from the Cloud menu."},
        {"signed out", [&] { desktop.describe("session", QJsonValue::Null); },
         [&] { desktop.describe("session/userId", "1001"); },
         "Nobody is signed in. Sign in to see the cloud documents."},
        {"unreadable", [&] { test::writeFile(description, whole.left(whole.size() / 2)); },
         [&] { test::writeFile(description, whole); },
         "The sync data file " + description + " cannot be read. Repair or remove it, then try again."},
    };
    for (const auto &[why, cause, mend, says] : cases) {
        SCOPED_TRACE(why);
        cause();
        EXPECT_TRUE(waitUntil([&] { return visibleTexts(page).contains(says); }))
            << qPrintable(visibleTexts(page).join('|'));
        // The longest of the texts, in the smallest window that the tour is done in.
        desktop.window()->resize(640, 400);
        test::settle();
        test::screenshotSkins(desktop.window(), QString("home-empty-%1").arg(why).replace(' ', '-'));
        desktop.window()->resize(1180, 760);
        mend();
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
