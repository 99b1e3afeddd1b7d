// Every state of the loading window, and what it shows over itself, fits a short window at either scale.

#include "e2e/fixture/desktop.h"
#include "shell/startpage.h"
#include "support/config.h"
#include "support/geometry.h"
#include "support/loadingview.h"
#include "support/modal.h"
#include "support/outside.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using test::Desktop;
using test::LoadingView;
using test::waitUntil;
using testing::IsEmpty;

namespace {

/// A laptop's screen at twice the density, less the system's bars, leaves about this much.
constexpr QSize kShortWindow(640, 400);

// Part of the picture names, so that runs at different densities do not overwrite each other: a
// ratio of 2 gives "scale2".
QString scaleName()
{
    return QString("scale%1").arg(qApp->devicePixelRatio());
}

/// A page scrolls only where even the least of it is taller than its window.
QStringList needlessScrolling(const QWidget *window)
{
    QStringList faults;
    for (const QScrollArea *area : window->findChildren<QScrollArea *>()) {
        // An area without a widget needs no height, so a visible scroll bar on it is always a
        // fault. Content that needs at least 380 pixels in a viewport of 400 must not scroll;
        // content that needs 420 may.
        const int least = area->widget() ? area->widget()->minimumSizeHint().height() : 0;
        if (area->isVisible() && area->verticalScrollBar()->isVisible() && least <= area->viewport()->height())
            faults << QString("%1 scrolls, though %2 pixels of its %3 would do")
                          .arg(area->parentWidget()->metaObject()->className())
                          .arg(least)
                          .arg(area->viewport()->height());
    }
    return faults;
}

/// In the middle of its window, but for the room that a page keeps under its buttons for the cached version.
void expectCentred(const LoadingView &view)
{
    // Starts as a null rectangle, which the first union simply replaces, and grows to the box
    // around everything drawn.
    QRect page;
    for (const QWidget *widget : view.visible<QWidget>()) {
        const auto children = widget->findChildren<QWidget *>();
        if (std::ranges::none_of(children, &QWidget::isVisible)) // what is drawn, not what holds it
            page |= QRect(widget->mapTo(view.window(), QPoint()), widget->size());
    }
    // Compares the gap above with the gap below. In a window 400 high, a page from 60 to 320 has
    // gaps of 60 and 80, and the difference of 20 passes.
    EXPECT_NEAR(page.top(), view.window()->height() - page.bottom(), 32);
}

class LoadingLayout : public testing::Test
{
protected:
    // The options are added to the samples, which every layout test therefore has at hand.
    explicit LoadingLayout(int options = 0)
        : desktop(Desktop::Samples | options)
        , defaultSize(desktop.window()->size())
    {
    }

    KZephTyxSubPage *openSample(const QString &name)
    {
        const KZephStartPage *page = desktop.window()->startPage();
        EXPECT_TRUE(waitUntil([&] { return !page->cloudEntries().isEmpty(); }));
        const QList<KZephStartPage::Entry> entries = page->cloudEntries();
        // The iterator points into the local list above, which must live until the request has
        // been made from it.
        const auto entry = std::ranges::find(entries, name, &KZephStartPage::Entry::name);
        return desktop.window()->centralArea()->openDocument(entry->openRequest());
    }

    static bool comesToOffer(const LoadingView &view, const char *button)
    {
        return waitUntil([&] { return view.offers(button); });
    }

    /// In the default window and in a short one: nothing overlaps or leaves the window, and a picture of each.
    void expectFits(const QString &state)
    {
        // The short size comes last and is not undone, so a caller finds the window at 640 by 400
        // afterwards. The centring checks rely on that.
        for (const QSize &size : {defaultSize, kShortWindow}) {
            desktop.window()->resize(size);
            // The layouts have to catch up with the new size before anything is measured.
            test::settle();
            // For example "layout-error-scale2-400" for the error page in the short window at
            // twice the density.
            const QString name = QString("layout-%1-%2-%3").arg(state, scaleName()).arg(size.height());
            EXPECT_THAT(test::layoutFaults(desktop.window()), IsEmpty()) << qPrintable(name);
            EXPECT_THAT(needlessScrolling(desktop.window()), IsEmpty()) << qPrintable(name);
            test::screenshotSkins(desktop.window(), name);
        }
    }

    /// A dialog over the short window.
    static void expectDialogFits(QDialog *dialog, const QString &state)
    {
        test::settle();
        const QString name = QString("layout-%1-%2").arg(state, scaleName());
        EXPECT_THAT(test::layoutFaults(dialog), IsEmpty()) << qPrintable(name);
        test::screenshotSkins(dialog, name);
    }

    void shorten()
    {
        desktop.window()->resize(kShortWindow);
        test::settle();
    }

    // Has to stay above defaultSize, which is initialised from this desktop's window; members are
    // set up in the order of their declaration.
    Desktop desktop;
    const QSize defaultSize;
};

class CompanyLoadingLayout : public LoadingLayout
{
protected:
    CompanyLoadingLayout()
        : LoadingLayout(Desktop::Company)
    {
    }
};

// The download is slow enough for the page to be resized, measured and pictured while it is still
// under way.
TEST_F(LoadingLayout, Progress)
{
    const LoadingView view(openSample("Slow download.docx"));
    ASSERT_TRUE(comesToOffer(view, "Cancel"));
    expectFits("progress");
    // Where the tips give way, so does the room above the page that balances them.
    expectCentred(view);
}

TEST_F(LoadingLayout, ErrorWithTheCachedVersion)
{
    test::allowLaunches(); // the silent repair comes first
    const cloud::File file = desktop.addFile("Plan.docx", "The plan");
    // Fetched before going offline, as the page offers a cached version only if there is one.
    desktop.fetch(file);
    desktop.setOffline();
    const LoadingView view(desktop.open(file));
    ASSERT_TRUE(comesToOffer(view, "view local cached version"));
    expectFits("error-cached");

    // In a window too short even for the page, the keyboard brings into view the button that it reaches.
    desktop.window()->resize(kShortWindow.width(), 300);
    test::settle();
    QAbstractButton *cached = view.button("view local cached version");
    // Climbs from the button to the viewport of the scroll area around it, which Qt gives this
    // object name. The loop counts on the button lying in a scroll area, as it would otherwise run
    // past the top widget.
    const QWidget *viewport = cached->parentWidget();
    while (!viewport->objectName().startsWith("qt_scrollarea_viewport"))
        viewport = viewport->parentWidget();
    const auto inView = [&] {
        // The button must be visible as a whole; one cut off at the edge does not count.
        return viewport->rect().contains(QRect(cached->mapTo(viewport, QPoint()), cached->size()));
    };
    // If the button were in view already, the check after the Tab key would prove nothing.
    ASSERT_FALSE(inView());
    // Keyboard focus takes effect only in an active window.
    QApplication::setActiveWindow(desktop.window());
    // Starts at the button before the cached version in the tab order, so that a real Tab key
    // makes the move and triggers the scrolling.
    view.button("open online")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view.button("open online"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cached);
    EXPECT_TRUE(inView());
}

TEST_F(LoadingLayout, NetworkFailure)
{
    test::allowLaunches();
    const LoadingView view(openSample("Network failure.docx"));
    ASSERT_TRUE(comesToOffer(view, "Retry"));
    expectFits("error");

    // The room above the page gives way before the tips do.
    const auto showsTips = [&] {
        // Asked anew at each call, since the same page shows its tips at a height of 660 and drops
        // them at 400.
        const QList<QWidget *> shown = view.visible<QWidget>();
        return std::ranges::any_of(shown,
                                   [](QWidget *widget) { return widget->inherits("KLoadingtipsDefaultWidgetV2"); });
    };
    desktop.window()->resize(kShortWindow.width(), 660);
    test::settle();
    EXPECT_THAT(test::layoutFaults(desktop.window()), IsEmpty());
    EXPECT_TRUE(showsTips());
    shorten();
    EXPECT_FALSE(showsTips());
    expectCentred(view);
}

TEST_F(CompanyLoadingLayout, ApprovalRow)
{
    test::allowLaunches();
    const LoadingView view(openSample("Too large, needs approval.docx"));
    ASSERT_TRUE(comesToOffer(view, "Apply to download"));
    expectFits("approval");
}

TEST_F(LoadingLayout, CoEditingNoticeInEachState)
{
    // Both times are set before a file is opened, so that the request does not expire while the
    // notice is resized and pictured.
    test::setPluginSetting("officespace/cooperation/DocCooperativeRequestExpiredInterval", 60000);
    test::setCloudSetting("ShareAndCooperation/SACooperationRequestTime", 60000);
    // The two editors differ in user id as well as device. The laptop alone leads to the offer to
    // edit here; with the second user present, the page offers to join instead.
    const QJsonObject laptop{{"userId", "1001"}, {"deviceId", "laptop"}, {"deviceName", "Ada's laptop"}};
    const QJsonObject online{{"userId", "2001"}, {"clientType", "web"}};
    struct Case
    {
        const char *state;
        QJsonArray editors;
        const char *button;
    };
    for (const Case &c :
         {Case{"self", {laptop}, "edit on this computer"}, Case{"together", {laptop, online}, "join cooperation"}}) {
        // The case before left the window short, so each notice starts from the default size
        // again.
        desktop.window()->resize(defaultSize);
        const cloud::File file =
            desktop.addFile(QString("Notice %1.docx").arg(c.state), "text", {{"coEditors", c.editors}});
        const LoadingView view(desktop.open(file));
        ASSERT_TRUE(comesToOffer(view, c.button)) << c.state;
        desktop.roundTrip();
        expectFits(QString("co-editing-%1").arg(c.state));
    }
}

TEST_F(LoadingLayout, RelayAndItsSaveReminder)
{
    // Shortened before the opening, so that the reminder comes up over a window that is already
    // short.
    shorten();
    const LoadingView view(openSample("Unsaved on the tablet.docx"));
    ASSERT_TRUE(comesToOffer(view, "save"));
    // The cast from the button's window gives the dialog itself, which is measured apart from the
    // page.
    expectDialogFits(qobject_cast<QDialog *>(view.button("save")->window()), "relay-save");
    view.button("save")->window()->close();
}

TEST_F(LoadingLayout, RelayThatRunsOutOfSpace)
{
    shorten();
    const QPointer document(openSample("No space for the tablet.docx"));
    const LoadingView view(document.data());
    ASSERT_TRUE(comesToOffer(view, "save"));
    // Set up before the click, because the dialog may appear and block while the click is still
    // being handled. Rejecting it lets the click return.
    test::onNextDialog([](QDialog *dialog) {
        expectDialogFits(dialog, "relay-no-space");
        dialog->reject();
    });
    view.click("save");
    // Turning the dialog down also closes the document, just as going to manage the space does.
    EXPECT_TRUE(waitUntil([&] { return !document; }));
}

TEST_F(LoadingLayout, RelayThatTimesOut)
{
    shorten();
    const LoadingView view(openSample("Silent tablet.docx"));
    desktop.roundTrip();
    // The waiting page is measured first, as the jump below ends the wait and brings up the
    // failure dialog.
    expectFits("relay");
    test::onNextDialog([](QDialog *dialog) {
        expectDialogFits(dialog, "relay-failed");
        dialog->reject();
    });
    // Moves the clock past the relay's time limit instead of sitting it out.
    test::jump(11s);
    test::settle();
}

} // namespace
