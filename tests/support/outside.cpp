/*
 * Stands between the process and the desktop: program starts go to a launcher function set here,
 * and addresses go to a URL handler. Both write into one recorder, and its mutex guards the lists
 * on writing and reading. recordOutsideCalls() has to run first, since nothing is noted before it.
 */
#include "support/outside.h"

#include "runtime/guard.h"

#include <QDesktopServices>
#include <QUrl>

#include <mutex>

namespace test {
namespace {

class Recorder : public QObject
{
    Q_OBJECT

public:
    std::mutex mutex; ///< programs are also started from pool threads
    QList<Launch> launches;
    QStringList urls;

public slots:
    // QDesktopServices calls this slot by its name, so the string in recordOutsideCalls() must
    // match it.
    void openUrl(const QUrl &url)
    {
        const std::lock_guard lock(mutex);
        urls << url.toString();
    }
};

Recorder &recorder()
{
    // Never deleted, so a pool thread or a late address at exit still finds the mutex and the
    // lists.
    static Recorder &instance = *new Recorder;
    return instance;
}

void answerLaunchesWith(bool started)
{
    nxl::guard::KProcess::setLauncher([started](const QString &program, const QStringList &arguments) {
        const std::lock_guard lock(recorder().mutex);
        recorder().launches.append({program, arguments});
        return started;
    });
}

} // namespace

QList<Launch> launches()
{
    const std::lock_guard lock(recorder().mutex);
    return recorder().launches;
}

void refuseLaunches()
{
    answerLaunchesWith(false);
}

void allowLaunches()
{
    // The empty function also takes the recorder out, so launches() does not grow from these
    // starts.
    nxl::guard::KProcess::setLauncher({});
}

QStringList openedUrls()
{
    const std::lock_guard lock(recorder().mutex);
    return recorder().urls;
}

void recordOutsideCalls()
{
    answerLaunchesWith(true);
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(scheme, &recorder(), "openUrl");
}

} // namespace test

#include "outside.moc"
