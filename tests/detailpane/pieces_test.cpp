// The pieces of the status panel on their own: the animations, the base of the panes, and the choice of a delegate.

#include "delegates/commondelegate.h"
#include "detailpane/commonpane.h"
#include "detailpane/delegatecontroller.h"
#include "detailpane/panecontent.h"
#include "detailpane/statuspanel.h"
#include "shell/webpage.h"
#include "support/config.h"
#include "support/suite.h"
#include "widgets/litecontentlabel.h"

using namespace knubodlg;
using namespace test;

namespace {

// Checks the pieces of the panel one at a time: the controller that fades and moves a popup, the
// pane that listens to a delegate and sends reports, the shortening of a location, and the choice
// of a delegate. For the controller, this fixture plays the animated widget: it is asked for
// permission and position, shows and hides its popup on request, and logs the animations in
// `calls`. advance() and jump() move the time, so a test can stop in the middle of a delay or
// fade. The other tests build panes and delegates directly and read back their signals, texts and
// reports.
class SlideController : public testing::Test, public IAnimationableWidget
{
protected:
    // x is 10 for `first` and 210 for any other anchor, a null one included, so the popup's x
    // alone tells which anchor it follows.
    QRect targetGeometry(QWidget *anchor, bool) override { return {anchor == &first ? 10 : 210, 40, 100, 50}; }
    QWidget *widget() override { return &popup; }
    bool canShow() override { return mayShow; }
    bool canHide() override { return mayHide; }
    void showWidget() override { popup.show(); }
    void hideWidget() override { popup.hide(); }
    // The kinds are logged as numbers; in the tests below 2 goes with showing, 1 with moving to
    // another anchor and 3 with hiding.
    void beforeAnimation(AnimationKind kind) override { calls << "before " + QString::number(int(kind)); }
    void afterAnimation(AnimationKind kind) override { calls << "after " + QString::number(int(kind)); }
    void setResizeHandler(const ResizeHandler &) override {}
    QWidget *shadowWidget() override { return &shadow; }

    QWidget popup{nullptr, Qt::FramelessWindowHint};
    QWidget shadow, first, second;
    bool mayShow = true;
    bool mayHide = true;
    QStringList calls;
};

TEST_F(SlideController, ShowsAfterTheDelayUnlessThatIsNoLongerWanted)
{
    setConfig(nxl::ConfigFile::Cloud, "tyxoffice/common/knubodlg/componentlabelpaneldelayshow", 60'000);
    KSlideAnimationWidgetController controller(this);
    controller.attachTo(&first, true);
    // A hide requested during the delay calls off the show that is still waiting, so nothing
    // appears after 61 of the 60 seconds needed.
    controller.requestHide(true);
    jump(61s);
    mayShow = false;
    controller.attachTo(&first, true);
    jump(61s);
    mayShow = true;
    controller.attachTo(&first, true);
    // Only 30 of the 60 seconds of the third request have passed. A show left over from the first
    // two would be visible by now.
    jump(30s);
    EXPECT_FALSE(popup.isVisible());

    jump(31s);
    advance(300ms);
    // The popup is already up, so it moves to the new anchor within 200 ms and does not wait for
    // the minute that a first show takes.
    controller.attachTo(&second, true);
    advance(200ms);
    EXPECT_EQ(popup.pos(), QPoint(210, 40));
    EXPECT_EQ(popup.windowOpacity(), 1);
    // The show that was called off and the one refused by canShow() have left no trace here.
    EXPECT_EQ(calls, QStringList({"before 2", "after 2", "before 1", "after 1"}));

    controller.requestHide(true);
    controller.cancelHide();
    advance(300ms);
    mayHide = false;
    controller.requestHide(false);
    advance(300ms);
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(SlideController, ByDefaultShowsSixHundredMillisecondsAfterTheRequest)
{
    KSlideAnimationWidgetController controller(this);
    controller.attachTo(&first, true);
    // A coarse timer may fire 5 % early or late.
    advance(550ms);
    // Five percent of 600 ms are 30 ms, so the timer fires between 570 and 630 ms; the two checks
    // at 550 and 640 ms lie just outside that range.
    EXPECT_FALSE(popup.isVisible());
    advance(90ms);
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(SlideController, AReversedFadeGoesOnFromWhereItWas)
{
    // Fades of 400 seconds make the short advances around each jump negligible, so the opacity
    // follows from the jump alone.
    setPluginSetting("knubodlg/showDuration", 400'000);
    setPluginSetting("knubodlg/hideDuraton", 400'000);
    KSlideAnimationWidgetController controller(this);
    const auto opacityAfter = [&](std::chrono::seconds span) {
        advance(50ms);
        jump(span);
        advance(50ms);
        EXPECT_NEAR(shadow.windowOpacity(), popup.windowOpacity(), 0.02);
        return popup.windowOpacity();
    };
    controller.attachTo(&first, false);
    EXPECT_NEAR(opacityAfter(200s), 0.5, 0.05);
    controller.requestHide(false);
    // Goes on from 0.5 and loses 100/400, which gives 0.25; a fade begun anew from full opacity
    // would stand at 0.75. The next show adds 200/400 to reach 0.75, and the last hide needs 300
    // seconds from there, fewer than the 330 given.
    EXPECT_NEAR(opacityAfter(100s), 0.25, 0.05);
    controller.attachTo(&second, true);
    EXPECT_NEAR(opacityAfter(200s), 0.75, 0.05);
    controller.requestHide(false);
    opacityAfter(330s);
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(SlideController, WithoutSmoothnessEverythingHappensAtOnce)
{
    setPluginSetting("knubodlg/smooth", false);
    KSlideAnimationWidgetController controller(this);
    controller.attachTo(&first, true);
    controller.attachTo(&second, true);
    EXPECT_TRUE(popup.isVisible() && popup.x() == 210);
    controller.attachTo(nullptr, false);
    EXPECT_FALSE(popup.isVisible());
    // Without smoothness a move is announced but has no matching end, whereas showing and hiding
    // log both.
    EXPECT_EQ(calls, QStringList({"before 2", "after 2", "before 1", "before 3", "after 3"}));
}

struct OnlineDelegate : CommonTabStatusDelegate
{
    bool isOnlineFile() override { return true; }
};

TEST(DetailPaneBase, EachReportCarriesItsOwnFields)
{
    Suite suite;
    MainTabStatusPanel panel;
    panel.setWidgetType(KZephPluginWidget::Spreadsheet);
    CommonTabDetailPane pane;
    pane.setPanel(&panel);
    // Without a delegate there is nothing to report on, so no event may be sent.
    pane.dataReport("filetagattribute_move");
    EXPECT_TRUE(events("filetagattribute_move").isEmpty());

    pane.setDelegate(std::make_shared<CommonTabStatusDelegate>());
    pane.delegate()->setFileSrc(FileSrcType::MyCloud);
    pane.delegate()->setValue("fileId", "501");
    // The expected names are in alphabetical order, because the joined keys are compared as one
    // string.
    const std::pair<QString, QString> cases[] = {
        {"rename_click", "type"},
        {"move", "file_src status type"},
        {"upload_click", "file_src status type usertype"},
        {"show", "file_src fileid integritycheckvalue status type"},
        {"backupdrive", "file_src fileid filesize integritycheckvalue login status type usertype"},
    };
    for (const auto &[event, names] : cases) {
        pane.dataReport("filetagattribute_" + event);
        EXPECT_EQ(QStringList(lastEvent("filetagattribute_" + event).keys()).join(' '), names);
    }
    EXPECT_EQ(lastEvent("filetagattribute_move"),
              Fields({{"type", "xls"}, {"status", "normal"}, {"file_src", "_my_cloud"}}));

    pane.setDelegate(std::make_shared<OnlineDelegate>());
    // The caller's "type" wins over the panel's own, but its "file_src" does not: an online
    // delegate always reports "onlinefile".
    pane.dataReport("filetagattribute_rename_click", {{"type", "own"}, {"file_src", "local_file"}});
    EXPECT_EQ(lastEvent("filetagattribute_rename_click"), Fields({{"type", "own"}, {"file_src", "onlinefile"}}));
}

TEST(DetailPaneBase, ListensToOneDelegateAtATime)
{
    const auto former = std::make_shared<CommonTabStatusDelegate>();
    const auto current = std::make_shared<CommonTabStatusDelegate>();
    CommonTabDetailPane pane;
    // `current` is set twice on purpose. A second connection would double its signals and give
    // four actions below instead of two.
    for (const auto &delegate : {former, current, current})
        pane.setDelegate(delegate);
    QList<NotifyActionType> actions;
    QObject::connect(&pane, &KBaseTabDetailPane::sigNotifyAction, [&](NotifyActionType type) { actions << type; });

    former->setTitle("Former");
    emit former->sigNotifyAction(NotifyActionType::Hide);
    current->setTitle("Current");
    // An empty title still asks for a refit, but the label keeps the last text it had.
    current->setTitle({});
    EXPECT_EQ(actions, QList({NotifyActionType::Refit, NotifyActionType::Refit}));
    EXPECT_EQ(pane.findChild<KLiteContentLabel *>()->text(), "Current");
}

TEST(DetailPaneBase, ALocationLosesTheWayToTheCompany)
{
    // The first two parts go if the path begins with "enterprise", in capitals or not, and
    // something follows the company: "Enterprise/Acme/Sales" becomes "Sales". A path that ends
    // with the company stays whole, as does one with a leading slash.
    const std::pair<QString, QString> cases[] = {
        {R"(enterprise\Acme\Sales\2025)", R"(Sales\2025)"},
        {"Enterprise/Acme/Sales", "Sales"},
        {R"(enterprise\Acme)", R"(enterprise\Acme)"},
        {"/enterprise/Acme/Sales", "/enterprise/Acme/Sales"},
    };
    for (const auto &[path, shown] : cases)
        EXPECT_EQ(shownLocation(path, QObject::staticMetaObject), shown);
}

TEST(DelegateController, KindsHaveTheirOwnDelegateAndShareAPane)
{
    using enum KZephPluginWidget::WidgetType;
    Suite suite;
    TabStatusDelegateController controller({});
    const auto writer = controller.getDelegate(nullptr, Writer);
    const auto diagram = controller.getDelegate(nullptr, MindMap);
    // Pdf gets the very delegate object of Writer. A diagram has a delegate of its own but is
    // shown in the same pane.
    EXPECT_EQ(controller.getDelegate(nullptr, Pdf).delegate, writer.delegate);
    EXPECT_TRUE(diagram.delegate->inherits("knubodlg::ProcessonTabStatusDeledate"));
    EXPECT_EQ(diagram.pane, writer.pane);
    EXPECT_FALSE(controller.getDelegate(nullptr, StartPage).pane);

    suite.window()->notifyOpenFiles({"https://news.example/"});
    KZephSubPage *web = suite.window()->tabBar()->currentTab()->subPage();
    EXPECT_FALSE(controller.getDelegate(web, Browser).delegate);
    // A browser page counts as a document only once its page carries a file id; before that the
    // same call yields no delegate.
    web->page()->setProperty("File_ID", "77");
    EXPECT_TRUE(controller.getDelegate(web, Browser).delegate->inherits("knubodlg::WebDocumentTabStatusDelegate"));
}

} // namespace
