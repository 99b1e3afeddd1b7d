// A second start on a data folder whose disk can grow no file, as the sync process and the host see it.

#include "e2e/fixture/desktop.h"
#include "support/files.h"
#include "support/loadingview.h"
#include "support/outside.h"

using test::Desktop;
using test::LoadingView;
using test::waitUntil;

TEST(AFullDisk, LeavesEveryFileWithItsContentAlsoWhenANewerVersionOfACachedCopyOpens)
{
    Desktop desktop;
    test::allowLaunches(); // of the silent repair
    const cloud::File file = desktop.addFile("Plan.docx", QByteArray(513, 'a'));
    const QString copy = desktop.fetch(file);
    desktop.killSyncProcess();
    ASSERT_TRUE(desktop.cloud().addVersion(file.id, QByteArray(600, 'b'), "Tomas"));
    const auto before = test::filesWithContent(test::homePath());
    ASSERT_TRUE(before.contains(copy));

    QPointer<KZephTyxSubPage> plan;
    bool failed = false;
    bool loaded = true;
    QString shown;
    {
        const test::FileSizeLimit limit(0);
        desktop.startSyncProcess();
        plan = desktop.open(*desktop.cloud().file(file.id));
        const LoadingView view(plan);
        // The silent repair tries again on its own timers before it gives up.
        failed = waitUntil([&] {
                     test::advance(50ms);
                     return !plan || view.offers("Retry") || !plan->isLoading();
                 })
                 && plan && view.offers("Retry");
        shown = view.texts().join(" | ");
        loaded = plan && plan->getID() != 0;
        desktop.roundTrip(); // whatever it would still write
    }
    EXPECT_TRUE(failed) << "the error page";
    EXPECT_TRUE(shown.contains("File too large")) << qPrintable(shown);
    EXPECT_FALSE(loaded);
    const auto after = test::filesWithContent(test::homePath());
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry)
        EXPECT_EQ(after.value(entry.key()), entry.value()) << qPrintable(entry.key());

    // Once there is room, the newer version comes.
    desktop.killSyncProcess();
    desktop.startSyncProcess();
    ASSERT_TRUE(plan);
    const LoadingView view(plan);
    view.click("Retry");
    ASSERT_TRUE(waitUntil([&] { return !plan || !plan->isLoading(); }) && plan);
    EXPECT_EQ(plan->content(), QString(600, 'b'));
    EXPECT_EQ(test::readFile(copy), QByteArray(600, 'b'));
}
