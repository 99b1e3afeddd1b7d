#pragma once

#include <QThread>

/// The message thread of one modal server. It deletes itself when it has finished.
class KModQThread : public QThread
{
    Q_OBJECT

public:
    KModQThread();
    ~KModQThread() override;

    /// Asks the handlers of all threads to end, and waits until they have.
    static void stopAll();

signals:
    void stopRequested();

private slots:
    void onClearThread();
};
