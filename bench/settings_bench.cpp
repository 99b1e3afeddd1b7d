#include "bench/measure.h"
#include "os/wholefile.h"
#include "runtime/checkedsettings.h"
#include "runtime/settings.h"
#include "shell/skin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <atomic>
#include <future>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace bench;

namespace {

constexpr int kBatch = 20;

/// A settings file of `keys` keys in groups of 20, as the suite's are: 2 KB for 50 keys, 166 KB for 4,000, and with
/// values of 80 characters 5 MB for 50,000.
template <typename Settings>
void fill(Settings &settings, int keys, int valueLength = 32)
{
    for (int key = 0; key < keys; ++key)
        settings.setValue(QString("group%1/key%2").arg(key / 20).arg(key), QString(valueLength, QChar('a' + key % 26)));
    settings.sync();
}

/// The processor time of one write of a changed key, from a new object that writes it as it goes, as most of the
/// suite's writes come: of the whole process, which writes settings files on a thread of its own, once they are done.
template <typename Settings>
double msEach(const QString &path, Settings make)
{
    const double start = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < kBatch; ++i)
        make(path)->setValue("group0/changed", i);
    // The window's thread waits for no write: another thread waits for them to be done.
    std::async(std::launch::async, [&] { make(path)->sync(); }).get();
    return (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - start) / kBatch;
}

void settingsWrite(benchmark::State &state, int keys)
{
    const QString folder = QDir::tempPath() + QString("/knubo-settings-%1").arg(keys);
    QDir().mkpath(folder);
    const QString checked = folder + "/checked.ini";
    const QString plain = folder + "/plain.ini";
    const auto makeChecked = [](const QString &path) { return std::make_unique<nxl::CheckedSettings>(path); };
    const auto makePlain = [](const QString &path) { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
    fill(*makeChecked(checked), keys);
    fill(*makePlain(plain), keys);

    Samples samples;
    while (state.KeepRunning()) {
        samples.work.push_back(msEach(checked, makeChecked));
        samples.baseline.push_back(msEach(plain, makePlain));
    }
    samples.reportRatio(state, "ms", 1.1);
    QDir(folder).removeRecursively();
}

/// Makes the next object of the file read it again, as one of a file that another process wrote would.
void touch(const QString &path, int round)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1'700'000'000 + round), QFileDevice::FileModificationTime);
}

constexpr int kLongValue = 80;

/// Two copies of one settings file of `keys` keys in a folder of their own, for the work and for the baseline.
struct TwoFiles
{
    explicit TwoFiles(int keys)
        : folder(QDir::tempPath() + QString("/knubo-settings-read-%1").arg(keys))
        , checked(folder + "/checked.ini")
        , plain(folder + "/plain.ini")
    {
        QDir().mkpath(folder);
        {
            QSettings settings(plain, QSettings::IniFormat);
            fill(settings, keys, kLongValue);
        }
        QFile::remove(checked);
        QFile::copy(plain, checked);
    }
    ~TwoFiles() { QDir(folder).removeRecursively(); }
    Q_DISABLE_COPY_MOVE(TwoFiles)

    const QString folder;
    const QString checked;
    const QString plain;
};

constexpr char kOneKey[] = "group1234/key24680";

/// The wall time of one key read from a file that changed since it was last read, by a new object, as a setting is
/// read where the suite reads one: 5 MB of 50,000 keys.
void settingsOneKey(benchmark::State &state)
{
    const TwoFiles files(50'000);
    Samples samples;
    int round = 0;
    while (state.KeepRunning()) {
        touch(files.checked, ++round);
        touch(files.plain, round);
        double start = wallMs();
        benchmark::DoNotOptimize(nxl::CheckedSettings(files.checked).value(kOneKey));
        samples.work.push_back(wallMs() - start);
        start = wallMs();
        benchmark::DoNotOptimize(QSettings(files.plain, QSettings::IniFormat).value(kOneKey));
        samples.baseline.push_back(wallMs() - start);
    }
    samples.reportRatio(state, "ms", 2.0);
}

/// The same key from a second object of the file, while the first lives and the file has not changed.
void settingsSecondObject(benchmark::State &state)
{
    constexpr int kObjects = 200;
    constexpr double kMicrosecondsPerMs = 1000;
    const TwoFiles files(50'000);
    const nxl::CheckedSettings firstChecked(files.checked);
    const QSettings firstPlain(files.plain, QSettings::IniFormat);
    benchmark::DoNotOptimize(firstChecked.value(kOneKey));
    benchmark::DoNotOptimize(firstPlain.value(kOneKey));
    Samples samples;
    while (state.KeepRunning()) {
        double start = wallMs();
        for (int i = 0; i < kObjects; ++i)
            benchmark::DoNotOptimize(nxl::CheckedSettings(files.checked).value(kOneKey));
        samples.work.push_back((wallMs() - start) * kMicrosecondsPerMs / kObjects);
        start = wallMs();
        for (int i = 0; i < kObjects; ++i)
            benchmark::DoNotOptimize(QSettings(files.plain, QSettings::IniFormat).value(kOneKey));
        samples.baseline.push_back((wallMs() - start) * kMicrosecondsPerMs / kObjects);
    }
    samples.reportRatio(state, "us", 2.0);
}

/// Keeps the disk busy while it lives, as a copy of a large file does: 4 MB at a time, each on the disk before the
/// next.
class BusyDisk
{
public:
    explicit BusyDisk(const QString &folder)
        : m_thread([this, path = QFile::encodeName(folder + "/busy.bin")] {
            const QByteArray block(4 * 1024 * 1024, 'b');
            const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            while (file >= 0 && !m_stop) {
                if (::pwrite(file, block.constData(), size_t(block.size()), 0) < 0 || ::fdatasync(file) != 0)
                    break;
            }
            if (file >= 0)
                ::close(file);
            ::unlink(path.constData());
        })
    {
    }
    ~BusyDisk()
    {
        m_stop = true;
        m_thread.join();
    }
    Q_DISABLE_COPY_MOVE(BusyDisk)

private:
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

/// The longest of `rounds` calls of `work` on the window's thread, in ms.
double longestMs(int rounds, const std::function<void(int)> &work)
{
    double longest = 0;
    for (int round = 0; round < rounds; ++round) {
        const double start = wallMs();
        work(round);
        longest = std::max(longest, wallMs() - start);
    }
    return longest;
}

/// A change of skin on the window's thread, the longest call of two, beside a disk that another program keeps busy and
/// beside a quiet one: the window hands the write over and waits for no disk.
void skinChangeBesideBusyDisk(benchmark::State &state)
{
    const QString folder = QDir::tempPath() + "/knubo-settings-busy";
    QDir().mkpath(folder);
    KZephSkin skin;
    const auto change = [&](int round) { skin.setDarkSkin(round % 2 == 0); };
    Samples samples;
    while (state.KeepRunning()) {
        {
            const BusyDisk busy(folder);
            samples.work.push_back(longestMs(2, change));
        }
        samples.baseline.push_back(longestMs(2, change));
    }
    skin.setDarkSkin(false);
    samples.reportExcess(state, "ms", 16);
    QDir(folder).removeRecursively();
}

/// Reads of a key on the window's thread, the longest of those made while another writer replaces the same file 20
/// times in a loop on a busy disk, and of 20 while nobody writes it.
void readsBesideARewriter(benchmark::State &state)
{
    constexpr int kRewrites = 20;
    const TwoFiles files(4'000);
    const QByteArray content = [&] {
        QFile file(files.checked);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const auto read = [&] { benchmark::DoNotOptimize(nxl::CheckedSettings(files.checked).value("group7/key140")); };
    Samples samples;
    while (state.KeepRunning()) {
        {
            const BusyDisk busy(files.folder);
            std::atomic<int> rewrites = 0;
            // Two contents of two sizes in turn, so that each version is another to a reader.
            std::thread rewriter([&] {
                for (; rewrites < kRewrites; ++rewrites)
                    os::writeWholeFile(files.checked, rewrites % 2 == 0 ? content + '\n' : content);
            });
            double longest = 0;
            while (rewrites < kRewrites)
                longest = std::max(longest, longestMs(1, [&](int) { read(); }));
            rewriter.join();
            samples.work.push_back(longest);
        }
        samples.baseline.push_back(longestMs(kRewrites, [&](int) { read(); }));
    }
    samples.reportExcess(state, "ms", 16);
}

BENCHMARK(skinChangeBesideBusyDisk)->Name("settings/skinChangeBesideBusyDisk")->Iterations(11);
BENCHMARK(readsBesideARewriter)->Name("settings/readsBesideARewriter")->Iterations(11);
BENCHMARK(settingsOneKey)->Name("settings/oneKey")->Iterations(21);
BENCHMARK(settingsSecondObject)->Name("settings/secondObject")->Iterations(21);
BENCHMARK_CAPTURE(settingsWrite, small, 50)->Name("settingsWrite/small")->Iterations(51);
BENCHMARK_CAPTURE(settingsWrite, large, 4'000)->Name("settingsWrite/large")->Iterations(21);

} // namespace
