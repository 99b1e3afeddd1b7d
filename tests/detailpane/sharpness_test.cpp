// The pictures of the panel and of the tab under it, on a screen of any pixel ratio.

#include "panelfixture.h"

#include "support/paintrecord.h"

using namespace test;

namespace {

// Runs the panel test once for each layout, which reaches the fixture as a plain int and is turned
// back into the enum here. The test opens a fetched document and a local one, hovers each in turn,
// and lets neither the panel nor the document's tab stretch a picture.
class Sharpness : public PanelTest, public testing::WithParamInterface<int>
{
public:
    using Layout = PanelTest::Layout;

protected:
    Sharpness()
        : PanelTest(Layout(GetParam()))
    {
    }
};

TEST_P(Sharpness, ThePanelAndTheTabDrawEachPictureAtTheScreensPixelRatio)
{
    KZephTyxSubPage *plan = desktop.openFetched(desktop.addFile("Plan.docx", "Garden plan"));
    KZephTyxSubPage *notes = openLocal();
    for (KZephTyxSubPage *document : {plan, notes}) {
        hover(document);
        ASSERT_TRUE(isVisible());
        // A panel that draws no picture at all would pass the next check, so there must be at
        // least one.
        EXPECT_FALSE(pictureDraws(widget()).isEmpty());
        EXPECT_THAT(stretchedPictures(widget()), testing::IsEmpty()) << qPrintable(texts().join(" | "));
        EXPECT_THAT(stretchedPictures(document->getTab()), testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(, Sharpness,
                         testing::Values(int(Sharpness::Layout::Panel2024), int(Sharpness::Layout::Classic)),
                         [](const auto &info) {
                             return Sharpness::Layout(info.param) == Sharpness::Layout::Classic ? "Classic"
                                                                                                : "Panel2024";
                         });

} // namespace
