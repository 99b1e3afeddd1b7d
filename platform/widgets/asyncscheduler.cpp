#include "widgets/asyncscheduler.h"

namespace zullite {

KAsyncScheduler::~KAsyncScheduler()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void KAsyncScheduler::runTask(KAsyncTask *task)
{
    task->setParent(this);
    const auto finish = [task] {
        task->deleteLater();
        task->complete();
    };
    m_pool.start([task, finish] {
        task->run();
        QMetaObject::invokeMethod(task, finish, Qt::QueuedConnection);
    });
}

} // namespace zullite
