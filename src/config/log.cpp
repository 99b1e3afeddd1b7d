/*
 * Sends finished texts to the logger function that fits their level, and puts the calling
 * function's name and source line in front of share lines.
 */
#include "config/log.h"

#include "widgets/logger.h"

namespace {

bool isPartOfName(QChar character)
{
    return character.isLetterOrNumber() || character == '_' || character == ':' || character == '~';
}

} // namespace

void LogModule::write(LogLevel level, const QString &text) const
{
    switch (level) {
    case LogLevel::Info:
        return KxLoggerLite::writeInfo(tag, text);
    case LogLevel::Warning:
        return KxLoggerLite::writeWarning(tag, text);
    case LogLevel::Error:
        return KxLoggerLite::writeError(tag, text);
    }
}

QString functionName(const std::source_location &where)
{
    // The compiler gives the whole signature: the name is what stands before the parameter list.
    const QString signature = QString(where.function_name()).remove("{anonymous}::").remove("(anonymous namespace)::");
    // Walks back from the parenthesis to the first character that cannot belong to a name. For
    // "void A::b(int)" end is 9 and begin stops at 5, which gives "A::b". Without a parenthesis
    // both are -1 and the name is empty.
    const int end = signature.indexOf('(');
    int begin = end;
    while (begin > 0 && isPartOfName(signature[begin - 1]))
        --begin;
    return signature.mid(begin, end - begin);
}

void writeShareLine(LogLevel level, const std::source_location &where, const QString &message)
{
    writeShareLine(level, functionName(where), where.line(), message);
}

void writeShareLine(LogLevel level, const QString &function, unsigned line, const QString &message)
{
    // The message goes in as a value, so a "%1" inside it is not filled a second time.
    kAddinLog.write(level, formatText("<%1#%2>ShareAndCooperation: %3", function, line, message));
}
