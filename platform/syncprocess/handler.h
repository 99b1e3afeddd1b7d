#pragma once

// What a file in handlers/ includes. Each ends with the table of its methods:
//
//     void getStar(const Call &call);                         // generic or string-list
//     void rename(const Call &call, const RenameArg &arg);    // typed
//
//     const Handlers handlers{{"getStar", getStar}, {"rename", rename, Needs::SignIn}};

#include "syncprocess/call.h"
#include "syncprocess/service.h"

#include <functional>
#include <initializer_list>

namespace syncprocess {

inline constexpr int kStateNotSignedIn = 2;
inline constexpr int kStateOffline = 3;
inline constexpr int kStateFileNotFound = 4;

/// What must hold for a handler to run; otherwise the call fails without it. Network includes SignIn.
enum class Needs { Nothing, SignIn, Network };

/// A method of the sync process.
class Handler
{
public:
    Handler(const char *method, void (*function)(const Call &), Needs needs = Needs::Network);

    template <typename Arg>
    Handler(const char *method, void (*function)(const Call &, const Arg &), Needs needs = Needs::Network)
        : m_method(method)
        , m_needs(needs)
        , m_run([function](const Call &call) {
            if (const auto arg = messages::decodeAs<Arg>(call.body()))
                function(call, *arg);
        })
        , m_fileIdOf([]([[maybe_unused]] const Call &call) {
            if constexpr (requires(Arg arg) { arg.fileId; })
                return QString::fromStdString(messages::decodeAs<Arg>(call.body()).value_or(Arg()).fileId);
            else
                return QString();
        })
    {
    }

    QString method() const { return m_method; }

    /// Runs the function, after the delay and unless the failure that the cloud's description asks for.
    void serve(const Call &call) const;

private:
    void run(const Call &call, const QJsonValue &failure) const;

    QString m_method;
    Needs m_needs;
    std::function<void(const Call &)> m_run;
    std::function<QString(const Call &)> m_fileIdOf;
};

/// Registers its handlers when the library is loaded.
struct Handlers
{
    Handlers(std::initializer_list<Handler> handlers);
};

/// Hands the call to its method's handler.
void dispatch(const Call &call);

} // namespace syncprocess
