/*
 * Carries requests to the assistant client over a channel that is created on the first call. The
 * outer proxy wraps a protocol request and its options into one IPC argument, and the private one
 * passes it to the channel and returns the id that the channel fills in. The channel comes from
 * the module and goes back to it in the destructor.
 */
#include "services/copilotrequestproxy.h"

#include "services/aiprotocol.h"

#include "config/log.h"
#include "shell/copilotchannel.h"

#include <utility>

using ChangeCallback = ICopilotRequestChannel::ChangeCallback;

QJsonObject KCopilotRequestOptions::toJson() const
{
    QJsonObject options{{"use_sse", useSse}};
    // Three states share one int: -1 leaves the key out, 0 sends false, and another value such as
    // 1 sends true.
    if (useHttp != kUnset)
        options["use_http"] = useHttp != 0;
    if (timeoutMs != kUnset)
        options["timeout_ms"] = timeoutMs;
    if (!apiPath.isEmpty())
        options["api_path"] = apiPath;
    if (!apiMethod.isEmpty())
        options["api_method"] = apiMethod;
    if (!component.isEmpty())
        options["component"] = component;
    if (!apiHeader.isEmpty())
        options["api_header"] = apiHeader;
    return options;
}

KCopilotClientRequestProxyPrivate::~KCopilotClientRequestProxyPrivate()
{
    // The order matters: the channel must forget this object before it goes, and destroyChannel()
    // does nothing once the module is reset.
    if (m_channel) {
        m_channel->removeChangeCallback(
            this, static_cast<ChangeCallback>(&KCopilotClientRequestProxyPrivate::onEntryConfigChanged));
        m_module.destroyChannel(m_channel);
    }
    m_module.reset();
}

QString KCopilotClientRequestProxyPrivate::asyncCall(const QString &method, QGenericArgument argument,
                                                     QObject *receiver, const QString &replySlot)
{
    ensureChannel();
    QString requestId;
    if (m_channel)
        m_channel->asyncCall(requestId, method, argument, receiver, replySlot);
    else
        LogModule{"KCopilotClientProxyPrivate"}.info("%1 copilotchannel nullptr", functionName());
    return requestId;
}

void KCopilotClientRequestProxyPrivate::ensureChannel()
{
    // One attempt only. After a failure m_channel stays null, and asyncCall() returns an empty id.
    if (std::exchange(m_channelTried, true))
        return;
    m_channel = m_module.createRequestChannel();
    if (m_channel) {
        m_channel->addChangeCallback(
            this, static_cast<ChangeCallback>(&KCopilotClientRequestProxyPrivate::onEntryConfigChanged));
    }
}

void KCopilotClientRequestProxyPrivate::onEntryConfigChanged()
{
    emit sigDvxEntryConfigChanged();
}

KCopilotClientRequestProxy::KCopilotClientRequestProxy(const QString &name)
{
    setObjectName(name);
}

QString KCopilotClientRequestProxy::asyncCall(KAIServerProtocolRequestBase *request, const QJsonObject &options,
                                              QObject *receiver, const QString &replySlot)
{
    if (!request)
        return {};
    QJsonObject ext = options;
    // Set on a copy, after the caller's options, so it overrides a value they may hold under this
    // key.
    ext["enable_v5"] = true;
    // A named local, because QGenericArgument keeps just its address: it has to live until
    // asyncCall() returns.
    const kcopilot::KCopilotIpcArg argument{"__request__", {{"data", request->toJson()}, {"ext", ext}}};
    return m_private.asyncCall("copilotIpcCall", QGenericArgument("const kcopilot::KCopilotIpcArg&", &argument),
                               receiver, replySlot);
}
