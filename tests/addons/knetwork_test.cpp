#include "support/files.h"
#include "support/testing.h"

#include "runtime/dirs.h"
#include "shell/network.h"

#include <QDir>
#include <QLibrary>
#include <QTcpServer>
#include <QTcpSocket>

using test::FileSizeLimit;

namespace {

const QByteArray kEarlier = "the earlier plan";

QByteArray body()
{
    QByteArray bytes(1 << 20, '\0');
    for (int at = 0; at < bytes.size(); ++at)
        bytes[at] = char('a' + at % 26);
    return bytes;
}

/// Answers a GET with `body()` and its length: all but its tail at once, and the tail on `sendTail()`, once the head is
/// in the file. The tail then comes as a piece of its own, larger than a file's buffer, so it goes to the disk at once.
class WebServer : public QTcpServer
{
public:
    static constexpr int kTail = 32 * 1024;

    WebServer()
    {
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, [this] {
            m_socket = nextPendingConnection();
            connect(m_socket, &QTcpSocket::readyRead, [this, request = QByteArray()]() mutable {
                request += m_socket->readAll();
                if (!request.endsWith("\r\n\r\n") || m_answered)
                    return;
                m_answered = true;
                m_socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(content.size())
                                + "\r\nConnection: close\r\n\r\n" + content.chopped(kTail));
            });
        });
    }

    QString url() const { return QString("http://127.0.0.1:%1/files/Plan.docx").arg(serverPort()); }

    qint64 headSize() const { return content.size() - kTail; }

    void sendTail()
    {
        m_socket->write(content.right(kTail));
        m_socket->disconnectFromHost();
    }

    const QByteArray content = body();

private:
    QTcpSocket *m_socket = nullptr;
    bool m_answered = false;
};

/// The add-on as the add-in loads it, and what its callbacks told of the one download.
class Downloads
{
public:
    Downloads()
    {
        const std::unique_ptr<QLibrary> module = nxl::loadPluginModule("knetwork");
        EXPECT_TRUE(module) << "the add-on is not installed";
        const auto create = reinterpret_cast<CreateNetworkManager *>(module->resolve("createNetworkManager"));
        m_destroy = reinterpret_cast<DestroyNetworkManager *>(module->resolve("destroyNetworkManager"));
        EXPECT_TRUE(create("knubodlg", {}, "test", {}, &m_manager));
        m_manager->setProgressCallback(
            [this](INetworkDownloadReply *, double, qint64 bytes, qint64) { received = bytes; });
        m_manager->setFinishedCallback([this](INetworkDownloadReply *reply) {
            finished = reply->error();
            reply->deleteLater();
        });
    }

    ~Downloads() { m_destroy(m_manager); }
    Q_DISABLE_COPY_MOVE(Downloads)

    /// Downloads from `server` into `path`, in the place of the file there, until the download has ended.
    [[nodiscard]] bool fetch(WebServer &server, const QString &path)
    {
        m_manager->start(m_manager->createDownloadRequest(server.url(), path, {}, false));
        if (!test::waitUntil([&] { return received == server.headSize() || finished.has_value(); }))
            return false;
        if (!finished)
            server.sendTail();
        return test::waitUntil([&] { return finished.has_value(); });
    }

    qint64 received = 0;
    std::optional<NetworkError> finished;

private:
    INetworkManager *m_manager = nullptr;
    DestroyNetworkManager *m_destroy = nullptr;
};

TEST(NetworkDownload, PutsTheWholeBodyInPlace)
{
    WebServer server;
    Downloads downloads;
    const QString path = test::writeFile(test::homePath("docs/Plan.docx"), kEarlier);
    ASSERT_TRUE(downloads.fetch(server, path));

    EXPECT_EQ(downloads.finished->code, NetworkError::None);
    const QByteArray file = test::readFile(path);
    EXPECT_TRUE(file == server.content) << file.size() << " bytes";
    EXPECT_EQ(QDir(test::homePath("docs")).entryList(QDir::Files), QStringList{"Plan.docx"});
}

// The disk takes all but the last byte, so that the write of the tail is cut without an error.
TEST(NetworkDownload, ADiskThatTakesOnlyPartOfAPieceEndsItAsAFileError)
{
    test::clearRecords();
    WebServer server;
    Downloads downloads;
    const QString path = test::writeFile(test::homePath("docs/Plan.docx"), kEarlier);
    bool fetched = false;
    {
        const FileSizeLimit limit(server.content.size() - 1);
        fetched = downloads.fetch(server, path);
    }
    ASSERT_TRUE(fetched);

    EXPECT_EQ(downloads.finished->code, NetworkError::File);
    const QByteArray file = test::readFile(path);
    EXPECT_TRUE(file == kEarlier) << file.size() << " bytes";
    EXPECT_EQ(QDir(test::homePath("docs")).entryList(QDir::Files), QStringList{"Plan.docx"});
    EXPECT_EQ(test::logged("Could not write " + path), 1);
}

} // namespace
