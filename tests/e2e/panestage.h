#pragma once

#include "e2e/fixture/desktop.h"
#include "e2e/panekinds.h"
#include "runtime/kcc.h"
#include "support/paneview.h"

namespace test {

/// The product, by default with the sample documents, and the pane of the test's parameter, which the test calls up
/// by a hover.
class PaneStage : public testing::TestWithParam<PaneKind>, public PaneView
{
protected:
    explicit PaneStage(int options = Desktop::Samples)
        : desktop(options | Desktop::NoAddin | Desktop::SampleSettings)
    {
        selectPane(GetParam());
        desktop.loadAddin();
        desktop.roundTrip();
    }

    bool isClassicPane() const { return GetParam() == PaneKind::ClassicPane; }

    /// The 2024 panel shows its share tip once; taken as seen, it covers nothing that a test looks at.
    static void takeShareTipAsSeen()
    {
        nxl::kcc::setValue(nxl::kcc::pluginPerfix() + "knubodlg/tabDetailPane2024/hasShowShareUnifiedTooltip", true);
    }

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

    Desktop desktop;
};

} // namespace test
