#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include <string>

class KZephCentralArea;
class KZephPage;
class QJsonObject;
class QUrlQuery;

namespace SACooperation {

/// Decides whether one document that is being opened is co-edited, and then opens it online in its tab's place.
///
/// An object serves one request. Once an entry has answered true, exactly one of three things follows, never inside
/// the call: the document opens online and the object deletes itself; sig_cooperationStatusOpenLocalFile() is emitted
/// and it deletes itself; or sig_cooperationStatusOpenCloudFile() is emitted and it stays with its parent.
class KCooperationStatusOpenFile : public QObject
{
    Q_OBJECT

public:
    explicit KCooperationStatusOpenFile(QObject *parent = nullptr);

    /// For a local file. `params` has "openDocMode", "filePath", "docId", "pageType" and "from".
    bool openFile(const QMap<QString, QString> &params, QObject *page);

    /// For a cloud document that is about to be fetched. `params` has "docId", "groupId", "fileId", "fileName", "from",
    /// "pageType", "startTime", "cmd", "cmdParams", "source" and "openFrom".
    bool openCloudFile(const QMap<QString, QString> &params, QObject *page);

signals:
    void sig_cooperationStatusOpenLocalFile(int docId);
    /// `result` has "fileId", "groupId", "groupType", "cooperationFlag" and, when they are known, the rights "userAcl".
    void sig_cooperationStatusOpenCloudFile(int docId, bool supportedGroup, QMap<QString, QString> result);
    void sig_setCooperationStatus(bool status, bool timedOut, int timeoutMs, bool notOpened, QString cooperationStatus);
    void sig_recordRequestDetail(QString detail);

private slots:
    void slot_checkIsSyncFolderFile(bool pathMatch);
    void slot_getCooperationStatusFromDb(QString fileId, bool find, bool cooperationStatus);
    void slot_getFileIdFromDb(QString fileId, QString tag);
    void slot_currentAccountChanged();
    void slot_waitLoginTimeout();
    void slot_readCooperationDbTimeout();
    void slot_readCacheDbTimeout();
    void slot_openLocalFileTimeout();
    void slot_openfileFinished(int docId);
    void slot_getCooperationStatus(int qNetworkError, std::string jsonText, int requestTime);
    void slot_setCooperationStatus(bool status, bool timedOut, int timeoutMs, bool notOpened,
                                   QString cooperationStatus);
    void slot_getGetFileCreator(int qNetworkError, std::string jsonText, int requestTime);
    void preloadCloudDocs();

private:
    // ---- The entries and the checks on this device: statusopenfile.cpp
    void _checkIsSyncFolderFile();
    void _getCooperationStatusFromDb();
    void _getFileId(const QString &tag);
    void _getFileIdFromDb(const QString &tag);
    /// Without arguments, the fallback: nothing is known, and the document opens as a file.
    void _emitOpenlFile(bool groupFlag = false, bool cooperation = false, const QString &userAcl = {});

    // ---- The web API's answer: statusopenfile_decision.cpp
    void _getCooperationStatus(int timeoutMs);
    void decide(const QJsonObject &answer);
    void decideAfterError(int qNetworkError, const QJsonObject &answer, int requestTime);
    void writeBack(const QJsonObject &answer, bool cooperation) const;
    bool _checkIsSpecialFrom() const;
    /// Whether this request must get the file itself, co-edited or not.
    bool insistsOnFile() const;
    void report(const QString &result) const;
    static void reportOpenResult(const QString &result);

    // ---- Opening online: statusopenfile_online.cpp
    /// Opens the document online and ends this object; logs a failure.
    bool finishOnline(bool cooperationStatusFromDb);
    bool _openFileByHuxen(bool cooperationStatusFromDb);
    QString _getCloudDocUrl(bool base64) const;
    QString appendOpenUrlQuery(const QString &address, bool base64) const;
    static void addOfficeTypeQuery(QUrlQuery &query, const QString &fileName);
    bool _reAttachTabAndOpen(const QString &address, const QVariantMap &options);
    static bool _switchToOpenedOnlineDoc(const QString &fileId);
    void _loadPrecratedPageUrl();
    static KZephPage *findPrecreatedPage(const KZephCentralArea *area, const QString &fileId);
    static bool preloadUrlEnabled();

    QString m_filePath; ///< empty for a cloud document
    QString m_fileId;
    QString m_groupId;
    QString m_fileName;
    QString m_from;
    int m_docId = 0;
    int m_pageType = 0;
    QPointer<QObject> m_page;

    // An answer counts only while its guard runs.
    QTimer m_waitLoginTimer;
    QTimer m_readCooperationDbTimer;
    QTimer m_readCacheDbTimer;
    QTimer m_openLocalFileTimer; ///< guards the web API's answer

    bool m_isCompany = false;
    bool m_cloudMode = false;
    QString m_groupType;
    QString m_startTime;
    unsigned m_openFrom = 0; ///< the client that asked to edit on this computer; 0 for none
    QString m_cmd;
    QString m_cmdParams;
    QString m_source;
};

} // namespace SACooperation
