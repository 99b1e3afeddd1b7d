/*
 * Checks how calls to the sync process come back to the slot a caller names. A test::ScriptedProxy
 * records the requests and answers them as told by answer(), fail() or refuse(); the answer is
 * decoded into the result type that the slot declares and delivered from the event loop, not
 * during the call. Receiver writes down what reaches its slots, so a case compares one list of
 * strings. The last two cases cover requests that show up as signals instead.
 */
#include "messages/nubo.h"
#include "support/scriptedproxy.h"
#include "support/testing.h"

using testing::ElementsAre;

namespace {

class Receiver : public QObject
{
    Q_OBJECT

public:
    QStringList heard;

private slots:
    void onRename(bool ok, QString, RenameResult result) { note("rename", ok, result.state); }
    void onGeneric(bool ok, const QString &, const tyx::nubo::NuboIpcResult &result)
    {
        note("generic", ok, result.state);
    }
    void onList(bool, const QString &, const KRpcResponse &result)
    {
        heard << messages::valueOf(result.resultMap, "key");
    }

private:
    // A bool prints as 1 or 0, so an accepted call that came back with state 5 reads "rename 1 5",
    // and a refused one "generic 0 0".
    void note(const QString &slot, bool ok, int state) { heard << QString("%1 %2 %3").arg(slot).arg(ok).arg(state); }
};

} // namespace

TEST(CloudSvrProxy, EachSlotGetsTheResultTypeItDeclares)
{
    test::ScriptedProxy proxy;
    Receiver receiver;
    proxy.fail("rename", 5);
    proxy.refuse("ask");
    proxy.answer("list", {{"key", "value"}});
    tyx::nubo::RenameArg rename;
    rename.newName = "b.docx";

    proxy.asyncCall("rename", QGenericArgument("RenameArg", &rename), &receiver, "onRename");
    proxy.nuboIpcCall(messages::makeIpcArg("ask"), &receiver, "onGeneric");
    proxy.asyncCall("list", QStringList{"a", "b"}, &receiver, "onList");
    EXPECT_TRUE(receiver.heard.isEmpty());
    test::settle();

    EXPECT_THAT(receiver.heard, ElementsAre("rename 1 5", "generic 0 0", "value"));
    EXPECT_EQ(proxy.last("rename").as<tyx::nubo::RenameArg>(), rename);
    EXPECT_THAT(proxy.last("list").list, ElementsAre("a", "b"));
    // An argument whose type name is unknown is turned down at once, with an empty return value.
    EXPECT_TRUE(proxy.asyncCall("rename", QGenericArgument("Unknown", &rename)).isEmpty());
}

TEST(CloudSvrProxy, AnswersOnceAndOnlyToWhoIsThere)
{
    test::ScriptedProxy proxy;
    Receiver receiver;
    auto dead = std::make_unique<Receiver>();
    const auto ask = messages::makeIpcArg("ask");
    proxy.nuboIpcCall(ask, dead.get(), "onGeneric");
    proxy.nuboIpcCall(ask, &receiver, "onMissing");
    proxy.nuboIpcCall(ask, &receiver, "onGeneric");
    // The receiver goes while its request is open, so the reply to it has nowhere to go.
    dead.reset();

    for (const test::Request &request : proxy.requests())
        proxy.reply(request);
    // Stopping the process answers requests that are still open, as the next case shows with
    // "generic 0 1"; nothing is added here because these have had their reply.
    proxy.stopNuboProcess();
    EXPECT_THAT(receiver.heard, ElementsAre("generic 1 0"));
}

TEST(CloudSvrProxy, AScriptCanRefuseWithABodyAndAnswerAgain)
{
    test::ScriptedProxy proxy;
    Receiver receiver;
    proxy.refuse("list", {{"key", "in a refusal"}});
    proxy.asyncCall("list", QStringList{}, &receiver, "onList");
    test::settle();
    ASSERT_THAT(receiver.heard, ElementsAre("in a refusal"));

    proxy.nuboIpcCall(messages::makeIpcArg("ask"), &receiver, "onGeneric");
    const test::Request asked = proxy.last("ask");
    proxy.stopNuboProcess();
    // The stop has already answered this request with a failure; replyAgain() delivers a second
    // answer regardless.
    proxy.replyAgain(asked);
    proxy.replyAgain(proxy.last("list"), {{"key", "twice"}});
    test::settle();
    EXPECT_THAT(receiver.heard, ElementsAre("in a refusal", "generic 0 1", "generic 1 0", "twice"));
}

TEST(CloudSvrProxy, AResultThatDoesNotDecodeIsAFailure)
{
    test::ScriptedProxy proxy;
    Receiver receiver;
    // A result of another type than onGeneric declares: the slot still runs, with ok false and
    // state 0, so the caller is not left waiting.
    proxy.answer("ask", CancelStarItemResult());
    proxy.nuboIpcCall(messages::makeIpcArg("ask"), &receiver, "onGeneric");
    test::settle();
    EXPECT_THAT(receiver.heard, ElementsAre("generic 0 0"));
}

TEST(CloudSvrProxy, TheScriptKeepsAllThatTheCloudsFoldersWereAskedWith)
{
    test::ScriptedProxy proxy;
    const QSignalSpy disk(&proxy, &KZephCloudSvrProxy::cloudDiskRequested);
    proxy.openVirtualCloudDisk("1001", "501", "Team\\Plan.docx", "detailPane", true);
    ASSERT_EQ(proxy.cloudDiskOpenings().size(), 1);
    const test::CloudDiskOpening opening = proxy.cloudDiskOpenings().first();
    EXPECT_THAT((QStringList{opening.userId, opening.fileId, opening.path, opening.source}),
                ElementsAre("1001", "501", "Team\\Plan.docx", "detailPane"));
    EXPECT_TRUE(opening.newWindow);
    EXPECT_EQ(disk.size(), 1);
}

TEST(CloudSvrProxy, OpensOnlyWebAddresses)
{
    test::ScriptedProxy proxy;
    QSignalSpy pages(&proxy, &KCloudSvrProxy::pageRequested);
    for (const char *url : {"", "file:///etc/passwd", "javascript:alert(1)"})
        EXPECT_FALSE(proxy.safeOpenUrl(url)) << url;
    EXPECT_TRUE(proxy.safeOpenUrl("https://www.knubo.example/privacy"));
    EXPECT_EQ(pages.size(), 1);
}

#include "cloudsvrproxy_test.moc"
