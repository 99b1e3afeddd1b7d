#pragma once

#include <QJsonObject>
#include <QObject>
#include <QVariantMap>

/// The road to the user's other devices, through the sync process. A request's reply slot only hears whether it was
/// sent; what the other device says comes as a notice.
class KZephWorkAreaManagerProxy : public QObject
{
    Q_OBJECT

public:
    static KZephWorkAreaManagerProxy *instance();

    /// Answered by the notice "push_file_status".
    bool queryDocumentStatus(const QVariantMap &relayInfo, QObject *receiver, const QString &replySlot);
    /// `cmd` is "relay_file" (save and upload) or "close_file"; `extra` says where an upload goes.
    bool relayDocumentStatus(const QString &cmd, const QVariantMap &relayInfo, QObject *receiver,
                             const QString &replySlot, const QJsonObject &extra);

signals:
    void sigFileLabelMessageNotice(const QString &notice);

private:
    void onEvent(const QString &name, const QMap<QString, QString> &values);
};
