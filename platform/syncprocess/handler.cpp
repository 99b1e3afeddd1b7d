#include "syncprocess/handler.h"

#include "syncprocess/dialog.h"

#include <QTimer>

#include <map>

namespace syncprocess {
namespace {

std::map<QString, Handler> &registry()
{
    static std::map<QString, Handler> handlers;
    return handlers;
}

/// A string-list call names its file first, alone or as "fileId:groupId:taskId".
QString untypedFileId(const Call &call)
{
    return call.arguments().value("fileId", call.list().value(0).section(':', 0, 0));
}

/// A description that does not parse reads as a sign-out: the refusal names it, for the host to say what to mend.
void refuseSignedOut(const Call &call)
{
    const cloud::JsonStore &description = service().cloud().description();
    if (description.isReadable())
        return call.fail(kStateNotSignedIn);
    NuboIpcResult refusal;
    refusal.state = kStateNotSignedIn;
    refusal.resultString = unreadableFileText(description.path()).toStdString();
    call.reply(refusal);
}

} // namespace

Handler::Handler(const char *method, void (*function)(const Call &), Needs needs)
    : m_method(method)
    , m_needs(needs)
    , m_run(function)
    , m_fileIdOf(untypedFileId)
{
}

void Handler::serve(const Call &call) const
{
    const QString fileId = m_fileIdOf(call);
    const QJsonValue failure = service().cloud().described("failures", m_method, fileId);
    if (const int delayMs = service().cloud().described("delays", m_method, fileId).toInt(); delayMs > 0)
        QTimer::singleShot(delayMs, &service(), [this, call, failure] { run(call, failure); });
    else
        run(call, failure);
}

void Handler::run(const Call &call, const QJsonValue &failure) const
{
    const cloud::Folder &cloud = service().cloud();
    if (m_needs != Needs::Nothing && !cloud.signedInAccount())
        refuseSignedOut(call);
    else if (m_needs == Needs::Network && cloud.isOffline())
        call.fail(kStateOffline);
    else if (failure.toInt() != messages::kStateOk)
        call.fail(failure.toInt());
    else {
        Dialog::followHostWindow(call.hostWindow(), call.hostWindowId());
        m_run(call);
    }
}

Handlers::Handlers(std::initializer_list<Handler> handlers)
{
    for (const Handler &handler : handlers) {
        if (!registry().emplace(handler.method(), handler).second)
            qWarning("The method %s has two handlers.", qPrintable(handler.method()));
    }
}

void dispatch(const Call &call)
{
    const auto entry = registry().find(call.method());
    if (entry == registry().end())
        call.fail(messages::kStateMethodNotFound);
    else
        entry->second.serve(call);
}

} // namespace syncprocess
