/*
 * Splits the argument text and starts the program detached when run, logging a warning if the
 * start fails; nothing here waits for the program to end.
 */
#include "widgets/processlauncher.h"

#include "runtime/guard.h"
#include "widgets/logger.h"

#include <QProcess>

KProcessLauncher::KProcessLauncher(const QString &arguments, const QString &program, bool deleteAfterRun)
    : m_arguments(arguments)
    , m_program(program)
{
    setAutoDelete(deleteAfterRun);
}

void KProcessLauncher::run()
{
    if (!nxl::guard::KProcess::StartDetach(m_program, QProcess::splitCommand(m_arguments)))
        KxLoggerLite::writeWarning("KProcessLauncher", "cannot start " + m_program);
}
