#include "support/testing.h"

#include "host/handover.h"
#include "host/singleinstance.h"
#include "os/folders.h"

#include <QLocalSocket>
#include <QtEndian>

#include <future>

namespace {

constexpr auto kMostTime = std::chrono::milliseconds(handover::kMostMsec);

/// The first host, and what it has been handed.
struct FirstHost
{
    SingleInstance instance;
    QSignalSpy received{&instance, &SingleInstance::documentsReceived};

    FirstHost() { EXPECT_EQ(instance.start({}, true), SingleInstance::Start::Host); }

    bool receives(const QStringList &documents)
    {
        return test::waitUntil([this] { return !received.isEmpty(); })
               && received.takeFirst().at(0).toStringList() == documents;
    }
};

/// Any process of the user, on the first host's socket.
struct Peer
{
    QLocalSocket socket;

    Peer() { socket.connectToServer(os::socketPath("host")); }

    bool send(const QByteArray &bytes)
    {
        socket.write(bytes);
        return test::waitUntil([this] { return socket.bytesToWrite() == 0; });
    }

    bool isDropped()
    {
        return test::waitUntil([this] { return socket.state() == QLocalSocket::UnconnectedState; }, 10s);
    }
};

/// A second start, on a thread of its own since it waits for the host's answer.
bool handOver(const QStringList &documents)
{
    auto taken = std::async(std::launch::async, [&] { return SingleInstance::handOver(documents); });
    return test::waitUntil([&] { return taken.wait_for(0s) == std::future_status::ready; }) && taken.get();
}

QByteArray word(quint32 value)
{
    QByteArray bytes(sizeof(value), Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QStringList manyPaths(int count)
{
    QStringList paths;
    for (int index = 0; index < count; ++index)
        paths << QString("/home/ann/Documents/%1/Quarterly report of the harbour office.docx").arg(index);
    return paths;
}

TEST(HandOver, ASecondStartHandsItsDocumentsToTheFirst)
{
    FirstHost first;
    const QList<QStringList> lists = {
        {},
        {"Budget.xlsx"},
        {"/home/ann/Ünïcode 😀.docx", QString(), "", "https://docs.knubo.example/p/1"},
    };
    for (const QStringList &documents : lists) {
        ASSERT_TRUE(handOver(documents));
        EXPECT_TRUE(first.receives(documents)) << documents.join(' ').toStdString();
    }

    // More than the socket passes at once arrives in pieces.
    const QStringList longList = manyPaths(20'000);
    Peer peer;
    ASSERT_TRUE(peer.send(handover::encode(longList)));
    peer.socket.disconnectFromServer();
    EXPECT_TRUE(first.receives(longList));
}

TEST(HandOver, DropsAPeerThatClaimsMoreThanAHandOverHolds)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const quint32 mostBytes = handover::kMostBytes;
    const Case cases[] = {
        {"a count of all ones", word(0xffffffff)},
        {"a count of 2^31 - 1", word(0x7fffffff)},
        {"more documents than their lengths leave room for", word(mostBytes / 4)},
        {"a text of almost 4 GiB", word(1) + word(0xfffffffe)},
        {"a text longer than a hand-over", word(1) + word(mostBytes)},
        {"a text of an odd length", word(1) + word(3) + "abc"},
        {"more after the last document", handover::encode({"Budget.xlsx"}) + word(0)},
    };
    FirstHost first;
    for (const Case &hostile : cases) {
        Peer peer;
        ASSERT_TRUE(peer.send(hostile.bytes)) << hostile.what;
        EXPECT_TRUE(peer.isDropped()) << hostile.what;
    }
    EXPECT_TRUE(first.received.isEmpty());

    ASSERT_TRUE(handOver({"Budget.xlsx"}));
    EXPECT_TRUE(first.receives({"Budget.xlsx"}));
}

TEST(HandOver, DropsAPeerThatSendsWithoutEnd)
{
    FirstHost first;
    Peer peer;
    // Plausible documents, without end.
    const QByteArray document = word(2000) + QByteArray(2000, 'a');
    const QByteArray chunk = document.repeated(128);
    ASSERT_TRUE(peer.send(word(1'000'000)));
    constexpr qint64 kFarBeyond = 16 * handover::kMostBytes;
    qint64 sent = 0;
    EXPECT_TRUE(test::waitUntil([&] {
        if (peer.socket.state() != QLocalSocket::ConnectedState)
            return true;
        if (sent < kFarBeyond && peer.socket.bytesToWrite() < chunk.size()) {
            peer.socket.write(chunk);
            sent += chunk.size();
        }
        return false;
    }));
    EXPECT_LT(sent, 2 * handover::kMostBytes);
    EXPECT_TRUE(first.received.isEmpty());
}

TEST(HandOver, DropsAPeerThatStopsShortOfItsLastDocument)
{
    FirstHost first;
    const QByteArray whole = handover::encode({"Budget.xlsx", "Harbour plan.docx"});
    for (const QByteArray &part : {QByteArray(), whole.left(2), whole.chopped(1)}) {
        Peer peer;
        ASSERT_TRUE(peer.send(part));
        test::advance(2 * kMostTime);
        EXPECT_TRUE(peer.isDropped()) << part.size();
    }
    EXPECT_TRUE(first.received.isEmpty());

    // One that takes its time, but less than the limit, is read.
    Peer slow;
    ASSERT_TRUE(slow.send(whole.left(10)));
    test::advance(kMostTime / 2);
    ASSERT_TRUE(slow.send(whole.mid(10)));
    EXPECT_TRUE(first.receives({"Budget.xlsx", "Harbour plan.docx"}));
}

} // namespace
