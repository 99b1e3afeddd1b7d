#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace test {

/// `relative` inside this test's own KNUBO_HOME, which is removed when the test ends.
QString homePath(const QString &relative = {});

/// `relative` inside the installation folder that the build laid out.
QString installPath(const QString &relative = {});

/// Gives this process `home` as the user's home and for its data and runtime files, the installation that the build
/// laid out, the offscreen platform and a fixed locale. Called before the application is made.
void isolateProcess(const QString &home);

/// Writes the file, making its folders, and returns `path`.
QString writeFile(const QString &path, const QByteArray &content);

QByteArray readFile(const QString &path);

/// A file of `bytes` zeros that takes no room on the disk, as another process could leave one; returns `path`.
QString writeSparseFile(const QString &path, qint64 bytes);

/// How far the peak of this process's resident memory rises while `work` runs, in bytes.
qint64 peakMemoryGrowth(const std::function<void()> &work);

/// The files with content under `folder`, the log aside, by their paths: what a failed write must not change.
QMap<QString, QByteArray> filesWithContent(const QString &folder);

/// While it lives, no file of this process grows beyond `bytes`, and a write beyond fails as on a full disk, where
/// otherwise it would end the process. Check results after it has ended, since the test's output can be a file too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    quint64 m_earlier;
    void (*m_earlierHandler)(int);
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

/// While it lives, the process has no descriptor left to open but `spare`, as when a crowd of peers has taken them.
/// The sanitizers open descriptors of their own to check memory, so a test that uses it does not run under them.
class NoDescriptorsLeft
{
public:
    explicit NoDescriptorsLeft(int spare = 0);
    ~NoDescriptorsLeft();
    NoDescriptorsLeft(const NoDescriptorsLeft &) = delete;
    NoDescriptorsLeft &operator=(const NoDescriptorsLeft &) = delete;

private:
    quint64 m_earlier;
    std::vector<int> m_files;
};

/// Saves a picture of the widget as screenshots/`name`.png in the build folder, `name`-2x.png at twice the density.
void screenshot(QWidget *widget, const QString &name);

} // namespace test
