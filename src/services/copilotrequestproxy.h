#pragma once

#include "services/copilotmodule.h"

#include <QJsonObject>
#include <QObject>

struct KAIServerProtocolRequestBase;

/// How the assistant client is to send a request. What is unset or empty is left to it.
struct KCopilotRequestOptions
{
    static constexpr int kUnset = -1;

    QJsonObject toJson() const;

    bool useSse = false;
    int useHttp = kUnset;
    int timeoutMs = kUnset;
    QString apiPath;
    QString apiMethod;
    QString component;
    QJsonObject apiHeader;
};

/// Owns one channel of the assistant client, from the first request on.
class KCopilotClientRequestProxyPrivate : public QObject
{
    Q_OBJECT

public:
    ~KCopilotClientRequestProxyPrivate() override;

    QString asyncCall(const QString &method, QGenericArgument argument, QObject *receiver, const QString &replySlot);

signals:
    void sigDvxEntryConfigChanged();

private:
    void ensureChannel();
    void onEntryConfigChanged();

    bool m_channelTried = false;
    KCopilotClientModule m_module;
    ICopilotRequestChannel *m_channel = nullptr;
};

/// Sends requests to the AI service.
class KCopilotClientRequestProxy : public QObject
{
    Q_OBJECT

public:
    explicit KCopilotClientRequestProxy(const QString &name = {});

    /// Answers the request's id, which the receiver's slot of that bare name gets later with a `KCopilotIpcResult`.
    /// After an empty id no answer comes.
    QString asyncCall(KAIServerProtocolRequestBase *request, const QJsonObject &options, QObject *receiver,
                      const QString &replySlot);

private:
    KCopilotClientRequestProxyPrivate m_private;
};
