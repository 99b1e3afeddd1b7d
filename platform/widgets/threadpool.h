#pragma once

#include <QRunnable>
#include <QThreadPool>

namespace zullite {

/// Work for KThreadPool. Whoever made it owns it, and may delete it once `run` has returned.
class KRunnable : public QRunnable
{
public:
    KRunnable() { setAutoDelete(false); }
};

/// The widget kit's own pool, for work that may block on a slow drive. The application waits for it when it ends.
class KThreadPool
{
public:
    static KThreadPool *globalInstance();

    void start(KRunnable *task);

    /// Takes a task that has not started out of the queue, without destroying it. False when it is too late.
    bool deleteTask(KRunnable *task);

    void waitForDone();

private:
    KThreadPool();

    QThreadPool m_pool;
};

} // namespace zullite
