/*
 * Checks how a second start passes its documents to the host that already runs and learns what
 * became of each one, both through the whole classes and byte by byte. FirstHost lives on the
 * test's own thread, records what arrives and answers it. The second start blocks until it has its
 * answer, so it runs on another thread while the test's thread polls and thereby serves the host.
 * Peer goes round the sending side and writes raw bytes, to try malformed, endless and slow
 * hand-overs. The test with canned answers turns this about: a bare server replies to a real
 * second start. They meet at the socket named "host", so one listener has to be gone before the
 * next comes.
 */
#include "support/testing.h"

#include "host/handover.h"
#include "host/singleinstance.h"
#include "os/folders.h"
#include "os/localserver.h"
#include "os/namedmutex.h"

#include <QLocalSocket>
#include <QtEndian>

#include <atomic>
#include <future>

namespace {

constexpr auto kMostTime = std::chrono::milliseconds(handover::kMostMsec);

using handover::Fate;

/// The first host, and what it has been handed. It finds every document but those named in `missing`.
struct FirstHost
{
    SingleInstance instance;
    QList<QStringList> received;
    QStringList missing;

    FirstHost()
    {
        EXPECT_EQ(instance.start({}, true), SingleInstance::Start::Host);
        // Gives one answer per document, in the order of the list, so the fates can be matched to
        // the documents by position alone. The list is recorded before the first answer goes out,
        // so a start that has its answer finds it in `received`.
        QObject::connect(&instance, &SingleInstance::documentsReceived,
                         [this](const QStringList &documents, const SingleInstance::Answer &answer) {
                             received << documents;
                             for (const QString &document : documents)
                                 answer({missing.contains(document) ? Fate::NotFound : Fate::Opened});
                         });
    }

    // Takes the oldest list off the queue whether or not it matches, so a test has to ask in the
    // order of sending. On a timeout the && stops before takeFirst(), which must not run on an
    // empty list.
    bool receives(const QStringList &documents)
    {
        return test::waitUntil([this] { return !received.isEmpty(); }) && received.takeFirst() == documents;
    }
};

/// Any process of the user, on the first host's socket.
struct Peer
{
    QLocalSocket socket;

    Peer() { socket.connectToServer(os::socketPath("host")); }

    // True once Qt's own write buffer is empty, which says that the system has the bytes, not that
    // the host has read them. With no bytes it is true at once.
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

/// A second start, on a thread of its own since it waits for the host's answer: what the host told, or nothing when
/// it did not take the documents.
std::optional<handover::Answer> handOver(const QStringList &documents)
{
    auto taken = std::async(std::launch::async, [&] { return SingleInstance::handOver(documents); });
    // Waiting with get() alone would block this thread, and the host on it could not answer the
    // start that get() waits for. The poll keeps events running, and get() then only collects the
    // result.
    EXPECT_TRUE(test::waitUntil([&] { return taken.wait_for(0s) == std::future_status::ready; }));
    return taken.get();
}

// One number as a hand-over carries it, four bytes with the highest first: word(3) is 00 00 00 03.
// The malformed cases build on this layout: a count of documents, then for each its length in
// bytes and its text in UTF-16.
QByteArray word(quint32 value)
{
    QByteArray bytes(sizeof(value), Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The paths differ only in their number, so a lost or swapped one shows in the comparison. 20,000
// of them, 65 to 69 characters each, make about 2.7 million bytes of UTF-16 text.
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
    // Covers the empty list, which is still handed over and received as such, characters outside
    // ASCII and one that takes two UTF-16 units. QString() and "" compare equal, so a null name
    // may arrive as an empty one.
    const QList<QStringList> lists = {
        {},
        {"Budget.xlsx"},
        {"/home/ann/Ünïcode 😀.docx", QString(), "", "https://docs.knubo.example/p/1"},
    };
    for (const QStringList &documents : lists) {
        const std::optional<handover::Answer> answer = handOver(documents);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->told.size(), documents.size());
        EXPECT_EQ(answer->end, handover::Answer::End::Whole);
        EXPECT_TRUE(first.receives(documents)) << documents.join(' ').toStdString();
    }

    // More than the socket passes at once arrives in pieces.
    const QStringList longList = manyPaths(20'000);
    Peer peer;
    ASSERT_TRUE(peer.send(handover::encode(longList)));
    // The peer leaves without reading an answer, and the host must pass the documents on all the
    // same.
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
    // Each case breaks one rule. All ones would be -1 as a signed int, and 2^31 - 1 is the most
    // that one holds. 0xfffffffe is even, so only its size can rule it out, while 3 bytes cannot
    // be whole UTF-16 units. A count of mostBytes / 4 uses up the limit with the length words
    // alone, and the count's own four bytes go past it.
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

    // A proper start still gets through after all the refused peers.
    ASSERT_TRUE(handOver({"Budget.xlsx"}));
    EXPECT_TRUE(first.receives({"Budget.xlsx"}));
}

TEST(HandOver, TheHostAnswersWhatBecameOfEachDocument)
{
    FirstHost first;
    first.missing = QStringList{"No such thing"};
    // The missing document stands between two that open, so a fate that is skipped or moved by one
    // place would show.
    const std::optional<handover::Answer> answer = handOver({"Budget.xlsx", "No such thing", "Welcome"});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->told, (QList<handover::Told>{{Fate::Opened}, {Fate::NotFound}, {Fate::Opened}}));
    EXPECT_TRUE(first.receives({"Budget.xlsx", "No such thing", "Welcome"}));
}

TEST(HandOver, EveryFateReachesTheStartAsTheHostToldItAndACutAnswerTellsOnlyWhatCame)
{
    using End = handover::Answer::End;
    const QList<handover::Told> told = {
        {Fate::Opened},
        {Fate::NotFound},
        {Fate::SignedOut},
        {Fate::SyncStopped},
        {Fate::Unreadable, "The sync data file /home/ann/Ünïcode/cloud.json cannot be read."},
        {Fate::Unlisted},
    };
    const QByteArray bytes = handover::encodeAnswer(told);
    // Decoding takes the number of documents asked about, since that is what tells a whole answer
    // from one that ended early.
    const std::optional<handover::Answer> whole = handover::decodeAnswer(bytes, told.size());
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->told, told);
    EXPECT_EQ(int(whole->end), int(End::Whole));

    // Tries each proper prefix, so cuts fall between fates as well as within the detail of the
    // unreadable one. A fate cut in its middle must not count as told, and even the prefix one
    // byte short lacks the last fate.
    for (int cut = 1; cut < bytes.size(); ++cut) {
        const std::optional<handover::Answer> part = handover::decodeAnswer(bytes.left(cut), told.size());
        ASSERT_TRUE(part) << cut;
        EXPECT_EQ(int(part->end), int(End::HostEnded)) << cut;
        EXPECT_EQ(part->told, told.mid(0, part->told.size())) << cut;
        EXPECT_LT(part->told.size(), told.size()) << cut;
        // The same fates followed by the mark of a dropped connection must decode to the same
        // list, but with an end that differs from that of a host that just stopped.
        const std::optional<handover::Answer> dropped =
            handover::decodeAnswer(handover::encodeAnswer(part->told) + handover::kDropped, told.size());
        EXPECT_EQ(int(dropped->end), int(End::Dropped)) << cut;
        EXPECT_EQ(dropped->told, part->told) << cut;
    }

    // What goes on after the last document's fate, even the start of another, is not believed.
    for (const QByteArray &more : {QByteArray("o"), QByteArray("d\x28"), QByteArray("!")}) {
        const std::optional<handover::Answer> longer = handover::decodeAnswer(bytes + more, told.size());
        EXPECT_EQ(int(longer->end), int(End::Garbled)) << more.toStdString();
        // Even the six fates that came intact before the surplus are discarded.
        EXPECT_TRUE(longer->told.isEmpty());
    }

    // A detail longer than an answer holds is cut at a character.
    const handover::Told longest{Fate::Unreadable, "/home/ann/" + QString(3000, QChar(0x00e9))};
    const std::optional<handover::Answer> cut = handover::decodeAnswer(handover::encodeAnswer({longest}), 1);
    ASSERT_TRUE(cut && cut->told.size() == 1);
    // The detail is 10 bytes of ASCII and 3,000 letters of two bytes each, 6,010 bytes in UTF-8.
    // Cutting between characters can cost at most one byte below the limit, hence the lower bound
    // of the limit less 2.
    EXPECT_LE(cut->told[0].detail.toUtf8().size(), handover::kMostDetailBytes);
    EXPECT_GT(cut->told[0].detail.toUtf8().size(), handover::kMostDetailBytes - 2);
    EXPECT_TRUE(longest.detail.startsWith(cut->told[0].detail));
}

// The host tells each fate once it is decided: one that ends before the last leaves the start knowing the first.
TEST(HandOver, AHostThatEndsBeforeItsLastFateLeavesTheRestUntold)
{
    // Held by pointer so that the test can end the host while the second start still waits for a
    // fate.
    auto first = std::make_unique<SingleInstance>();
    ASSERT_EQ(first->start({}, true), SingleInstance::Start::Host);
    bool taken = false;
    QObject::connect(first.get(), &SingleInstance::documentsReceived,
                     [&](const QStringList &, const SingleInstance::Answer &answer) {
                         answer({Fate::Opened});
                         taken = true;
                     });
    // The helper handOver() would not return before the answer is complete or cut, and the host
    // has to be ended in between.
    auto second = std::async(std::launch::async, [] { return SingleInstance::handOver({"Budget.xlsx", "Welcome"}); });
    ASSERT_TRUE(test::waitUntil([&] { return taken; }));
    // Must follow the wait for `taken`: ended earlier, the host would not have told the first fate
    // that the start is expected to keep.
    first.reset();
    ASSERT_TRUE(test::waitUntil([&] { return second.wait_for(0s) == std::future_status::ready; }));
    const std::optional<handover::Answer> answer = second.get();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->told, QList<handover::Told>{{Fate::Opened}});
    EXPECT_EQ(int(answer->end), int(handover::Answer::End::HostEnded));
}

/// What a second start came to, and how often it said that it waits.
struct SecondStart
{
    SingleInstance::Start start;
    handover::Answer answer;
    QString error;
    int notices;
};

/// A second start of `documents`, on a thread of its own, while this thread serves whatever host there is.
SecondStart startBeside(const QStringList &documents)
{
    std::atomic<int> notices = 0;
    // The instance is created and destroyed on the thread that uses it, so its results are copied
    // out before the lambda returns. The notices are filled in below, once that thread is done.
    auto started = std::async(std::launch::async, [&] {
        SingleInstance second;
        const SingleInstance::Start start = second.start(documents, true, [&] { ++notices; });
        return SecondStart{start, second.answer(), second.errorString(), 0};
    });
    EXPECT_TRUE(test::waitUntil([&] { return started.wait_for(0s) == std::future_status::ready; }));
    SecondStart outcome = started.get();
    outcome.notices = notices;
    return outcome;
}

// A host that holds the data folder, and what its socket does with a second start.
TEST(HandOver, ASecondStartAsksAgainOnlyWhileTheHostHasNotTakenItsDocuments)
{
    struct Case
    {
        const char *what;
        std::function<void(QLocalSocket *)> serve; ///< none: nothing listens
        SingleInstance::Start start;
        // How many connections the start must make in all: none, one when its documents are taken,
        // or kMostDrops when each attempt is closed unanswered.
        int connections;
        // Compared as a beginning, since the full message may go on, for instance with the
        // socket's path. Empty means that no error may be reported.
        QString error = {};
        handover::Answer answer = {{}, handover::Answer::End::Whole};
    };
    using End = handover::Answer::End;
    // The deletion is connected before the socket is told to close, because it may disconnect
    // within that very call. disconnectFromServer() lets pending bytes go out first, unlike the
    // abort() of the case that answers nothing.
    const auto answer = [](const QByteArray &bytes) {
        return [bytes](QLocalSocket *socket) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->write(bytes);
            socket->disconnectFromServer();
        };
    };
    // A host that takes the documents at the one connection, answers these bytes and closes.
    const auto taken = [&answer](const char *what, const QByteArray &bytes, const QList<handover::Told> &fates,
                                 End end) {
        return Case{what, answer(bytes), SingleInstance::Start::HandedOver, 1, {}, {fates, end}};
    };
    // The start hands over two documents, and a newline tells it that they are taken. After that
    // "os" gives two fates and is whole, "o" gives one and then the host has ended, and "ooo"
    // gives one too many, so that none is believed. Without the newline the documents count as not
    // taken, and the start connects again.
    const std::vector<Case> cases = {
        {"nothing listens", {}, SingleInstance::Start::Refused, 0, "it takes no documents: nothing listens at "},
        {"it closes each connection unanswered",
         [](QLocalSocket *socket) {
             socket->abort();
             socket->deleteLater();
         },
         SingleInstance::Start::Refused, SingleInstance::kMostDrops, "it closed the connection 100 times"},
        taken("it takes them and closes", "\n", {}, End::HostEnded),
        taken("it takes them and gives the connection up", "\n!", {}, End::Dropped),
        taken("it tells the first and ends", "\no", {{Fate::Opened}}, End::HostEnded),
        taken("it tells them all", "\nos", {{Fate::Opened}, {Fate::SignedOut}}, End::Whole),
        taken("it takes them and says more than it may", "\nooo", {}, End::Garbled),
        taken("it takes them and says something else", "\no?", {}, End::Garbled),
    };
    // Held through all the cases, so that each second start finds a host in place and only the
    // socket's behaviour differs.
    os::NamedMutex host("host");
    ASSERT_TRUE(host.tryLock());
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        // Made anew for each case, so that the last one has let go of the socket's path before the
        // next listens there.
        os::LocalServer server(SingleInstance::kMostDrops);
        int connections = 0;
        QObject::connect(&server, &os::LocalServer::newConnection, [&](QLocalSocket *socket) {
            ++connections;
            // It reads the whole hand-over first, as a host does.
            QObject::connect(socket, &QLocalSocket::readyRead, [&each, socket] {
                if (handover::decode(socket->readAll()))
                    each.serve(socket);
            });
        });
        ASSERT_TRUE(!each.serve || server.listen(os::socketPath("host")));

        const SecondStart second = startBeside({"Budget.xlsx", "Welcome"});
        EXPECT_EQ(second.start, each.start);
        EXPECT_EQ(connections, each.connections);
        EXPECT_EQ(second.answer.told, each.answer.told);
        EXPECT_EQ(int(second.answer.end), int(each.answer.end));
        EXPECT_TRUE(each.error.isEmpty() ? second.error.isEmpty() : second.error.startsWith(each.error))
            << second.error.toStdString();
    }
}

TEST(HandOver, DropsAPeerThatSendsWithoutEnd)
{
    FirstHost first;
    Peer peer;
    // Plausible documents, without end.
    const QByteArray document = word(2000) + QByteArray(2000, 'a');
    // A document is 4 + 2,000 bytes, so a chunk is 128 × 2,004 = 256,512 bytes.
    const QByteArray chunk = document.repeated(128);
    ASSERT_TRUE(peer.send(word(1'000'000)));
    // Bounds the sending, so that a host that fails to drop the peer ends in a failed wait and not
    // in endless writing.
    constexpr qint64 kFarBeyond = 16 * handover::kMostBytes;
    qint64 sent = 0;
    EXPECT_TRUE(test::waitUntil([&] {
        if (peer.socket.state() != QLocalSocket::ConnectedState)
            return true;
        // Adds a chunk only when less than one is still queued. Thus `sent` runs ahead of what has
        // left the process by less than two chunks, and tells roughly how much the host let in.
        if (sent < kFarBeyond && peer.socket.bytesToWrite() < chunk.size()) {
            peer.socket.write(chunk);
            sent += chunk.size();
        }
        return false;
    }));
    // Twice the limit leaves room for what was queued or under way when the host closed the
    // connection.
    EXPECT_LT(sent, 2 * handover::kMostBytes);
    EXPECT_TRUE(first.received.isEmpty());
}

TEST(HandOver, DropsAPeerThatStopsShortOfItsLastDocument)
{
    FirstHost first;
    const QByteArray whole = handover::encode({"Budget.xlsx", "Harbour plan.docx"});
    // Nothing at all, half of the count word, and all but the very last byte: the host must not
    // wait on for any of them.
    for (const QByteArray &part : {QByteArray(), whole.left(2), whole.chopped(1)}) {
        Peer peer;
        ASSERT_TRUE(peer.send(part));
        test::advance(2 * kMostTime);
        EXPECT_TRUE(peer.isDropped()) << part.size();
    }
    EXPECT_TRUE(first.received.isEmpty());

    // One that takes its time, but less than the limit, is read.
    Peer slow;
    // Ten bytes are the count, the first length and one UTF-16 unit, so the pause falls after the
    // "B" of "Budget.xlsx" and the host has to go on from the middle of a text.
    ASSERT_TRUE(slow.send(whole.left(10)));
    test::advance(kMostTime / 2);
    ASSERT_TRUE(slow.send(whole.mid(10)));
    EXPECT_TRUE(first.receives({"Budget.xlsx", "Harbour plan.docx"}));
}

} // namespace
