// What each pane tells of a document whose changes do not reach the cloud.

#include "e2e/fixture/desktop.h"
#include "e2e/panekinds.h"
#include "support/paneview.h"

using namespace test;

namespace {

class SyncState : public testing::TestWithParam<PaneKind>, public PaneView
{
protected:
    SyncState()
    {
        selectPane(GetParam());
        desktop.loadAddin();
        desktop.roundTrip();
    }

    bool isClassicPane() const { return GetParam() == PaneKind::ClassicPane; }

    void hover(const KZephSubPage *document)
    {
        desktop.window()->activateWindow();
        QCursor::setPos(document->getTab()->mapToGlobal(document->getTab()->rect().center()));
        settle();
        document->getTab()->showTip({}, false, false);
        ASSERT_TRUE(waitUntil(isVisible));
        desktop.roundTrip();
        advance(250ms);
    }

    /// The next hover binds the document afresh.
    void leave()
    {
        const QPoint corner = desktop.window()->rect().bottomRight();
        QCursor::setPos(desktop.window()->mapToGlobal(corner));
        QTest::mouseClick(desktop.window()->windowHandle(), Qt::LeftButton, {}, corner);
        advance(1s);
        ASSERT_FALSE(isVisible());
    }

    Desktop desktop{Desktop::NoAddin | Desktop::SampleSettings | Desktop::Samples};
};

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
