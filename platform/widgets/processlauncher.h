#pragma once

#include <QRunnable>
#include <QString>

/// Starts one of the suite's programs, detached: on a thread pool, or at once through `run`.
class KProcessLauncher : public QRunnable
{
public:
    /// `arguments` is split at spaces outside double quotes; no shell sees it. A relative `program` lies in the
    /// installation folder. With `deleteAfterRun` the pool deletes the launcher.
    KProcessLauncher(const QString &arguments, const QString &program, bool deleteAfterRun);

    void run() override;

private:
    const QString m_arguments;
    const QString m_program;
};
