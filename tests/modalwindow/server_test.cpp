/*
 * Drives the modal server through raw local sockets, which lets the tests send split, malformed
 * and oversized lines as well as proper ones. A host window opens the server and is blocked,
 * clients connect by the returned name, and the window is released by an answer, a time-out,
 * silence or its own destruction. The server works on a thread of its own, so tests use a
 * heartbeat round trip to know that earlier lines were handled, and count threads to see that it
 * ended.
 */
#include "hostwindow.h"
#include "support/config.h"

#include "modalwindow/communicatorserver.h"
#include "modalwindow/modaleventloop.h"

#include <QLocalSocket>

namespace {

/// A peer that writes what the test tells it to, in its own words rather than through the product's encoder.
class RawClient
{
public:
    explicit RawClient(const QString &name)
    {
        // Tries again until connected, since the name is known before the server's thread listens
        // on it.
        EXPECT_TRUE(test::waitUntil([&] {
            socket.connectToServer(name);
            return socket.state() == QLocalSocket::ConnectedState;
        }));
    }

    void write(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }

    // A message is one line of base64, so newlines inside the text cannot end it early.
    void send(const QByteArray &text) { write(text.toBase64() + '\n'); }

    /// The next text that starts so; empty when none comes.
    QString expect(const QString &start)
    {
        QString text;
        const bool found = test::waitUntil([&] {
            // Lines that do not start as asked are read and dropped, so a test must expect replies
            // in the order in which they come.
            while (socket.canReadLine() && !text.startsWith(start))
                text = QByteArray::fromBase64(socket.readLine());
            return text.startsWith(start);
        });
        return found ? text : QString();
    }

    /// Returns when the server has handled all that was sent before.
    void roundTrip()
    {
        // The server answers a heartbeat with its number plus one, after the lines sent earlier on
        // this connection. Settling then lets the window's thread act on what the server's thread
        // passed to it.
        send("heartBeatMsg=0\n");
        EXPECT_EQ(expect("heartBeatMsg"), "heartBeatMsg=1\n");
        test::settle();
    }

    QLocalSocket socket;
};

int threadCount()
{
    // Linux keeps one directory per thread of the process here.
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

TEST(ModalProtocol, WritesKeysInOrderAndEscapesNothing)
{
    using namespace modal;
    // The window id is cut to its low 32 bits, 0x500000007 becoming 7, and the percent sign goes
    // out unescaped.
    EXPECT_THAT(getMsgStrFromMap(makeMsg(WIN_CLOSED, 0x500000007, "50%2")).toStdString(),
                testing::MatchesRegex("msgType=19&result=50%2&wid=7&msgId=[0-9]+"));
    EXPECT_THAT(getMsgStrFromMap({}).toStdString(), testing::MatchesRegex("msgId=[0-9]+"));
    // The value ends at a second equals sign, a part without one is dropped, the later of two
    // equal keys wins, and an empty value is kept.
    EXPECT_EQ(getMsgMapFromStr("result=x=y&&lone&a=1&a=2&b="), (MsgMap{{"result", "x"}, {"a", "2"}, {"b", ""}}));
}

TEST(ModalServer, NeedsAParentAndListensForThisUserOnly)
{
    QString name = "untouched";
    EXPECT_FALSE(KWindowModal::instance()->createModalServer(nullptr, &name, nullptr, {}, 3000, true, true));
    // A refusal leaves the caller's name as it was.
    EXPECT_EQ(name, "untouched");

    HostWindow window;
    name = window.block();
    EXPECT_TRUE(name.startsWith(QString("%1~{").arg(quint32(window.winId()))));
    const RawClient client(name);
    EXPECT_FALSE(QFile::permissions(client.socket.fullServerName()) & (QFile::WriteGroup | QFile::WriteOther));
}

TEST(ModalServer, SplitLinesAndRubbishDisturbNothing)
{
    HostWindow window;
    RawClient client(window.block());
    client.send("msgType=1000&wid=7&msgId=1");
    client.write("\n\r\n!!!not base64\xff\n");
    // An unknown type, a result without a type, a type that is no number and empty keys: none of
    // them may release the window.
    for (const char *text : {"msgType=77&wid=7", "wid=7&result=no", "msgType=x", "&=&=="})
        client.send(text);
    // The reply is one past the largest signed 32-bit number, so the sum has to be made in a wider
    // type.
    client.send("heartBeatMsg=2147483647\n");
    EXPECT_EQ(client.expect("heartBeatMsg"), "heartBeatMsg=2147483648\n");

    // The first half would by itself be a close report with half an answer.
    const QByteArray line = QByteArray("wid=7&msgType=19&result=whole 云 answer&msgId=2").toBase64() + '\n';
    // 36 base64 characters are 27 bytes, "wid=7&msgType=19&result=who". Decoded too early, that
    // would release the window with the answer "who". The heartbeat before it has no number and
    // counts as 0.
    client.write(QByteArray("heartBeatMsg").toBase64() + '\n' + line.left(36));
    EXPECT_EQ(client.expect("heartBeatMsg"), "heartBeatMsg=1\n");
    test::settle();
    EXPECT_TRUE(window.blocker());

    // Completes the line and sends it a second time; the window must still get one answer.
    client.write(line.mid(36) + line);
    ASSERT_TRUE(window.waitUntilFree());
    EXPECT_EQ(window.answers, QStringList{"whole 云 answer"});
}

TEST(ModalServer, ALineThatIsTooLongOrNeverEndsDropsItsConnection)
{
    HostWindow window;
    const QString name = window.block();
    RawClient client(name);
    client.roundTrip();

    // One byte over the cap, sent without and with a newline, so the server must not wait for the
    // line's end to judge its length.
    const QByteArray flood(modal::kMostLineBytes + 1, 'A');
    for (const QByteArray &bytes : {flood, flood + '\n'}) {
        RawClient hostile(name);
        hostile.write(bytes);
        EXPECT_TRUE(test::waitUntil([&] { return hostile.socket.state() == QLocalSocket::UnconnectedState; }));
    }
    client.roundTrip();
    EXPECT_TRUE(window.blocker());
    EXPECT_EQ(test::logged("drops a client whose line is too long"), 2);
}

TEST(ModalServer, AnswersWhenTheLastAnnouncedWindowHasGone)
{
    HostWindow window;
    const QString name = window.block();
    RawClient first(name);
    RawClient second(name);
    first.send("msgType=1000&wid=1");
    second.send("msgType=1000&wid=2");
    second.roundTrip();

    // Window 2 is still announced, so closing window 1 neither releases the host nor delivers its
    // result.
    first.send("msgType=19&result=early&wid=1");
    first.roundTrip();
    EXPECT_TRUE(window.blocker());

    // Type 16 of the last window ends the session with an empty answer, whatever result it
    // carries.
    second.send("msgType=16&result=ignored&wid=2");
    ASSERT_TRUE(window.waitUntilFree());
    EXPECT_EQ(window.answers, QStringList{""});
}

TEST(ModalServer, ASecondServerCancelsTheFirst)
{
    HostWindow window;
    test::settle();
    const int threads = threadCount();
    RawClient first(window.block());
    first.roundTrip();

    RawClient second(window.block());
    ASSERT_TRUE(test::waitUntil([&] { return first.socket.state() == QLocalSocket::UnconnectedState; }));
    for (const QString &text : modal::readLines(first.socket).texts)
        EXPECT_FALSE(text.startsWith("msgType=19"));
    EXPECT_TRUE(window.blocker());

    // This client never announced a window and names none, yet its close report is taken.
    second.send("msgType=19&result=unannounced");
    ASSERT_TRUE(window.waitUntilFree());
    // The cancelled first server delivers an empty answer, the second the text it received.
    EXPECT_EQ(window.answers, (QStringList{"", "unannounced"}));
    // Both message threads end before the process does, or their last objects are torn down with it.
    EXPECT_TRUE(test::waitUntil([&] { return threadCount() <= threads; }));
}

TEST(ModalServer, NobodyConnectingEndsInTheTimeOutWithoutAnAnswer)
{
    HostWindow window;
    // Twenty milliseconds to connect; no answer is delivered when they have passed.
    window.block(20);
    EXPECT_TRUE(window.blocker());
    ASSERT_TRUE(window.waitUntilFree());
    EXPECT_TRUE(window.answers.isEmpty());
    EXPECT_EQ(test::logged("onCheckFirstClientConnect firstConnected:0"), 1);
}

TEST(ModalServer, ASilentClientIsDropped)
{
    HostWindow window;
    RawClient client(window.block());
    client.roundTrip();

    // The server's thread sleeps until its next check, at most a second of real time, which counts as silence too.
    test::jump(2500ms);
    // This wait is meant to run out: with its 1.2 seconds the silence comes to about 3.7 seconds
    // and must still be tolerated. The next jump brings it to about 5, past the limit.
    EXPECT_FALSE(test::waitUntil([&] { return !window.blocker(); }, 1200ms));
    test::jump(1300ms);
    EXPECT_TRUE(test::waitUntil([&] { return !window.blocker(); }, 2s));
    ASSERT_TRUE(window.waitUntilFree());
    EXPECT_TRUE(window.answers.isEmpty());
    EXPECT_EQ(test::logged("Server:heartBeatTimeout"), 1);
}

TEST(ModalServer, TurnsACrowdAwayAndStillHearsItsClient)
{
    HostWindow window;
    const QString name = window.block();
    RawClient client(name);
    client.roundTrip();

    std::vector<std::unique_ptr<RawClient>> crowd;
    // The vector keeps all hundred sockets open at once; as temporaries they would disconnect one
    // after another and never make a crowd.
    for (int count = 0; count < 100; ++count)
        crowd.push_back(std::make_unique<RawClient>(name));
    EXPECT_TRUE(test::waitUntil([&] {
        return std::any_of(crowd.begin(), crowd.end(),
                           [](const auto &peer) { return peer->socket.state() != QLocalSocket::ConnectedState; });
    }));
    client.roundTrip();
    EXPECT_TRUE(window.blocker());
}

TEST(ModalServer, ListensOnWhenTheProcessRunsOutOfDescriptors)
{
    if (test::kSanitized)
        GTEST_SKIP() << "the sanitizers need descriptors of their own to check memory";
    HostWindow window;
    const QString name = window.block();
    RawClient client(name); // the server ends with its last client
    client.roundTrip();

    // Lives outside the block, so the connection made while descriptors were short is still open
    // afterwards.
    std::optional<RawClient> waiting;
    {
        // The one descriptor left is the client's, and the server's thread has none to take it with.
        const test::NoDescriptorsLeft none(1);
        waiting.emplace(name);
        test::settle();
    }
    // RawClient connects only in its constructor, so a reply here means that the server took up
    // the waiting connection later.
    waiting->roundTrip();
    RawClient(name).roundTrip();
    EXPECT_TRUE(window.blocker());
}

TEST(ModalServer, MayBlockOnlyOnceAClientIsThere)
{
    HostWindow window;
    // Has to be set before block(), which creates the server that it applies to.
    window.setProperty("showModelAfterClientConnect", true);
    const QString name = window.block();
    test::settle();
    EXPECT_FALSE(window.blocker());

    RawClient(name).roundTrip();
    // The client was a temporary and is gone by now, perhaps with the server and the blocker, so
    // the log is checked and not the blocker.
    EXPECT_EQ(test::logged("modalWidget->show"), 1);
}

TEST(ModalServer, MirrorsActivationsWithoutEchoingThem)
{
    test::setCloudSetting("modalWindowLog", "true");
    HostWindow window;
    RawClient client(window.block());
    client.roundTrip();
    const QString activation = QString("msgType=24&wid=%1&").arg(quint32(window.blocker()->winId()));
    test::advance(300ms);
    client.roundTrip();

    client.send("msgType=24&wid=7");
    client.roundTrip();
    EXPECT_EQ(test::logged(" follow 7"), 1);
    // Starts after the round trip, so the heartbeat's reply is not counted, and shows that
    // following the client's activation sends nothing back.
    const QSignalSpy sent(KWindowModal::instance()->serverOf(&window), &KWindowCommunicatorServer::sendMsgMap);
    test::advance(300ms);
    EXPECT_TRUE(sent.isEmpty());

    // Moving the blocker is a change on this side, which does have to be reported to the client.
    window.blocker()->move(40, 40);
    test::advance(300ms);
    EXPECT_FALSE(sent.isEmpty());
    EXPECT_NE(client.expect(activation), "");
}

TEST(ModalServer, DestroyingTheParentAtAnyMomentLeavesNoThread)
{
    const HostWindow other;
    test::settle();
    const int threads = threadCount();

    // The order matters: the comparison with Connected below takes in Answering as well.
    enum Moment { AtOnce, Listening, Connected, Answering };
    for (const Moment moment : {AtOnce, Listening, Connected, Answering}) {
        auto window = std::make_unique<HostWindow>();
        const QString name = window->block();
        std::optional<RawClient> client;
        if (moment == Listening) {
            ASSERT_TRUE(test::waitUntil([&] { return test::logged("listen " + name) > 0; }));
        }
        if (moment >= Connected)
            client.emplace(name).roundTrip();
        if (moment == Answering)
            client->send("msgType=19&result=late");

        window.reset();
        if (moment == Connected) {
            // A connected client is told to close. With the id directly behind the type, the
            // message carries no result.
            EXPECT_NE(client->expect("msgType=19&wid="), "");
        }
        EXPECT_TRUE(test::waitUntil([&] { return threadCount() <= threads; })) << moment;
        // The socket's file must go together with the thread.
        EXPECT_FALSE(QFile::exists(QDir::tempPath() + '/' + name));
    }
}

TEST(ModalServer, InWaitingModeALoopGetsTheAnswerOrTimesOut)
{
    HostWindow window;
    RawClient client(window.block(600000, true));
    client.roundTrip();
    // The loop exists before the answer is sent, so it cannot miss it.
    KModalWindowEventLoop answered(KWindowModal::instance()->serverOf(&window), 10);
    client.send("msgType=19&result=yes");
    answered.exec();
    EXPECT_EQ(answered.result(), "yes");
    EXPECT_FALSE(answered.hasTimedOut());

    window.block(600000, true);
    KModalWindowEventLoop unanswered(KWindowModal::instance()->serverOf(&window), 10);
    unanswered.exec();
    EXPECT_TRUE(unanswered.hasTimedOut());
    EXPECT_TRUE(window.waitUntilFree());
    // In waiting mode the answer goes to the loop, so even the earlier "yes" never reached the
    // window's slot.
    EXPECT_TRUE(window.answers.isEmpty());
}
