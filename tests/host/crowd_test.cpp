// A host under the limits of a desktop, in a process of its own, with crowds of peers on its hand-over socket.

#include "support/signals.h"
#include "support/testing.h"

#include "host/handover.h"
#include "host/singleinstance.h"
#include "os/folders.h"
#include "os/localserver.h"

#include <QProcess>

#include <atomic>
#include <future>

#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 kAddressSpace = qint64(1) << 30;
constexpr int kDescriptors = 1024;
constexpr qint64 kMemoryGiven = 20'000'000; ///< what the host may hold more, once a crowd is gone
constexpr auto kCrowdTime = 60s;
/// How much of a hand-over the host prints.
constexpr int kShownLength = 200;
/// What begins each line that the host logs.
constexpr char kLogged[] = "knubo-host: ";

/// Whether the host told of every document, and opened each: it has the descriptors to do so.
bool allOpened(const handover::Answer &answer, qsizetype documents)
{
    return answer.end == handover::Answer::End::Whole && answer.told.size() == documents
           && std::all_of(answer.told.begin(), answer.told.end(),
                          [](const handover::Told &told) { return told.fate == handover::Fate::Opened; });
}

/// The host, with nothing but its hand-over, and what it prints and logs.
struct LoneHost
{
    QProcess process;
    QByteArray log;

    /// With `spare` descriptors beside those that it has open once it listens, unless that is negative.
    LoneHost(qint64 addressSpace, int descriptors, int spare = -1)
    {
        QStringList arguments{QString::number(addressSpace), QString::number(descriptors)};
        if (spare >= 0)
            arguments << QString::number(spare);
        process.start(QCoreApplication::applicationDirPath() + "/lonehost/lonehost", arguments);
        EXPECT_TRUE(prints("host"));
    }

    ~LoneHost()
    {
        process.kill();
        process.waitForFinished();
    }

    bool prints(const QString &line)
    {
        return test::waitUntil([&] {
                   while (process.canReadLine()) {
                       if (process.readLine().trimmed() == line.toUtf8())
                           return true;
                   }
                   return process.state() == QProcess::NotRunning;
               })
               && process.state() == QProcess::Running;
    }

    bool isAlive() const { return process.state() == QProcess::Running; }

    /// The lines of its log that hold `text`, once there is one at least.
    int logged(const QByteArray &text)
    {
        const auto count = [&] {
            log += process.readAllStandardError();
            return int(log.count(text));
        };
        return test::waitUntil([&] { return count() > 0; }, 10s) ? count() : 0;
    }

    /// Takes the documents of a real second start, which waits for its answer, and asks again if it was made to
    /// give its place to another.
    bool takes(const QStringList &documents)
    {
        auto started = std::async(std::launch::async, [&] {
            SingleInstance second;
            const SingleInstance::Start start = second.start(documents, true, [this] { ++notices; });
            return start == SingleInstance::Start::HandedOver && allOpened(second.answer(), documents.size());
        });
        const bool ended = test::waitUntil([&] { return started.wait_for(0s) == std::future_status::ready; });
        if (!ended)
            process.kill(); // which ends the start
        return started.get() && prints(documents.join(' '));
    }

    std::atomic<int> notices = 0; ///< of second starts that waited for this host

    qint64 residentBytes() const
    {
        QFile statm(QString("/proc/%1/statm").arg(process.processId()));
        if (!statm.open(QIODevice::ReadOnly))
            return -1;
        return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
    }

    bool givesMemoryBack(qint64 start) const
    {
        return test::waitUntil([&] { return residentBytes() <= start + kMemoryGiven; }, 10s);
    }
};

/// Peers on the host's socket: plain sockets of their own, so that a crowd of them needs no event loop to run.
class Crowd
{
public:
    ~Crowd() { leave(); }

    /// Connects `count` peers, each as soon as the host's queue has room for it.
    bool connect(int count)
    {
        const QByteArray path = QFile::encodeName(os::socketPath("host"));
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::copy(path.begin(), path.end(), address.sun_path);
        return test::waitUntil(
            [&] {
                while (int(m_peers.size()) < count) {
                    const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
                    if (::connect(peer, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
                        ::close(peer);
                        return false;
                    }
                    m_peers.push_back(peer);
                }
                return true;
            },
            kCrowdTime);
    }

    /// Sends `bytes` from every peer at once, until each has sent them all or the host closed it.
    bool send(const QByteArray &bytes)
    {
        std::vector<qint64> sent(m_peers.size(), 0);
        std::vector<pollfd> waiting;
        return test::waitUntil(
            [&] {
                waiting.clear();
                for (size_t index = 0; index < m_peers.size(); ++index) {
                    if (sent[index] < bytes.size())
                        waiting.push_back({m_peers[index], POLLOUT, 0});
                }
                if (waiting.empty())
                    return true;
                ::poll(waiting.data(), waiting.size(), 0);
                for (size_t index = 0; index < m_peers.size(); ++index) {
                    if (sent[index] >= bytes.size())
                        continue;
                    const ssize_t written = ::send(m_peers[index], bytes.constData() + sent[index],
                                                   bytes.size() - sent[index], MSG_NOSIGNAL);
                    if (written > 0)
                        sent[index] += written;
                    else if (written < 0 && errno != EAGAIN)
                        sent[index] = bytes.size(); // closed by the host
                }
                return false;
            },
            kCrowdTime);
    }

    /// True once the host has closed every peer.
    bool dropped()
    {
        return test::waitUntil(
            [&] {
                return std::all_of(m_peers.begin(), m_peers.end(), [](int peer) {
                    char byte = 0;
                    const ssize_t read = ::recv(peer, &byte, 1, MSG_DONTWAIT);
                    return read == 0 || (read < 0 && errno != EAGAIN);
                });
            },
            kCrowdTime);
    }

    /// Connects peers until the host's queue holds no more.
    void fillQueue()
    {
        const QByteArray path = QFile::encodeName(os::socketPath("host"));
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::copy(path.begin(), path.end(), address.sun_path);
        for (;;) {
            const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (::connect(peer, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
                EXPECT_EQ(errno, EAGAIN);
                ::close(peer);
                return;
            }
            m_peers.push_back(peer);
        }
    }

    void leave()
    {
        for (const int peer : std::exchange(m_peers, {}))
            ::close(peer);
    }

private:
    std::vector<int> m_peers;
};

/// The test needs a descriptor for each of its peers.
bool allowDescriptors(rlim_t count)
{
    rlimit limits{};
    getrlimit(RLIMIT_NOFILE, &limits);
    limits.rlim_cur = std::max(limits.rlim_cur, std::min(count, limits.rlim_max));
    return setrlimit(RLIMIT_NOFILE, &limits) == 0 && limits.rlim_cur >= count;
}

/// The longest hand-over: one document of all the room there is.
QByteArray longestHandOver()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint32(1) << quint32(handover::kMostBytes - 2 * sizeof(quint32));
    return bytes.leftJustified(handover::kMostBytes, 'a');
}

/// A hand-over of one document that is exactly `bytes` long.
QStringList handOverOf(qint64 bytes)
{
    const qint64 textBytes = bytes - 2 * sizeof(quint32);
    const QString document = "/home/ann/" + QString(textBytes / 2 - 10, 'a');
    EXPECT_EQ(handover::encode({document}).size(), bytes);
    return {document};
}

// A start whose documents were taken waits for what became of them. The host that is killed before it tells, or that
// gives the start's place to a crowd of newcomers, leaves it knowing the fates told so far, and that the rest are not.
TEST(HandOverCrowd, AStartWhoseHostEndsOrGivesItsPlaceAwayAfterTakingItsDocumentsKnowsItsFatesAreUntold)
{
    using End = handover::Answer::End;
    /// More newcomers than the host reads at once, each having sent a word before the host takes it.
    constexpr int kNewcomers = 20;
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "crowded out");
        LoneHost host(0, 0);
        auto second = std::async(std::launch::async, [] {
            return SingleInstance::handOver({"Budget.xlsx", "untold"});
        });
        ASSERT_TRUE(host.prints("Budget.xlsx untold"));
        Crowd crowd;
        if (killed) {
            host.process.kill();
        } else {
            ASSERT_TRUE(test::signalProcess(host.process, SIGSTOP));
            EXPECT_TRUE(crowd.connect(kNewcomers) && crowd.send("x"));
            EXPECT_TRUE(test::signalProcess(host.process, SIGCONT));
        }
        ASSERT_TRUE(test::waitUntil([&] { return second.wait_for(0s) == std::future_status::ready; }));
        const std::optional<handover::Answer> answer = second.get();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->told, QList<handover::Told>{{handover::Fate::Opened}});
        EXPECT_EQ(int(answer->end), int(killed ? End::HostEnded : End::Dropped));
    }
}

TEST(HandOverCrowd, ARealSecondStartGetsThroughBesideAnyCrowdOfIdleOrHalfwayPeers)
{
    struct Case
    {
        const char *what;
        int peers;
        QByteArray sent; ///< by each peer, before it goes quiet
        int descriptors;
    };
    const Case cases[] = {
        {"16 idle peers in every place", 16, {}, 0},
        {"800 idle peers under 256 descriptors", 800, {}, 256},
        {"16 peers halfway through hand-overs that hold all the room", 16,
         longestHandOver().left(handover::kMostBytes / 16), 0},
        {"2 peers that hold all the room between them", 2, longestHandOver().left(handover::kMostBytes / 2), 0},
    };
    if (!allowDescriptors(1000))
        GTEST_SKIP() << "this machine gives a test too few descriptors for the crowd";
    for (const Case &crowded : cases) {
        SCOPED_TRACE(crowded.what);
        LoneHost host(0, crowded.descriptors);
        Crowd crowd;
        ASSERT_TRUE(crowd.connect(crowded.peers));
        ASSERT_TRUE(crowd.send(crowded.sent));

        EXPECT_TRUE(host.takes({"Budget.xlsx"}));
        EXPECT_TRUE(host.takes({"Project plan.docx", "Welcome.docx"}));
    }
}

// The host has fewer descriptors than places for peers: idle ones give theirs, whatever their number.
TEST(HandOverCrowd, ARealSecondStartGetsThroughBesideIdlePeersThatTakeTheLastDescriptors)
{
    struct Case
    {
        int spare;
        int idle;
    };
    const Case cases[] = {{13, 11}, {13, 40}, {3, 40}};
    for (const Case &crowded : cases) {
        // A check of the sanitizers opens a pipe to test memory, and reads an object as broken when it cannot: a host
        // that has given out its last descriptors stops there.
        if (test::kSanitized && crowded.spare < os::LocalServer::kSpareDescriptors)
            continue;
        SCOPED_TRACE(
            QString("%1 idle peers beside %2 spare descriptors").arg(crowded.idle).arg(crowded.spare).toStdString());
        LoneHost host(0, 0, crowded.spare);
        Crowd crowd;
        ASSERT_TRUE(crowd.connect(crowded.idle));
        EXPECT_TRUE(host.takes({"Budget.xlsx"}));
        EXPECT_TRUE(host.takes({"Project plan.docx", "Welcome.docx"}));
    }
}

// A stopped host is waited for, however full its queue, and a start says once that it waits.
TEST(HandOverCrowd, ARealSecondStartWaitsForAStoppedHostWhoseQueueIsFull)
{
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full queue" : "an empty queue");
        LoneHost host(0, 0);
        ASSERT_TRUE(test::signalProcess(host.process, SIGSTOP));
        Crowd crowd;
        if (full)
            crowd.fillQueue();
        auto started = std::async(std::launch::async, [&] {
            SingleInstance second;
            return second.start({"Budget.xlsx"}, true, [&] { ++host.notices; });
        });
        EXPECT_TRUE(test::waitUntil([&] { return host.notices == 1; }));
        EXPECT_EQ(started.wait_for(0s), std::future_status::timeout);
        // Meanwhile it leaves the door to others: a run that saves a picture is told at once that a host runs.
        auto picture = std::async(std::launch::async, [] { return SingleInstance().start({"Budget.xlsx"}, false); });
        EXPECT_TRUE(test::waitUntil([&] { return picture.wait_for(0s) == std::future_status::ready; }, 10s));

        EXPECT_TRUE(test::signalProcess(host.process, SIGCONT));
        EXPECT_TRUE(test::waitUntil([&] { return started.wait_for(0s) == std::future_status::ready; }));
        EXPECT_EQ(started.get(), SingleInstance::Start::HandedOver);
        EXPECT_TRUE(host.prints("Budget.xlsx"));
        EXPECT_EQ(host.notices, 1);
        EXPECT_EQ(picture.get(), SingleInstance::Start::Refused);
    }
}

/// Processes that connect to the host's socket as fast as it takes them, each keeping its last few connections.
class Flood
{
public:
    explicit Flood(int processes)
    {
        const QByteArray path = QFile::encodeName(os::socketPath("host"));
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::copy(path.begin(), path.end(), address.sun_path);
        for (int index = 0; index < processes; ++index) {
            const pid_t child = ::fork();
            if (child == 0)
                flood(address); // never returns
            EXPECT_GT(child, 0) << "fork failed";
            if (child > 0)
                m_children.push_back(child);
        }
    }

    ~Flood()
    {
        for (const pid_t child : m_children) {
            test::signalProcess(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

private:
    /// Only calls that are safe in the child of a process with threads.
    [[noreturn]] static void flood(const sockaddr_un &address)
    {
        constexpr int kKept = 20;
        int kept[kKept];
        std::fill(std::begin(kept), std::end(kept), -1);
        for (unsigned next = 0;; next = (next + 1) % kKept) {
            if (kept[next] >= 0)
                ::close(kept[next]);
            kept[next] = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (::connect(kept[next], reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
                ::close(kept[next]);
                kept[next] = -1;
            }
        }
    }

    std::vector<pid_t> m_children;
};

TEST(HandOverCrowd, EveryRealSecondStartGetsThroughBesideFiveProcessesThatFloodTheHostWithConnections)
{
    LoneHost host(0, 0);
    const Flood flood(5);
    // A start's connection waits in the host's queue behind the crowd's. Taken before its bytes have arrived, it may
    // give its place to the crowd as one that has sent nothing, and then it asks again.
    for (int start = 1; start <= 20; ++start)
        EXPECT_TRUE(host.takes({QString("Budget %1.xlsx").arg(start)})) << start;
}

TEST(HandOverCrowd, TakesAHandOverOfExactlyTheMostBytesAndRefusesOneByteMoreOnce)
{
    const QStringList longest = handOverOf(handover::kMostBytes);
    const QString shown = longest.join(' ').left(kShownLength);
    {
        LoneHost host(0, 0);
        ASSERT_TRUE(SingleInstance::handOver(longest));
        EXPECT_TRUE(host.prints(shown));
        EXPECT_TRUE(host.takes({"Budget.xlsx"}));
        EXPECT_EQ(host.process.readAllStandardError(), "");
    }

    const QByteArray tooLong[] = {
        handover::encode(longest) + "a",
        handover::encode(handOverOf(handover::kMostBytes + 2)),
    };
    for (const QByteArray &bytes : tooLong) {
        LoneHost host(0, 0);
        Crowd peer;
        ASSERT_TRUE(peer.connect(1));
        ASSERT_TRUE(peer.send(bytes));
        ASSERT_TRUE(peer.dropped());
        EXPECT_EQ(host.logged("was refused: it is malformed or too long"), 1) << host.log.toStdString();
        EXPECT_TRUE(host.takes({"Budget.xlsx"}));
        EXPECT_EQ(host.logged(kLogged), 1) << host.log.toStdString();
    }
}

TEST(HandOverCrowd, TwoHundredSendersOfTheLongestHandOverLeaveTheHostAliveUnderOneGibibyte)
{
    if (test::kSanitized)
        GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit for its shadow memory";
    LoneHost host(kAddressSpace, 0);
    const qint64 start = host.residentBytes();

    Crowd crowd;
    ASSERT_TRUE(crowd.connect(200));
    ASSERT_TRUE(crowd.send(longestHandOver()));
    crowd.leave();

    ASSERT_TRUE(host.isAlive());
    EXPECT_TRUE(host.takes({"Budget.xlsx"}));
    EXPECT_TRUE(host.givesMemoryBack(start)) << host.residentBytes() - start;
}

TEST(HandOverCrowd, ElevenHundredIdlePeersLeaveTheHostListeningUnderAThousandDescriptors)
{
    if (!allowDescriptors(1200))
        GTEST_SKIP() << "this machine gives a test too few descriptors for the crowd";
    LoneHost host(0, kDescriptors);
    const qint64 start = host.residentBytes();

    Crowd crowd;
    ASSERT_TRUE(crowd.connect(1100));
    crowd.leave();

    ASSERT_TRUE(host.isAlive());
    EXPECT_TRUE(host.takes({"Project plan.docx", "Welcome.docx"}));
    if (!test::kSanitized) { // its quarantine keeps what is freed
        EXPECT_TRUE(host.givesMemoryBack(start)) << host.residentBytes() - start;
    }
}

} // namespace
