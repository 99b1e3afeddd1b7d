/*
 * Gives a test its own folders and files, and lets it run short of resources. homePath() depends
 * on the environment that isolateProcess() sets, while installPath() is worked out from the
 * program's own location and so works before it. The two limit classes lower a soft limit of the
 * process in their constructor and put the earlier one back in their destructor, so objects of one
 * class have to end in the reverse order of their making.
 */
#include "support/files.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace test {
namespace {

// Test programs lie in bin/ of the build folder.
QString buildPath(const QString &relative)
{
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path() + "/../" + relative;
}

} // namespace

QString homePath(const QString &relative)
{
    return QDir::cleanPath(qEnvironmentVariable("KNUBO_HOME") + '/' + relative);
}

QString installPath(const QString &relative)
{
    return QDir::cleanPath(buildPath("knubo/" + relative));
}

void isolateProcess(const QString &home)
{
    qputenv("KNUBO_HOME", home.toLocal8Bit());
    qputenv("KNUBO_INSTALL_DIR", installPath().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.toLocal8Bit());
    // The user's own folders (home, desktop, documents) lie there too, so that no test reads or writes the real ones.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");
    qputenv("LC_ALL", "C.UTF-8");
}

QString writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << qPrintable(path);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeSparseFile(const QString &path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(bytes)) << qPrintable(path);
    return path;
}

// The peak never falls while the process lives, so only a rise above everything before it counts:
// after an earlier peak of 300 MB, work that reaches 250 MB gives 0.
qint64 peakMemoryGrowth(const std::function<void()> &work)
{
    const auto peak = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Linux counts ru_maxrss in kilobytes.
        constexpr qint64 kBytesPerUnit = 1024;
        return usage.ru_maxrss * kBytesPerUnit;
    };
    const qint64 before = peak();
    work();
    return peak() - before;
}

QMap<QString, QByteArray> filesWithContent(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator entry(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        // The slash after `logs` keeps a file such as logs.txt in the map. `folder` has to come
        // without a slash at its end, or the prefix does not match.
        if (entry.fileInfo().size() > 0 && !path.startsWith(folder + "/logs/"))
            files.insert(path, readFile(path));
    }
    return files;
}

// The signal is ignored before the limit drops, since SIGXFSZ ends the process by default; once
// ignored, it lets the write fail with EFBIG.
FileSizeLimit::FileSizeLimit(qint64 bytes)
    : m_earlierHandler(std::signal(SIGXFSZ, SIG_IGN))
{
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_earlier = limit.rlim_cur;
    // The hard limit stays, so that the destructor may raise the soft one again without
    // privileges.
    limit.rlim_cur = rlim_t(bytes);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_earlier;
    setrlimit(RLIMIT_FSIZE, &limit);
    // Comes last: until the limit is back, a write beyond it would still raise the signal.
    std::signal(SIGXFSZ, m_earlierHandler);
}

NoDescriptorsLeft::NoDescriptorsLeft(int spare)
{
    rlimit limit = {};
    getrlimit(RLIMIT_NOFILE, &limit);
    m_earlier = limit.rlim_cur;
    // A few more than are open now, so that filling them is quick.
    constexpr rlim_t kRoom = 32;
    // With 20 entries listed the limit becomes 52.
    limit.rlim_cur = QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size() + kRoom;
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    for (int file; (file = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        m_files.push_back(file);
    // EMFILE means that this process reached its own limit, and not that the system ran out.
    EXPECT_EQ(errno, EMFILE);
    for (; spare > 0 && !m_files.empty(); --spare) {
        ::close(m_files.back());
        m_files.pop_back();
    }
}

NoDescriptorsLeft::~NoDescriptorsLeft()
{
    for (const int file : m_files)
        ::close(file);
    rlimit limit = {};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = m_earlier;
    setrlimit(RLIMIT_NOFILE, &limit);
}

void screenshot(QWidget *widget, const QString &name)
{
    ASSERT_TRUE(widget) << qPrintable(name);
    QDir().mkpath(buildPath("screenshots"));
    // A test that also runs at twice the density keeps both pictures.
    const QString scale = qApp->devicePixelRatio() > 1 ? "-2x" : "";
    EXPECT_TRUE(widget->grab().save(buildPath("screenshots/" + name + scale + ".png"))) << qPrintable(name);
}

} // namespace test
