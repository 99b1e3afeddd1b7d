#include "messages/nubo.h"
#include "messages/synclink.h"
#include "shell/cloudsvrproxy.h"
#include "support/testing.h"

#include <QBuffer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtEndian>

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

TEST(SyncProcessLink, OnlyTheProcessThatTheHostStartedIsHeard)
{
    const QString go = test::homePath("go");
    HostOfPeer host(noticeBytes("from the sync process"), go);
    auto *server = host.proxy.findChild<QLocalServer *>();
    ASSERT_TRUE(server);

    QLocalSocket stranger;
    stranger.connectToServer(server->fullServerName());
    ASSERT_TRUE(stranger.waitForConnected());
    stranger.write(noticeBytes("from a stranger"));
    EXPECT_TRUE(test::waitUntil([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));

    test::writeFile(go, "");
    ASSERT_TRUE(test::waitUntil([&] { return !host.notices.isEmpty(); }));
    EXPECT_EQ(host.notices.value(0).value(0).toString(), "from the sync process");
    EXPECT_TRUE(host.proxy.checkNuboRunning());
    EXPECT_FALSE(host.answer.has_value());
}
