/*
 * Drives the add-in with the text commands that pin or verify quick-access items, against a
 * scripted proxy that records requests and gives the answers. A command passes through send(),
 * which moves the clock and reports whether it was accepted. Its outcome comes later: the test
 * answers the recorded request, mostly with confirm(), and the result signal lands in the shared
 * list of answers. The tests compare that list with the commands sent, so they check which command
 * each answer was matched to. The last tests destroy the requester, the add-in or the window at
 * awkward moments.
 */
#include "entry/nubodlg.h"
#include "messages/nubo.h"
#include "support/config.h"
#include "support/linkedaddin.h"
#include "support/modal.h"
#include "support/suite.h"
#include "widgets/litetoast.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using tyx::nubo::SetQuickAccessItemArg;

// The fields for names and addresses travel as Base64 of their UTF-8 bytes, an alphabet without
// the ampersand or the bar that separate a command's parts.
QString base64(const QString &text)
{
    return text.toUtf8().toBase64();
}

// The parts are the verb, the source, the kind, the separator of the fields, and the fields
// themselves: here file 501, group 2001 and an encoded name.
const QString kPinPlan = "pinToQuickAccess&home_list&cloudFile&|&501|2001|" + base64("Plan.docx");
// Holds an ampersand on purpose: unencoded, it would split the command in two.
const QString kUrl = "https://docs.example/a?b=1&c=2";

class Commands : public testing::Test
{
protected:
    using Answer = std::pair<bool, QString>;

    Commands()
    {
        setEnabled(true);
        // The page is the context object, so the connection ends with it, before the add-in is
        // destroyed.
        QObject::connect(KNuboDlg::instance(), &KNuboDlg::commandResultNotify, &page,
                         [this](bool ok, const QString &command) {
                             answers.append({ok, command});
                         });
    }

    void setEnabled(bool enabled)
    {
        QueryQuickAccessStateResult state;
        state.enabled = enabled;
        proxy.answer("queryQuickAccessState", state);
    }

    /// Sends the command well after the one before.
    bool send(const QString &command)
    {
        // A minute between commands keeps the interval check out of tests that are not about it.
        test::jump(1min);
        const bool accepted = addin->respondToCommand(command, &page);
        test::settle();
        return accepted;
    }

    // Echoes what identifies the item, since answers are matched to commands by content. The app
    // id goes back as the APPID entry of extraParam.
    void confirm(const test::Request &request)
    {
        const auto arg = request.as<SetQuickAccessItemArg>();
        SetQuickAccessItemResult result;
        result.item.fileId = arg.fileId;
        result.item.groupId = arg.groupId;
        result.item.type = arg.type;
        result.item.url = arg.url;
        result.item.extraParam = {{"APPID", arg.appId}};
        proxy.reply(request, result);
        test::settle();
    }

    // The order matters: the proxy refers into the suite, and the add-in is linked after both and
    // destroyed before them.
    test::Suite suite;
    test::ScriptedProxy &proxy = suite.proxy();
    test::LinkedAddin addin;
    QObject page;
    QList<Answer> answers;
};

TEST_F(Commands, MalformedOnesAreRefusedWithTheirLogLine)
{
    const QString pin = "cmdParse_pinToQuickAccess: ";
    const QString verify = "cmdParse_vertifyToQuickAccess: ";
    // An empty source or type counts as missing, even when the fields are complete. A source of %2
    // must be logged literally, though chained QString::arg calls would take it for a placeholder.
    // An address that decodes to a file URL is refused as well as one that doesn't decode, which
    // is logged as empty.
    const std::pair<QString, QString> cases[] = {
        {"activate&pinToQuickAccess", pin + "args not enough"},
        {"pinToQuickAccess&home&cloudFile", pin + "params not enough for type: cloudFile, src:home"},
        {"pinToQuickAccess&&cloudFile&|&1|2|", pin + "params not enough for type: cloudFile, src:"},
        {"pinToQuickAccess&%2&url&|&" + base64(kUrl), pin + "params not enough for type: url, src:%2"},
        {"pinToQuickAccess&home&url&|&" + base64("file:///etc") + "|", pin + "no vaild url: file:///etc"},
        {"pinToQuickAccess&home&webApp&|&7||not base64!", pin + "no vaild url: "},
        {"pinToQuickAccess&home&folder&|&1|2|", pin + "no valid src type: folder"},
        {"vertifyQuickAccessItem&home&file&|", verify + "args not enough"},
        {"vertifyQuickAccessItem&home&&|&501", verify + "params not enough for key = 501, type: , src:home"},
    };
    for (const auto &[command, line] : cases) {
        EXPECT_FALSE(send(command)) << qPrintable(command);
        EXPECT_EQ(test::logged(line + " with cmd:" + command), 1) << qPrintable(command);
    }
    // The prefix is case-sensitive: a capital A is enough to refuse a command that is otherwise
    // well formed.
    for (const char *command : {"", "activate", "Activate&pinToQuickAccess&home&cloudFile&|&1|2|", "unpin&home"})
        EXPECT_FALSE(send(command)) << command;

    EXPECT_EQ(proxy.count("setQuickAccessItem"), 0);
    EXPECT_THAT(answers, IsEmpty());
}

// Covers the optional prefix, verbs and kinds in capitals, and a field separator of two
// characters.
TEST_F(Commands, EachKindIsSentAndItsAnswerFindsItsOwnCommand)
{
    const QStringList commands{
        "activate&PINTOQUICKACCESS&home&CLOUDFILE&|&501|2001|",
        "pinToQuickAccess&home&url&::&" + base64(kUrl) + "::" + base64("Café"),
        "pinToQuickAccess&home&webApp&|&app-9|" + base64("Forms") + "|" + base64("https://forms.example"),
    };
    for (const QString &command : commands)
        ASSERT_TRUE(send(command));

    const QList<test::Request> requests = proxy.requests("setQuickAccessItem");
    QStringList sent;
    for (const test::Request &request : requests) {
        const auto arg = request.as<SetQuickAccessItemArg>();
        // The kinds cloudFile and webApp become the types file and app. The closing 01 is dstLowId
        // and dstHighId run together.
        sent << QString::fromStdString(arg.type + ',' + arg.fileId + ',' + arg.groupId + ',' + arg.url + ',' + arg.title
                                       + ',' + arg.appId + ',' + arg.dstLowId + arg.dstHighId);
    }
    ASSERT_THAT(sent, ElementsAre("file,501,2001,,,,01", "url,,," + kUrl + ",Café,,01",
                                  "app,,,https://forms.example,Forms,app-9,01"));

    // Answering in reverse shows that matching doesn't rest on the order of sending.
    for (const int index : {2, 1, 0})
        confirm(requests[index]);
    EXPECT_THAT(answers, ElementsAre(Answer(true, commands[2]), Answer(true, commands[1]), Answer(true, commands[0])));
}

TEST_F(Commands, AnAnswerOfTheSameGroupFindsTheCommandOfItsOwnFile)
{
    const QString pinBudget = "pinToQuickAccess&home_list&cloudFile&|&777|2001|" + base64("Budget.xlsx");
    ASSERT_TRUE(send(kPinPlan));
    ASSERT_TRUE(send(pinBudget));
    const QList<test::Request> requests = proxy.requests("setQuickAccessItem");
    ASSERT_EQ(requests.size(), 2);

    // The plan's command comes first, and it names the same group.
    confirm(requests[1]);
    EXPECT_THAT(answers, ElementsAre(Answer(true, pinBudget)));

    // An answer that names only the group still finds the command.
    SetQuickAccessItemResult groupOnly;
    // The budget command has had its answer, so just one open command still names group 2001.
    groupOnly.item.groupId = "2001";
    proxy.reply(requests[0], groupOnly);
    test::settle();
    EXPECT_THAT(answers, ElementsAre(Answer(true, pinBudget), Answer(true, kPinPlan)));
}

TEST_F(Commands, AFailedPinIsAnsweredButOneWithoutGroupIsNot)
{
    proxy.fail("setQuickAccessItem");
    send(kPinPlan);
    EXPECT_THAT(answers, ElementsAre(Answer(false, kPinPlan)));

    proxy.hold("setQuickAccessItem");
    // The command leaves its group empty, so the request takes group 9 from this file information.
    // The confirmed pin then adds no answer to the one from the failure above.
    proxy.answer("getFileInfo", {{"result", R"({"fileId":"502","groupId":"9"})"}});
    EXPECT_TRUE(send("pinToQuickAccess&home&cloudFile&|&502||"));
    EXPECT_EQ(proxy.last("setQuickAccessItem").as<SetQuickAccessItemArg>().groupId, "9");
    confirm(proxy.last("setQuickAccessItem"));
    EXPECT_EQ(answers.size(), 1);
}

TEST_F(Commands, WebAppsCanBeSwitchedOff)
{
    test::setPluginSetting("knubodlg/isAddAppTypeAvailable", false);
    EXPECT_FALSE(send("pinToQuickAccess&home&webApp&|&7||" + base64(kUrl)));
    // The command is well formed, so the refusal comes from the setting and leaves no parsing line
    // in the log.
    EXPECT_EQ(test::logged("cmdParse"), 0);
}

TEST_F(Commands, ThoseThatFollowAPinTooSoonAreRefused)
{
    // At 600, commands a minute apart are still too close; the jump of ten minutes near the end
    // gets past it.
    test::setPluginSetting("knubodlg/requestQuickAccessMinInterval", 600);
    const QString verify = "vertifyQuickAccessItem&home&file&|&501";
    ASSERT_TRUE(send(kPinPlan));

    // The repeat is recognised whatever its case.
    EXPECT_FALSE(send(kPinPlan.toLower()));
    EXPECT_EQ(test::logged("add repeatedly"), 1);
    EXPECT_FALSE(send(verify));
    EXPECT_EQ(test::logged("frequent operation"), 1);
    // The verify that was just refused still counts as the one before, so this one is logged as a
    // repeat.
    EXPECT_FALSE(send(verify));
    EXPECT_EQ(test::logged("vertify repeatedly"), 1);
    EXPECT_EQ(suite.window()->findChild<KLiteToastWidget *>(), nullptr);

    // Called without send(), so no time passes since the last refusal. This one shows a toast,
    // where the three above showed none.
    EXPECT_FALSE(addin->respondToCommand(kPinPlan, &page));
    const auto *toast = suite.window()->findChild<KLiteToastWidget *>();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->defaultText(), "Frequent operation");

    test::jump(10min);
    EXPECT_TRUE(send(verify));
}

TEST_F(Commands, APinAndAVerifyOfOneItemDoNotTakeEachOthersAnswer)
{
    const QString verify = "vertifyQuickAccessItem&home&file&|&501";
    // In sorted order this verify comes before the pin and the plain one after it. A search by
    // item 501 alone, taking the first match, would therefore give one of the two answers to the
    // wrong command.
    const QString sortedBeforeThePin = "activate&" + verify;
    for (const QString &command : {kPinPlan, verify})
        send(command);
    proxy.replyFailure(proxy.last("verifyQuickAccessItem"));
    test::settle();
    send(sortedBeforeThePin);
    confirm(proxy.last("setQuickAccessItem"));

    EXPECT_THAT(answers, ElementsAre(Answer(false, verify), Answer(true, kPinPlan)));
}

TEST_F(Commands, TheRequesterMayDieWhileTheGuideIsOpen)
{
    setEnabled(false);
    send("vertifyQuickAccessItem&home&file&|&501");
    proxy.answer("enableQuickAccess", EnableQuickAccessResult());
    auto requester = std::make_unique<QObject>();
    // The handler must be in place before the command that opens the guide. It destroys the
    // requester first and then accepts, so the pin goes on without anyone to tell.
    test::onNextDialog([&](QDialog *guide) {
        requester.reset();
        guide->accept();
    });

    EXPECT_TRUE(addin->respondToCommand(kPinPlan, requester.get()));
    test::settle();
    confirm(proxy.last("setQuickAccessItem"));
    EXPECT_THAT(answers, IsEmpty());
}

TEST_F(Commands, TheAddinAndItsWindowMayGoWhileTheGuideIsOpen)
{
    setEnabled(false);
    send("vertifyQuickAccessItem&home&file&|&501");
    // Deletes both from inside the open guide; the command must still return true, and nothing may
    // be enabled afterwards.
    test::onNextDialog([&](QDialog *) {
        addin.free();
        delete suite.window();
    });

    EXPECT_TRUE(send(kPinPlan));
    EXPECT_EQ(proxy.count("enableQuickAccess"), 0);
}

TEST_F(Commands, AToastOutlivesTheAddin)
{
    send(kPinPlan);
    confirm(proxy.last("setQuickAccessItem"));
    // A QPointer turns null when its object is deleted, so the last check sees the toast gone
    // without touching freed memory.
    const QPointer toast = suite.window()->findChild<KLiteToastWidget *>();
    ASSERT_TRUE(toast);

    addin.free();
    test::advance(10s);
    EXPECT_FALSE(toast);
}

} // namespace
