#pragma once

#include "shell/cloudfileinfo.h"
#include "shell/userinfo.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

class KZephTyxPage;

namespace tyx::nubo {
class NuboIpcResult;
}

/// The kind of file on this machine that stands for a cloud document.
enum class RelateType { None = -1, Cache = 0, Roaming = 1, Cloud = 2, Sync = 3 };

/// A document about to be opened, as the host announced it, and what the check found out about it.
struct OpenFileInfo
{
    int docId = 0;
    QString fileName;
    QString filePath;
    QString loadingText;
    QString openCommand;
    bool bCloudFile = false;
    bool bNewCreate = false;
    bool bDownloadFile = false;
    int docWidgetType = 0;
    QVariantMap downloadArgs;
    KZephCloudFileInfo cloudFileInfo;
    QVariantMap relayInfo;

    QString relatedLocalPath;
    RelateType relateType = RelateType::None;
    QString cloudPath;
    QString cachePath;
    bool createdFlag = false;
};

/// Asks the sync process whether a cloud document already has a related file on this machine, and rewrites the
/// document's record so that this file is opened instead of a download. It checks one document at a time: a new
/// check abandons the one before. A check that is never answered never finishes.
class KRelatedLocalFileChecker : public QObject
{
    Q_OBJECT

public:
    KRelatedLocalFileChecker(KZephTyxPage *page, QObject *parent);
    ~KRelatedLocalFileChecker() override;

    /// Whether an opening waits for the check and follows its outcome.
    static bool isLoadingDocumentCheckEnabled();
    /// Whether the answers are passed on through handleReportData().
    static bool isCheckFileReportEnabled();

    void setOpenFileInfo(int docId, const QString &fileName, const QString &filePath, const QString &loadingText,
                         bool bCloudFile, const KZephCloudFileInfo &cloudFileInfo, bool bNewCreate, int docWidgetType,
                         const QString &openCommand, bool bDownloadFile, const QVariantMap &downloadArgs,
                         const QVariantMap &relayInfo);
    OpenFileInfo getOpenFileInfo() const;

    /// Checks the document last set. False when it needs no check.
    bool startCheck();

signals:
    /// The record holds the outcome. Only while isLoadingDocumentCheckEnabled().
    void relateLocalFileCheckFinished();
    void handleReportData(int docId, const QString &relatedLocalPath, const QString &cachePath, const QString &fileType,
                          bool createdFlag, bool directOpen);

private slots:
    void onLoginStatusChanged();
    void onNotifyBroadcast(const QString &message);
    void getRelateLocalPath();
    void onGetRelateLocalPath(bool ok, const QString &callId, const tyx::nubo::NuboIpcResult &result);

private:
    bool _isRoamingAllowed() const;
    void _retryOrFinish(const tyx::nubo::NuboIpcResult &result);
    void _takeAnswer(const tyx::nubo::NuboIpcResult &result);
    void _finishCheck();

    QPointer<KZephTyxPage> m_page;
    NuboUserInfo m_userInfo;
    QString m_roamingMode;
    QTimer m_retryTimer; ///< While it runs, a refused question is asked again.
    OpenFileInfo m_openFileInfo;
    QString m_callId;
};
