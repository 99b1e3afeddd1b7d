#include "messages/nubo.h"
#include "messages/synclink.h"
#include "os/folders.h"
#include "shell/cloudsvrproxy.h"
#include "support/testing.h"

#include <QBuffer>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray noticeBytes(const QString &text)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    synclink::writeFrame(device, synclink::makeNotice(synclink::FrameKind::Notify, text));
    return bytes;
}

QByteArray header(quint32 length)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes;
}

/// The sockets that lie in a folder.
QStringList socketsIn(const QString &folder)
{
    QStringList sockets;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::System))
        sockets << entry.filePath();
    return sockets;
}

/// What a host that was killed leaves behind: a socket that nobody listens on.
void leaveStaleSocket(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
    ::close(socket);
}

/// A host whose sync process is a peer that sends `bytes`, once the file `after` exists.
struct HostOfPeer
{
    HostOfPeer(const QByteArray &bytes, const QString &after = {})
    {
        qputenv("KNUBO_INSTALL_DIR", (QCoreApplication::applicationDirPath() + "/syncpeer").toLocal8Bit());
        qputenv("KNUBO_PEER_SEND", bytes.toHex());
        qputenv("KNUBO_PEER_AFTER", after.toLocal8Bit());
        proxy.startNuboProcess();
        proxy.request("getNuboVersion", {}, &proxy, [this](bool ok, const NuboIpcResult &) { answer = ok; });
    }

    KZephCloudSvrProxy proxy;
    QSignalSpy notices{&proxy, &KCloudSvrProxy::signal_notify};
    std::optional<bool> answer;
};

} // namespace

TEST(SyncProcessLink, AFrameTooLongOrUndecodableLosesTheSyncProcess)
{
    const QByteArray truncated = QByteArray::fromHex("08 0001 00"); // an i32 field that ends early
    const QByteArray filler(32 << 10, 'x');
    const QByteArray later = noticeBytes("later");
    for (const QByteArray &bad :
         {header(0xffffffff) + later, header(0x7ffffff0) + filler, header(synclink::kMostFrameBytes + 1) + later,
          header(truncated.size()) + truncated}) {
        SCOPED_TRACE(bad.left(4).toHex().toStdString());
        HostOfPeer host(noticeBytes("first") + bad);
        ASSERT_TRUE(test::waitUntil([&] { return host.answer.has_value(); }));
        EXPECT_FALSE(*host.answer);
        EXPECT_FALSE(host.proxy.checkNuboRunning());
        EXPECT_TRUE(test::waitUntil([&] { return host.notices.size() == 1; }));
    }
}

TEST(SyncProcessLink, OnlyTheProcessThatTheHostStartedIsHeardOnTheSocketOfTheDataFolder)
{
    const QString go = test::homePath("go");
    HostOfPeer host(noticeBytes("from the sync process"), go);
    // Where only this user may enter, and only until the sync process has connected.
    const QStringList sockets = socketsIn(os::runtimeFolder());
    ASSERT_EQ(sockets.size(), 1);

    QLocalSocket stranger;
    stranger.connectToServer(sockets[0]);
    ASSERT_TRUE(stranger.waitForConnected());
    stranger.write(noticeBytes("from a stranger"));
    EXPECT_TRUE(test::waitUntil([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));

    test::writeFile(go, "");
    ASSERT_TRUE(test::waitUntil([&] { return !host.notices.isEmpty(); }));
    EXPECT_EQ(host.notices.value(0).value(0).toString(), "from the sync process");
    EXPECT_TRUE(host.proxy.checkNuboRunning());
    EXPECT_FALSE(host.answer.has_value());
    EXPECT_EQ(socketsIn(os::runtimeFolder()), QStringList());
}

TEST(SyncProcessLink, TakesThePlaceOfTheSocketThatAKilledHostLeft)
{
    QString address;
    {
        HostOfPeer first(noticeBytes("first"), test::homePath("never"));
        address = socketsIn(os::runtimeFolder()).value(0);
    }
    ASSERT_FALSE(address.isEmpty());
    leaveStaleSocket(address);

    HostOfPeer second(noticeBytes("second"));
    ASSERT_TRUE(test::waitUntil([&] { return !second.notices.isEmpty(); }));
    EXPECT_TRUE(second.proxy.checkNuboRunning());
}

TEST(SyncProcessLink, ADataFolderTooDeepForASocketFailsTheCallsAndSaysSoOnce)
{
    qputenv("KNUBO_HOME", test::homePath(QString(100, 'd')).toLocal8Bit());
    HostOfPeer host(noticeBytes("unheard"));
    ASSERT_TRUE(test::waitUntil([&] { return host.answer.has_value(); }));
    EXPECT_FALSE(*host.answer);
    host.proxy.startNuboProcess();
    EXPECT_FALSE(host.proxy.checkNuboRunning());
    EXPECT_EQ(test::logged("too long for a local socket"), 1);
}

TEST(SyncProcessLink, ARunOutOfDescriptorsOnlyDelaysTheSyncProcess)
{
    if (test::kSanitized)
        GTEST_SKIP() << "the sanitizers need descriptors of their own to check memory";
    const QString go = test::homePath("go");
    HostOfPeer host(noticeBytes("after the crowd"), go);
    const QString address = socketsIn(os::runtimeFolder()).value(0);
    ASSERT_FALSE(address.isEmpty());
    // Until then, the start of the process holds descriptors that it gives back.
    ASSERT_TRUE(test::waitUntil([&] { return host.proxy.findChild<QProcess *>()->state() == QProcess::Running; }));
    QLocalSocket stranger;
    stranger.connectToServer(address);
    ASSERT_TRUE(stranger.waitForConnected());
    {
        // The host cannot take the stranger, for want of a descriptor.
        const test::NoDescriptorsLeft exhausted;
        test::settle();
    }
    EXPECT_TRUE(test::waitUntil([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));

    test::writeFile(go, "");
    ASSERT_TRUE(test::waitUntil([&] { return !host.notices.isEmpty(); }));
    EXPECT_EQ(host.notices.value(0).value(0).toString(), "after the crowd");
    EXPECT_TRUE(host.proxy.checkNuboRunning());
}

// A sync process that cannot be started, for want of a descriptor for its pipes, does not run: the host knows it at
// once, rather than take it for one that is still starting, and starts it once it can.
TEST(SyncProcessLink, ASyncProcessThatCannotBeStartedDoesNotRun)
{
    if (test::kSanitized)
        GTEST_SKIP() << "the sanitizers need descriptors of their own to check memory";
    qputenv("KNUBO_INSTALL_DIR", (QCoreApplication::applicationDirPath() + "/syncpeer").toLocal8Bit());
    qputenv("KNUBO_PEER_SEND", noticeBytes("started").toHex());
    KZephCloudSvrProxy proxy;
    QSignalSpy notices{&proxy, &KCloudSvrProxy::signal_notify};
    {
        // The one left is the socket's that the process would connect to.
        const test::NoDescriptorsLeft exhausted(1);
        proxy.startNuboProcess();
        EXPECT_FALSE(proxy.checkNuboRunning());
        EXPECT_FALSE(proxy.isNuboStarting());
    }
    proxy.startNuboProcess();
    ASSERT_TRUE(test::waitUntil([&] { return !notices.isEmpty(); }));
    EXPECT_EQ(notices.value(0).value(0).toString(), "started");
}

/// Strangers that connect to the host's socket before its sync process does. They stay connected on their side, and
/// those that came last wait in the socket's queue ahead of it.
class Strangers : public testing::TestWithParam<int>
{
protected:
    Strangers()
    {
        const QString address = socketsIn(os::runtimeFolder()).value(0);
        EXPECT_FALSE(address.isEmpty());
        m_name.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(address);
        std::copy(path.begin(), path.end(), m_name.sun_path);
    }

    ~Strangers() override
    {
        for (const int stranger : m_strangers)
            ::close(stranger);
    }

    /// False once the socket's queue is full.
    bool connectUpTo(size_t count)
    {
        while (m_strangers.size() < count) {
            const int stranger = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (::connect(stranger, reinterpret_cast<const sockaddr *>(&m_name), sizeof(m_name)) != 0) {
                ::close(stranger);
                return false;
            }
            m_strangers.push_back(stranger);
        }
        return true;
    }

    void expectTheSyncProcessGetsThrough()
    {
        test::writeFile(m_go, "");
        ASSERT_TRUE(test::waitUntil([&] { return !m_host.notices.isEmpty(); }));
        EXPECT_EQ(m_host.notices.value(0).value(0).toString(), "behind the strangers");
        EXPECT_TRUE(m_host.proxy.checkNuboRunning());
    }

private:
    const QString m_go = test::homePath("go");
    HostOfPeer m_host{noticeBytes("behind the strangers"), m_go};
    sockaddr_un m_name{};
    std::vector<int> m_strangers;
};

TEST_F(Strangers, TheSyncProcessGetsThroughBesideAHundredThatConnectedBeforeIt)
{
    ASSERT_TRUE(test::waitUntil([&] { return connectUpTo(100); }));
    EXPECT_FALSE(connectUpTo(1000)) << "the socket's queue is full";
    expectTheSyncProcessGetsThrough();
}

// All at once, before the host has taken any of them.
TEST_P(Strangers, TheSyncProcessGetsThroughBehindThoseOfOneBatch)
{
    ASSERT_TRUE(connectUpTo(size_t(GetParam())));
    expectTheSyncProcessGetsThrough();
}

INSTANTIATE_TEST_SUITE_P(SyncProcessLink, Strangers, testing::Values(8, 20, 31));
