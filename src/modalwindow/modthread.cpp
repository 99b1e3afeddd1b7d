#include "modalwindow/modthread.h"

#include <vector>

namespace {

/// Used on the user-interface thread only. Constant-initialised, so it outlasts every static that is made later.
constinit std::vector<KModQThread *> liveThreads;

} // namespace

KModQThread::KModQThread()
{
    liveThreads.push_back(this);
    connect(this, &QThread::finished, this, &KModQThread::onClearThread);
}

KModQThread::~KModQThread()
{
    std::erase(liveThreads, this);
    wait();
}

void KModQThread::stopAll()
{
    while (!liveThreads.empty()) {
        emit liveThreads.back()->stopRequested();
        delete liveThreads.back();
    }
}

void KModQThread::onClearThread()
{
    deleteLater();
}
