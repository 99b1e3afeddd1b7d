#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class KGenerateTask;
class KUploadTask;
class KZephTyxSubPage;
class QTimer;
struct UploadFileInfo;

/// Suggests a name for a document: its page exports the content, the content is uploaded, and the AI service names it.
/// One task runs at a time, for ten seconds at most. A document that has not changed is not uploaded again.
class KAIFileNamingTaskMgr : public QObject
{
    Q_OBJECT

public:
    static KAIFileNamingTaskMgr *instance();
    ~KAIFileNamingTaskMgr() override;

    /// The document of the tasks to come. One that is running keeps its own.
    void setCurrentSubPage(KZephTyxSubPage *subPage, const QString &component);
    void setTrackId(const QString &trackId) { m_trackId = trackId; }

    /// Cancels the running task first. A start that fails emits the result before it returns.
    void startTask(const QString &currentFileName);
    void cancelTask(bool timeout);
    bool isTaskRunning() const { return m_task.phase != Phase::Idle; }

    /// Posts an event, one time in `rate`, with the fields that describe the document and the task.
    void reportEvent(const QString &eventName, const QHash<QString, QString> &params, int rate);

signals:
    /// Ends every task that was not cancelled. `message` is for the user.
    void sigFileNamingTaskResult(bool success, const QString &fileName, const QString &message);

private slots:
    void onNotifyGetDcxResult(const QJsonObject &answer);
    void onUploadTaskFinished(bool ok, const QVariantMap &result);
    void onGenerateTaskFinished(bool ok, const QString &name, const QVariantMap &error);
    void onNotifyDocumentModified(const QJsonObject &notice);
    void unInit();

private:
    enum class Phase { Idle, Content, Upload, Generate };
    /// Apart from the code, since the service has error codes of its own.
    enum class Ending { Success, Failure, Cancelled };

    struct Task
    {
        Phase phase = Phase::Idle;
        QString id;
        QPointer<KZephTyxSubPage> subPage;
        QString subWindowId;
        QString component;
        QString fileName;
        bool outOfDate = false; ///< the document has been edited since the task began
        QElapsedTimer totalTimer;
        QElapsedTimer phaseTimer;
    };

    KAIFileNamingTaskMgr();

    bool watchCurrentPage();
    void beginTask(const QString &fileName);
    bool requestContent();
    void startUploadTask(const UploadFileInfo &info);
    void startGenerateTask(const QString &uploadFileId, const QString &fileName, const QString &component);
    void stopWork();
    void finishTask(Ending ending, const QString &fileName, qint64 code);
    void fail(qint64 code) { finishTask(Ending::Failure, {}, code); }
    static QString resultText(qint64 code);

    bool sendToPage(const QString &eventName, QJsonObject message = {});
    void cancelGetDcxDataTask();
    void detachSharedMemory();

    bool m_retry = false;
    QPointer<KZephTyxSubPage> m_subPage;
    QString m_component;
    QString m_trackId;
    Task m_task;
    QHash<QString, QString> m_reportParams;
    QMap<QString, QString> m_uploadCache; ///< upload file ids by sub-window id
    std::unique_ptr<KUploadTask> m_uploadTask;
    std::unique_ptr<KGenerateTask> m_generateTask;
    std::unique_ptr<QTimer> m_taskTimer;
};
