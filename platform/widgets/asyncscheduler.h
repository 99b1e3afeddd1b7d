#pragma once

#include <QObject>
#include <QRunnable>
#include <QThreadPool>

namespace zullite {

/// A job in two steps: `run` on a worker thread, then `complete` on the scheduler's thread.
class KAsyncTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    virtual void complete() = 0;
};

/// Runs asynchronous tasks for the user-interface thread. Its destructor drops those that wait, and waits for those
/// that run without completing them.
class KAsyncScheduler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~KAsyncScheduler() override;

    /// Takes ownership of `task`, and deletes it after its completion.
    void runTask(KAsyncTask *task);

private:
    QThreadPool m_pool;
};

} // namespace zullite
