#include "support/testing.h"

#include "os/folders.h"
#include "os/localserver.h"

#include <QDir>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace os;

namespace {

/// A server and the peers that it has taken.
struct Server
{
    LocalServer server;
    QList<QLocalSocket *> taken;
    QSignalSpy refused{&server, &LocalServer::refused};

    explicit Server(int mostPeers)
        : server(mostPeers)
    {
        QObject::connect(&server, &LocalServer::newConnection, [this](QLocalSocket *socket) { taken << socket; });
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

/// Takes every descriptor that the process has left, until it is destroyed.
class NoDescriptorsLeft
{
public:
    NoDescriptorsLeft()
    {
        getrlimit(RLIMIT_NOFILE, &m_earlier);
        const rlim_t inUse = QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size();
        rlimit fewer = m_earlier;
        fewer.rlim_cur = inUse + 32;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &fewer), 0);
        for (int file; (file = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_files.push_back(file);
        EXPECT_EQ(errno, EMFILE);
    }

    ~NoDescriptorsLeft()
    {
        for (const int file : m_files)
            ::close(file);
        setrlimit(RLIMIT_NOFILE, &m_earlier);
    }

private:
    rlimit m_earlier{};
    std::vector<int> m_files;
};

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

TEST(LocalServer, GoesOnListeningWhenTheProcessRunsOutOfDescriptors)
{
    Server server(10);
    const auto first = peer();
    const auto second = peer();
    {
        const NoDescriptorsLeft none;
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
