#pragma once

// An export is one line in the source file of its feature, and its name in exports.map:
//
//     KNUBO_EXPORT bool respondToCommand(const QString &command, const QObject *requester)
//     {
//         return withSingleton([&](KNuboDlg &dlg) { return dlg.respondToCommand(command, requester); });
//     }

#include "entry/nubodlg.h"

#include <source_location>
#include <type_traits>

#define KNUBO_EXPORT extern "C" Q_DECL_EXPORT

/// Writes the exception that is being handled to the log.
void logCurrentException(const std::source_location &where) noexcept;

/// Runs the body of an export. No exception may reach the host: it is logged, and the result is false, null or empty.
template <class Body>
auto guarded(Body body, const std::source_location &where = std::source_location::current()) noexcept
{
    try {
        return body();
    } catch (...) {
        logCurrentException(where);
        return std::invoke_result_t<Body>();
    }
}

/// Runs the body of an export, guarded, with the singleton. Without one the result is false, null or empty.
template <class Body>
auto withSingleton(Body body, const std::source_location &where = std::source_location::current()) noexcept
{
    KNuboDlg *dlg = KNuboDlg::instance();
    if (!dlg)
        return std::invoke_result_t<Body, KNuboDlg &>();
    return guarded([&] { return body(*dlg); }, where);
}
