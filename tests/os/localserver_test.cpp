#include "support/testing.h"

#include "os/folders.h"
#include "os/localserver.h"

#include <QDir>
#include <QLocalSocket>

using namespace os;

namespace {

/// A server and the peers that it has taken.
struct Server
{
    LocalServer server;
    QList<QLocalSocket *> taken;
    QSignalSpy refused{&server, &LocalServer::refused};

    QList<QLocalSocket *> evicted;

    explicit Server(int mostPeers, LocalServer::WhenFull whenFull = LocalServer::WhenFull::CloseNewcomer)
        : server(mostPeers, whenFull)
    {
        QObject::connect(&server, &LocalServer::newConnection, [this](QLocalSocket *socket) { taken << socket; });
        QObject::connect(&server, &LocalServer::evicting, [this](QLocalSocket *socket) { evicted << socket; });
        EXPECT_TRUE(server.listen(socketPath("crowd")));
    }
};

/// A peer, connected and waiting in the server's queue.
std::unique_ptr<QLocalSocket> peer()
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(socketPath("crowd"));
    EXPECT_TRUE(socket->waitForConnected());
    return socket;
}

TEST(LocalServer, ClosesAPeerOverItsNumberAtOnceAndTakesOneWhenThereIsRoom)
{
    Server crowded(2);
    const auto first = peer();
    const auto second = peer();
    const auto third = peer();
    ASSERT_TRUE(test::waitUntil([&] { return crowded.refused.size() == 1; }));
    EXPECT_EQ(crowded.taken.size(), 2);
    EXPECT_EQ(crowded.server.peers(), 2);
    EXPECT_TRUE(test::waitUntil([&] { return third->state() == QLocalSocket::UnconnectedState; }));

    delete crowded.taken.takeFirst();
    const auto fourth = peer();
    EXPECT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 2; }));
    EXPECT_EQ(crowded.refused.size(), 1);
}

/// Sends `bytes` from `socket`, and has the server read them as the peer `taken`.
void send(QLocalSocket &socket, QLocalSocket *taken, const QByteArray &bytes)
{
    socket.write(bytes);
    ASSERT_TRUE(socket.waitForBytesWritten());
    ASSERT_TRUE(test::waitUntil([&] { return taken->bytesAvailable() == bytes.size(); }));
    taken->readAll();
}

TEST(LocalServer, ANewcomerTakesThePlaceOfAPeerThatHasSentNothingBeforeThatOfOneThatHasGoneQuiet)
{
    Server crowded(3, LocalServer::WhenFull::EvictLongestIdle);
    const auto first = peer();
    ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 1; }));
    send(*first, crowded.taken[0], "read");
    test::advance(100ms);
    const auto second = peer();
    const auto third = peer();
    ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 3; }));
    // What the third sends waits to be read.
    third->write("unread");
    ASSERT_TRUE(third->waitForBytesWritten());
    test::advance(100ms);

    const auto fourth = peer();
    ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 4; }));
    const auto fifth = peer();
    ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 5; }));
    // The first has been quiet for longest, but it has sent something, and the fourth has not.
    EXPECT_EQ(crowded.evicted, (QList<QLocalSocket *>{crowded.taken[1], crowded.taken[3]}));
    EXPECT_EQ(crowded.server.peers(), 3);
    EXPECT_TRUE(crowded.refused.isEmpty());
    EXPECT_TRUE(test::waitUntil([&] {
        return second->state() == QLocalSocket::UnconnectedState && fourth->state() == QLocalSocket::UnconnectedState;
    }));
    EXPECT_EQ(first->state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(crowded.taken[2]->readAll(), "unread");
}

TEST(LocalServer, ANewcomerThatHasSentNothingPushesOutNoPeerThatHasUntilItSends)
{
    Server crowded(2, LocalServer::WhenFull::EvictLongestIdle);
    const auto first = peer();
    const auto second = peer();
    ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 2; }));
    send(*first, crowded.taken[0], "first");
    send(*second, crowded.taken[1], "second");

    const auto silent = peer();
    ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 3; }));
    EXPECT_TRUE(crowded.evicted.isEmpty());
    EXPECT_EQ(crowded.server.peers(), 3);
    const auto later = peer();
    ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 4; }));
    EXPECT_EQ(crowded.evicted, QList<QLocalSocket *>{crowded.taken[2]});

    // Once it sends, the peer that has been quiet longest makes way for it.
    later->write("later");
    ASSERT_TRUE(later->waitForBytesWritten());
    ASSERT_TRUE(test::waitUntil([&] { return crowded.evicted.size() == 2; }));
    EXPECT_EQ(crowded.evicted.last(), crowded.taken[0]);
    EXPECT_EQ(crowded.server.peers(), 2);

    // One that has sent before it is taken is no newcomer of nothing.
    const auto sender = peer();
    sender->write("sender");
    ASSERT_TRUE(sender->waitForBytesWritten());
    ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 5; }));
    EXPECT_EQ(crowded.evicted.last(), crowded.taken[1]);
    EXPECT_EQ(crowded.taken[4]->readAll(), "sender");
    EXPECT_TRUE(crowded.refused.isEmpty());
}

// A peer that has closed its end holds no place, even while its receiver keeps the socket.
TEST(LocalServer, APeerThatHasClosedGivesItsPlaceAtOnce)
{
    Server crowded(2);
    for (int round = 0; round < 2; ++round) {
        auto gone = peer();
        ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == round + 1; }));
        gone->disconnectFromServer();
        ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.last()->state() == QLocalSocket::UnconnectedState; }));
    }
    EXPECT_EQ(crowded.server.peers(), 0);
    const auto next = peer();
    EXPECT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 3; }));
    EXPECT_TRUE(crowded.refused.isEmpty());
}

// What a peer has sent counts before the server has read it, as when the server was stopped meanwhile: that peer is
// not the one that has been quiet longest.
TEST(LocalServer, APeerWhoseBytesWaitUnreadIsNotIdle)
{
    Server crowded(3, LocalServer::WhenFull::EvictLongestIdle);
    const auto first = peer();
    ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 1; }));
    const auto second = peer();
    ASSERT_TRUE(test::waitUntil([&] { return crowded.taken.size() == 2; }));
    EXPECT_EQ(crowded.server.longestIdleFirst(), crowded.taken);

    // Written without a turn of the event loop, which would read it.
    first->write("unread");
    ASSERT_TRUE(first->waitForBytesWritten());
    EXPECT_EQ(crowded.server.longestIdleFirst(), (QList<QLocalSocket *>{crowded.taken[1], crowded.taken[0]}));
}

TEST(LocalServer, GoesOnListeningWhenTheProcessRunsOutOfDescriptors)
{
    if (test::kSanitized)
        GTEST_SKIP() << "the sanitizers need descriptors of their own to check memory";
    Server server(10);
    const auto first = peer();
    const auto second = peer();
    {
        const test::NoDescriptorsLeft none;
        test::settle();
        EXPECT_TRUE(server.taken.isEmpty());
    }
    // The peers waited in the queue, and later ones find the socket where it was.
    EXPECT_TRUE(test::waitUntil([&] { return server.taken.size() == 2; }));
    EXPECT_TRUE(server.server.isListening());
    const auto third = peer();
    EXPECT_TRUE(test::waitUntil([&] { return server.taken.size() == 3; }));
}

} // namespace
