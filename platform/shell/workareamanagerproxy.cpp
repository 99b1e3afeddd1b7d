#include "shell/workareamanagerproxy.h"

#include "messages/ipc.h"
#include "shell/application.h"
#include "shell/cloudsvrproxy.h"

KZephWorkAreaManagerProxy *KZephWorkAreaManagerProxy::instance()
{
    static KZephWorkAreaManagerProxy manager;
    return &manager;
}

bool KZephWorkAreaManagerProxy::queryDocumentStatus(const QVariantMap &relayInfo, QObject *receiver,
                                                    const QString &replySlot)
{
    return relayDocumentStatus("query_file_status", relayInfo, receiver, replySlot, {});
}

bool KZephWorkAreaManagerProxy::relayDocumentStatus(const QString &cmd, const QVariantMap &relayInfo, QObject *receiver,
                                                    const QString &replySlot, const QJsonObject &extra)
{
    const KZephApplication *application = KZephApplication::instance();
    KZephCloudSvrProxy *proxy = application ? application->cloudSvrProxy() : nullptr;
    if (!proxy)
        return false;
    connect(proxy, &KCloudSvrProxy::eventReceived, this, &KZephWorkAreaManagerProxy::onEvent, Qt::UniqueConnection);

    QVariantMap values = relayInfo;
    values.insert(extra.toVariantMap());
    values["cmd"] = cmd;
    QMap<QString, QString> arguments;
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        arguments[value.key()] = value->toString();
    return !proxy->nuboIpcCall(messages::makeIpcArg("sendToDevice", arguments), receiver, replySlot).isEmpty();
}

void KZephWorkAreaManagerProxy::onEvent(const QString &name, const QMap<QString, QString> &values)
{
    if (name == "fileLabelNotice")
        emit sigFileLabelMessageNotice(values["notice"]);
}
