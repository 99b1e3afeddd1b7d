#pragma once

#include "shell/cloudfileinfo.h"
#include "shell/page.h"

#include <QJsonObject>

class KZephTyxSubPage;
class QStackedWidget;
struct KZephOpenRequest;

/// The page of one office component. Each of its documents is a `KZephTyxSubPage`.
class KZephTyxPage : public KZephPage
{
    Q_OBJECT

public:
    explicit KZephTyxPage(WidgetType type, QWidget *parent = nullptr);

    /// Adds a sub page for the document, still loading and with nothing under way.
    KZephTyxSubPage *addDocument(const KZephOpenRequest &request);
    /// Sets a document on its way to being shown; that ends later, with its `openFilesFinished` or `openFailed`.
    void startOpening(KZephTyxSubPage *document, const KZephOpenRequest &request);

    QList<KZephTyxSubPage *> documents() const;
    KZephTyxSubPage *findSubPage(int docId) const;
    KZephTyxSubPage *findSubPage(const QString &path) const;

    /// The native window that shows the documents; 0 until one has been loaded.
    WId containedWindow() const;

    /// Whether the progress of a document's download is shown as a ring.
    bool isRingProgressStyle() const { return m_ringProgressStyle; }
    void setRingProgressStyle(bool ring) { m_ringProgressStyle = ring; }

    void stopLoadingtips() { emit sigStopLoadingTips(); }

public slots:
    /// The co-editing flow has decided that this document opens from its local file.
    void slot_cooperationStatusOpenLocalFile(int docId);

signals:
    void sigAddLoadingPage(int docId, const QString &fileName, const QString &filePath, const QString &loadingText,
                           bool bCloudFile, const KZephCloudFileInfo &cloudFileInfo, bool bNewCreate, int docWidgetType,
                           const QString &openCommand, bool readingModeTag, bool bSkipOnlineModeTagCheck,
                           bool bDownloadFile, const QVariantMap &downloadArgs, bool bSkipFinalFileTagCheck,
                           int fileState, const QString &coopLocalPath, const QVariantMap &relayInfo);
    void sigSwitchLoadingPage(int docId, bool, bool);
    void sigStopLoading(int docId);
    void sigStopLoadingTips();
    void sigGetSource(QString &source);
    void sigUpdateLoadingProcess(int progress);

    void sigNotifyGetDcxResult(const QJsonObject &result);
    void sigNotifyDocumentModified(const QJsonObject &notice);

private:
    void updateLoading();

    QStackedWidget *m_views;
    bool m_ringProgressStyle = true;
};
