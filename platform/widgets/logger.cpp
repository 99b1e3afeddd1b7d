#include "widgets/logger.h"

#include "widgets/journal.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

void writeLine(const char *level, const QString &module, QString text)
{
    // Never destroyed: other static objects log while the process exits.
    static auto *const journal = new Journal("knubo.log");

    // A file name or a server's message must not be able to forge a line.
    text.replace('\r', "\\r").replace('\n', "\\n");
    const QString time = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    const QString process = QString::number(QCoreApplication::applicationPid());
    journal->append(QString("%1 %2 %3 [%4] %5").arg(time, process, level, module, text).toUtf8());
}

} // namespace

void KxLoggerLite::writeInfo(const QString &module, const QString &text)
{
    writeLine("INFO", module, text);
}

void KxLoggerLite::writeWarning(const QString &module, const QString &text)
{
    writeLine("WARNING", module, text);
}

void KxLoggerLite::writeError(const QString &module, const QString &text)
{
    writeLine("ERROR", module, text);
}
