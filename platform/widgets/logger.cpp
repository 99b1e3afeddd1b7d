#include "widgets/logger.h"

#include "widgets/journal.h"

#include "os/inifile.h"
#include "os/wholefile.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

/// Such as "2024-05-06T07:08:09.123". Each turn to local time reads the system's time zone, so a thread takes that
/// turn once a second.
QString localTimeText()
{
    thread_local qint64 second = -1;
    thread_local QString secondText;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now / 1000 != second) {
        second = now / 1000;
        secondText = QDateTime::fromSecsSinceEpoch(second).toString(Qt::ISODate);
    }
    return secondText + '.' + QString::number(now % 1000).rightJustified(3, '0');
}

void writeLine(const char *level, const QString &module, QString text)
{
    // Never destroyed: other static objects log while the process exits.
    static auto *const journal = new Journal("knubo.log");

    // A file name or a server's message must not be able to forge a line.
    text.replace('\r', "\\r").replace('\n', "\\n");
    const QString time = localTimeText();
    const QString process = QString::number(QCoreApplication::applicationPid());
    journal->append(QString("%1 %2 %3 [%4] %5").arg(time, process, level, module, text).toUtf8());
}

} // namespace

void KxLoggerLite::takeWriteFailures()
{
    os::setWriteFailureLog([](const QString &text) { KxLoggerLite::writeError("files", text); });
    os::setDamagedValueLog([](const QString &text) { KxLoggerLite::writeWarning("settings", text); });
}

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
