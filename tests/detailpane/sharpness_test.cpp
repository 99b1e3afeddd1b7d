// The pictures of the panel and of the tab under it, on a screen of any pixel ratio.

#include "panelfixture.h"

#include "support/paintrecord.h"

using namespace test;

namespace {

/// The pictures that were drawn larger or smaller than they were made.
QStringList stretched(QWidget *widget)
{
    QStringList found;
    for (const PictureDraw &draw : pictureDraws(widget)) {
        if (!draw.isSharp()) {
            found << QString("%1x%2 pixels on %3x%4")
                         .arg(QString::number(draw.pixels.width()), QString::number(draw.pixels.height()),
                              QString::number(draw.target.width()), QString::number(draw.target.height()));
        }
    }
    return found;
}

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
        EXPECT_FALSE(pictureDraws(widget()).isEmpty());
        EXPECT_THAT(stretched(widget()), testing::IsEmpty()) << qPrintable(texts().join(" | "));
        EXPECT_THAT(stretched(document->getTab()), testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(, Sharpness,
                         testing::Values(int(Sharpness::Layout::Panel2024), int(Sharpness::Layout::Classic)),
                         [](const auto &info) {
                             return Sharpness::Layout(info.param) == Sharpness::Layout::Classic ? "Classic"
                                                                                                : "Panel2024";
                         });

} // namespace
