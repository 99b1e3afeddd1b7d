#pragma once

#include <QHash>
#include <QObject>

namespace tyx::nubo {
class KRpcResponse;
}

/// Finds the cloud identifiers of a file that lies in one of the account's drive folders.
class KDriveLocalFileCloudInfoGetter : public QObject
{
    Q_OBJECT

public:
    explicit KDriveLocalFileCloudInfoGetter(QObject *parent = nullptr);

    /// Asks the sync process. Nothing is asked, and no signal follows, without a document or a path.
    void getCloudInfo(int docId, const QString &localPath);

signals:
    /// The three texts are empty when the question failed.
    void getCloudInfoFinished(int docId, const QString &fileId, const QString &groupId, const QString &fileName);

private slots:
    void onGetFileCloudInfo(bool ok, const QString &requestId, const tyx::nubo::KRpcResponse &response);

private:
    QHash<QString, int> m_docIdByRequest;
};
