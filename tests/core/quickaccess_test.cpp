#include "core/quickaccess.h"
#include "support/modal.h"
#include "support/suite.h"
#include "widgets/litetoast.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QMovie>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kEvent[] = "cloud_clientfunctions_homepage_pin2quickaccess";
constexpr char kOffline[] = "Not connected to the network, please check the network and try again";
constexpr char kUpgrade[] = "Upgrade to Quick Access";

class QuickAccess : public testing::Test
{
protected:
    void pin(const QString &fileId, const QString &groupId = "2001")
    {
        quickAccess.processPinFileToQuickAccessRequest(fileId, groupId, {}, "home_list_row", nullptr);
        test::settle();
    }

    void replyState(bool enabled, int state = 0, bool fromCache = false)
    {
        QueryQuickAccessStateResult result;
        result.state = state;
        result.enabled = enabled;
        result.fromCache = fromCache;
        proxy.reply(proxy.last("queryQuickAccessState"), result);
        test::settle();
    }

    void replyToPin(const SetQuickAccessItemResult &result)
    {
        proxy.reply(proxy.last("setQuickAccessItem"), result);
        test::settle();
    }

    QStringList sentFileIds() const
    {
        QStringList fileIds;
        for (const test::Request &request : proxy.requests("setQuickAccessItem"))
            fileIds << QString::fromStdString(request.as<tyx::nubo::SetQuickAccessItemArg>().fileId);
        return fileIds;
    }

    /// The texts of the toasts that exist.
    QStringList toasts() const
    {
        QStringList texts;
        for (const KLiteToastWidget *toast : suite.window()->findChildren<KLiteToastWidget *>())
            texts << toast->defaultText();
        return texts;
    }

    test::Suite suite;
    test::ScriptedProxy &proxy = suite.proxy();
    KZephItemQuickAccess quickAccess;
};

TEST_F(QuickAccess, OutcomesAreToldInOneToastAndReported)
{
    replyState(true);
    pin("1");
    SetQuickAccessItemResult result;
    result.item.type = "Folder";
    result.item.name = "Plans.2024.old";
    replyToPin(result);
    EXPECT_THAT(toasts(), ElementsAre("Added to \"Home > Documents > Quick Access\""));
    test::Fields fields{{"position", "home"}, {"behavior", "add_quickaccess"}, {"entrance", "home_list_row"},
                        {"satus", "success"}, {"type", "cloud_folder"},        {"doctype", "old"}};
    EXPECT_EQ(test::lastEvent(kEvent), fields);

    pin("2");
    result.state = 1;
    result.message = "the list is full";
    replyToPin(result);
    EXPECT_THAT(toasts(), ElementsAre("Failed add to Quick Access:the list is full"));
    fields["satus"] = "fail:the list is full";
    fields.remove("type");
    fields.remove("doctype");
    EXPECT_EQ(test::lastEvent(kEvent), fields);

    proxy.refuse("setQuickAccessItem");
    pin("3");
    EXPECT_THAT(toasts(), ElementsAre(kOffline));
}

TEST_F(QuickAccess, QueuedPinsGoOneByOneAndStopAtAFailure)
{
    proxy.answer("enableQuickAccess", EnableQuickAccessResult());
    for (const char *fileId : {"1", "2", "3"})
        pin(fileId);
    test::clickOnNextDialog(kUpgrade);
    replyState(false);
    EXPECT_THAT(sentFileIds(), ElementsAre("1"));

    replyToPin({});
    proxy.replyFailure(proxy.last("setQuickAccessItem"));
    test::settle();
    EXPECT_THAT(sentFileIds(), ElementsAre("1", "2"));
}

TEST_F(QuickAccess, AFailedStateCountsOnlyWhenItIsRemembered)
{
    pin("1");
    replyState(true, 3);
    EXPECT_THAT(sentFileIds(), IsEmpty());

    proxy.signOut();
    pin("2");
    proxy.signIn();
    replyState(true, 3, true);
    EXPECT_THAT(sentFileIds(), ElementsAre("2"));
}

TEST_F(QuickAccess, DecliningTheGuideOrCancellingTheSignInDropsTheQueue)
{
    replyState(false);
    test::clickOnNextDialog("not now");
    pin("1");
    EXPECT_EQ(proxy.count("enableQuickAccess"), 0);
    emit proxy.signal_broadcast("act=broadcast&quickAccessEnableStatusChange=true");
    pin("2");
    replyToPin({});

    proxy.signOut();
    pin("3");
    emit proxy.signal_notify("LoginCancel");
    proxy.signIn();
    replyState(true);
    EXPECT_THAT(sentFileIds(), ElementsAre("2"));
}

TEST_F(QuickAccess, TheGuideNeverOpensWithoutAPinThatWaits)
{
    bool guideOpened = false;
    test::onNextDialog([&](QDialog *guide) {
        guideOpened = true;
        guide->reject();
    });
    pin("1");
    replyState(true);
    replyToPin({});

    // The next account has Quick Access off.
    proxy.signOut();
    proxy.signIn();
    replyState(false);
    EXPECT_FALSE(guideOpened);
}

TEST_F(QuickAccess, AFailedEnablingKeepsTheQueueForTheNextTry)
{
    replyState(false);
    proxy.fail("enableQuickAccess");
    test::clickOnNextDialog(kUpgrade);
    pin("1");
    EXPECT_THAT(toasts(), ElementsAre(kOffline));

    proxy.answer("enableQuickAccess", EnableQuickAccessResult());
    test::clickOnNextDialog(kUpgrade);
    pin("2");
    EXPECT_THAT(sentFileIds(), ElementsAre("1"));
}

TEST_F(QuickAccess, OnlyAWellFormedBroadcastChangesTheState)
{
    replyState(false);
    for (const char *message : {"ACT=BROADCAST&other=1&QUICKACCESSENABLESTATUSCHANGE=TRUE", "act=broadcast&",
                                "act=broadcast&quickAccessEnableStatusChange=", "quickAccessEnableStatusChange=false"})
        emit proxy.signal_broadcast(message);
    pin("1");
    EXPECT_THAT(sentFileIds(), ElementsAre("1"));
}

TEST_F(QuickAccess, NothingIsPinnedWithoutAFileOrAHost)
{
    replyState(true);
    EXPECT_FALSE(quickAccess.processPinFileToQuickAccessRequest({}, "2001", {}, "home", nullptr));
    EXPECT_EQ(test::logged("KZephItemQuickAccess::processPinFileToQuickAccessRequest Incomplete parameters!"), 1);
    quickAccess.processPinUrlToQuickAccessRequest("docs", {}, "Docs", "home", nullptr);

    proxy.answer("getFileInfo", {{"result", "{}"}});
    pin("7", {});
    EXPECT_THAT(proxy.last("getFileInfo").list, ElementsAre(R"({"fileId":"7"})"));
    EXPECT_THAT(toasts(), ElementsAre("add failed: unable to obtain file information."));
    EXPECT_THAT(sentFileIds(), IsEmpty());
}

TEST_F(QuickAccess, TheGuidePlaysItsAnimationAndClosingRefuses)
{
    test::onNextDialog([](QDialog *guide) {
        const auto *movie = guide->findChild<QMovie *>();
        EXPECT_TRUE(movie && movie->isValid() && movie->frameCount() > 1);
        test::screenshot(guide, "quickaccess-guide-light");
        guide->close();
    });
    EXPECT_EQ(KZephItemQuickAccess::showEnableQuickAccessDlg(), 2);

    // The guide takes its colours when it is built.
    KTheme::instance()->setDark(true);
    test::onNextDialog([](QDialog *guide) {
        test::screenshot(guide, "quickaccess-guide-dark");
        guide->close();
    });
    KZephItemQuickAccess::showEnableQuickAccessDlg();
    EXPECT_EQ(test::logged("missing"), 0);
}

} // namespace
