#pragma once

#include "shell/cloudfileinfo.h"
#include "shell/page.h"

#include <QJsonObject>
#include <QPointer>
#include <QSet>

class KZephTyxSubPage;
class QStackedWidget;
struct KZephOpenRequest;

/// The page of one office component. Each of its documents is a `KZephTyxSubPage`.
class KZephTyxPage : public KZephPage
{
    Q_OBJECT

public:
    explicit KZephTyxPage(WidgetType type, QWidget *parent = nullptr);
    ~KZephTyxPage() override;

    /// Adds a sub page for the document, still loading and with nothing under way.
    KZephTyxSubPage *addDocument(const KZephOpenRequest &request);
    /// Sets a document on its way to being shown; that ends later, with its `openFilesFinished` or `openFailed`.
    void startOpening(KZephTyxSubPage *document, const KZephOpenRequest &request);

    QList<KZephTyxSubPage *> documents() const;
    KZephTyxSubPage *findSubPage(int docId) const;
    KZephTyxSubPage *findSubPage(const QString &path) const;

    /// The native window that shows the documents; 0 until one has been loaded.
    WId containedWindow() const;

    /// Whether the component reports how far it is with opening a document, which then shares the ring with the
    /// download. At first only that of spreadsheets does.
    bool isRingProgressStyle() const { return m_ringProgressStyle; }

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
    void sigUpdateLoadingProcess(int docId);

    void sigNotifyGetDcxResult(const QJsonObject &result);
    void sigNotifyDocumentModified(const QJsonObject &notice);

private slots:
    void onDownFinished(const QVariantMap &openMap);
    void onDownloadFinished(const QString &path, int docId);
    void onEnforceEdit(const QString &fileId);
    void onDocInCooperation(int docId);
    void onOpenDocInCooperation(int docId);
    void onLoadingFailed(int docId);

private:
    /// The page is loading while it reads a document, not while one is only being fetched.
    void updateLoading();
    void showCurrentDocument();

    /// False when the add-in offers none.
    bool ensureLoadingWindow(bool newCreate);
    void addLoadingPage(KZephTyxSubPage *document, const KZephOpenRequest &request);
    void stopLoadingPage(KZephTyxSubPage *document);
    /// From its file, or from the shared memory of that name.
    void loadLater(KZephTyxSubPage *document, const QString &sharedMemory = {});

    QStackedWidget *m_views;
    QPointer<QWidget> m_loadingWindow;
    QSet<int> m_fetching; ///< The documents that wait for the loading window.
    bool m_ringProgressStyle;
};
