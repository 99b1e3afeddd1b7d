#pragma once

// The add-in's log lines:
//
//     logInfo("createLoadingWidget, widgetType:%1, bNewCreate:%2", type, isNew);  // module "KNuboDlg"
//     logShareInfo("userId:%1", userId);            // "<Class::method#line>ShareAndCooperation: userId:7"
//     constexpr LogModule kLog{"quickaccess"};      // another module: kLog.error("%1 failed", name);

#include <QString>

#include <source_location>
#include <string>
#include <type_traits>

/// A value as a log line shows it: numbers and enumerators in decimal, truth as 1 or 0, bytes as UTF-8.
template <typename T>
QString toLogText(const T &value)
{
    if constexpr (std::is_enum_v<T>)
        return QString::number(static_cast<qint64>(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return QString::fromStdString(value);
    else
        return QString(value);
}

/// Fills "%1", "%2" and so on in one pass, so that a "%2" inside a value stays as it is.
template <typename... Values>
QString formatText(const QString &format, const Values &...values)
{
    if constexpr (sizeof...(values) == 0)
        return format;
    else
        return format.arg(toLogText(values)...);
}

enum class LogLevel { Info, Warning, Error };

/// Writes lines under one module tag of the host's log.
struct LogModule
{
    const char *tag;

    void write(LogLevel level, const QString &text) const;

    void info(const QString &format, const auto &...values) const
    {
        write(LogLevel::Info, formatText(format, values...));
    }
    void warning(const QString &format, const auto &...values) const
    {
        write(LogLevel::Warning, formatText(format, values...));
    }
    void error(const QString &format, const auto &...values) const
    {
        write(LogLevel::Error, formatText(format, values...));
    }
};

inline constexpr LogModule kAddinLog{"KNuboDlg"};

void logInfo(const QString &format, const auto &...values)
{
    kAddinLog.info(format, values...);
}

void logWarning(const QString &format, const auto &...values)
{
    kAddinLog.warning(format, values...);
}

void logError(const QString &format, const auto &...values)
{
    kAddinLog.error(format, values...);
}

/// "Namespace::Class::method" of the calling function; inside a lambda, of the function around it.
QString functionName(const std::source_location &where = std::source_location::current());

/// A format that knows where it was written. A helper that logs for its caller passes that place along:
/// `logShareInfo({"state:%1", where}, state)`.
struct LocatedFormat
{
    LocatedFormat(const char *text, const std::source_location &where = std::source_location::current())
        : text(text)
        , where(where)
    {
    }

    const char *text;
    std::source_location where;
};

void writeShareLine(LogLevel level, const std::source_location &where, const QString &message);

/// The same in the name of `function`, for a base class that logs for its subclasses.
void writeShareLine(LogLevel level, const QString &function, unsigned line, const QString &message);

/// A line of the share-and-cooperation features, which names the function and the source line that wrote it.
void logShareInfo(const LocatedFormat &format, const auto &...values)
{
    writeShareLine(LogLevel::Info, format.where, formatText(format.text, values...));
}

void logShareError(const LocatedFormat &format, const auto &...values)
{
    writeShareLine(LogLevel::Error, format.where, formatText(format.text, values...));
}
