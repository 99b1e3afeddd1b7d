// The pages of the loading window that need no sync process fit a short window at either scale.

#include "loading/loadingfixture.h"
#include "support/geometry.h"

#include <QVBoxLayout>

using test::Loading;
using testing::IsEmpty;
using Window = KZephWindowLoadingWidgetV2;

namespace {

constexpr QSize kShortWindow(640, 400);

QString pictureName(const QString &state, const QSize &size)
{
    return QString("layout-%1-scale%2-%3").arg(state).arg(qApp->devicePixelRatio()).arg(size.height());
}

/// Lays out what is due without running anything else, which might take the page away.
void layOut()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

TEST(LoadingLayout, LocalFile)
{
    Loading loading;
    KZephOpenRequest request;
    request.filePath = test::writeFile(test::homePath("Notes.docx"), "Notes");
    const test::LoadingView view(loading.window()->centralArea()->openDocument(request));
    // The host opens a local file at once, so its page stands only until the next turn of the event loop.
    for (const QSize &size : {loading.window()->size(), kShortWindow}) {
        loading.window()->resize(size);
        layOut();
        ASSERT_TRUE(view.isShown() && view.shows("Opening file..."));
        EXPECT_THAT(test::layoutFaults(loading.window()), IsEmpty()) << qPrintable(pictureName("local", size));
        test::screenshot(loading.window(), pictureName("local", size));
    }
}

TEST(LoadingLayout, LightWindowInEachStyle)
{
    Loading loading;
    QWidget owner;
    auto *layout = new QVBoxLayout(&owner);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetNoConstraint); // as the host's page, which its own window sizes
    const std::unique_ptr<QWidget> widget(NuboDlgAddin::instance().createLoadingWidgetNew(
        &owner, "Plan", "docx", {{"filePath", "/a/Plan.docx"}, {"cooperationStatusFromDb", true}}));
    auto *window = qobject_cast<Window *>(widget.get());
    ASSERT_TRUE(window);
    layout->addWidget(window);
    const test::LoadingView view(window);

    for (int style = 0; style < 4; ++style) {
        window->onUpdateLoadingStyle(style);
        test::advance(600ms);
        for (const QSize &size : {loading.window()->size(), kShortWindow}) {
            owner.resize(size);
            owner.show();
            test::settle();
            ASSERT_TRUE(view.offers(style == 0 ? "Cancel" : "Retry"));
            const QString name = pictureName(QString("light-%1").arg(style), size);
            EXPECT_THAT(test::layoutFaults(&owner), IsEmpty()) << qPrintable(name);
            test::screenshotSkins(&owner, name);
        }
    }
}

} // namespace
