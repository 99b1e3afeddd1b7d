// What each pane tells of a document whose changes do not reach the cloud.

#include "e2e/panestage.h"

using namespace test;

namespace {

using SyncState = PaneStage;

TEST_P(SyncState, AServiceUpgradeIsNoNetworkFailure)
{
    const auto contract = desktop.cloud().fileNamed("Old contract.docx");
    ASSERT_TRUE(contract);
    hover(desktop.openFetched(*contract));

    EXPECT_TRUE(mentions("service upgrade") || mentions("service is being upgraded")) << qPrintable(texts().join('|'));
    EXPECT_FALSE(mentions("network")) << qPrintable(texts().join('|'));
    EXPECT_EQ(shows("Save a copy"), isClassicPane());
}

TEST_P(SyncState, AStoppedSyncProcessIsToldUntilItIsBack)
{
    const KZephTyxSubPage *document = desktop.openFetched(desktop.addFile());
    const auto tellsOfTheStop = [] { return mentions("sync process has stopped"); };
    hover(document);
    EXPECT_FALSE(tellsOfTheStop());
    leave();

    desktop.proxy().stopNuboProcess();
    ASSERT_TRUE(waitUntil([&] { return !desktop.proxy().nuboEventObject()->isConnected(); }));
    hover(document);
    EXPECT_TRUE(tellsOfTheStop()) << qPrintable(texts().join('|'));
    EXPECT_EQ(shows("Repair"), isClassicPane());
    leave();

    desktop.startSyncProcess();
    hover(document);
    EXPECT_FALSE(tellsOfTheStop()) << qPrintable(texts().join('|'));
}

INSTANTIATE_TEST_SUITE_P(EveryPane, SyncState, kEveryPane, paneName);

} // namespace
