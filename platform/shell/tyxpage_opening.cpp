// How a document gets from the request to open it onto its page. The add-in's loading window stands in front of it
// meanwhile, and fetches it when it is not on this device.

#include "shell/tyxpage.h"

#include "os/filemapping.h"
#include "shell/addin.h"
#include "shell/application.h"
#include "shell/clouddocspage.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/cooperationproxy.h"
#include "shell/documentview.h"
#include "shell/openrequest.h"
#include "shell/processhost.h"
#include "shell/subpages.h"
#include "shell/tyxsubpage.h"

#include <QLayout>
#include <QStackedWidget>
#include <QTimer>

namespace {

bool isInCloudOnly(const KZephOpenRequest &request)
{
    return request.filePath.isEmpty() && (request.isCloudFile() || request.isRelayed());
}

CloudItemData cachedCopyOf(const KZephCloudFileInfo &file)
{
    const KZephCloudFilesStatusMgr *manager = KZephApplication::instance()->cloudFilesStatusMgr();
    return manager && file.historyId.isEmpty() ? manager->findByFileId(file.fileId) : CloudItemData();
}

std::optional<QByteArray> readSharedMemory(const QString &name)
{
    const auto mapping = os::FileMapping::open(name, os::Access::ReadOnly);
    const auto view = mapping ? mapping->map(os::Access::ReadOnly) : nullptr;
    return view ? std::optional(QByteArray(view->data(), int(view->length()))) : std::nullopt;
}

} // namespace

void KZephTyxPage::startOpening(KZephTyxSubPage *document, const KZephOpenRequest &request)
{
    const bool fetched = isInCloudOnly(request) || !request.url.isEmpty();
    if (ensureLoadingWindow(request.isNewDocument())) {
        if (fetched)
            m_fetching.insert(document->documentID());
        updateLoading();
        addLoadingPage(document, request);
    } else if (fetched) {
        QTimer::singleShot(0, document, [document] {
            document->failLoading(tr("This document has not been downloaded to this device."));
        });
    }
    if (!fetched && !offerToCooperationFlow(document, request))
        loadLater(document);
}

bool KZephTyxPage::ensureLoadingWindow(bool newCreate)
{
    const NuboDlgAddin &addin = NuboDlgAddin::instance();
    if (!addin.isSupportUseLoadingWidget())
        return false;
    if (m_loadingWindow)
        return true;
    m_loadingWindow = addin.createLoadingWidget(this, widgetType(), newCreate);
    if (!m_loadingWindow)
        return false;

    m_loadingWindow->hide();
    layout()->addWidget(m_loadingWindow);
    connect(m_loadingWindow, SIGNAL(signalDownFinishedV2(QVariantMap)), SLOT(onDownFinished(QVariantMap)));
    connect(m_loadingWindow, SIGNAL(signalDownloadFinished(QString, int)), SLOT(onDownloadFinished(QString, int)));
    connect(m_loadingWindow, SIGNAL(signalEnforceEditFlag(QString, QString, QString)), SLOT(onEnforceEdit(QString)));
    connect(m_loadingWindow, SIGNAL(signalDocInCooperation(int)), SLOT(onDocInCooperation(int)));
    connect(m_loadingWindow, SIGNAL(signalOpenDocInCooperation(int, QString, bool, bool)),
            SLOT(onOpenDocInCooperation(int)));
    connect(m_loadingWindow, SIGNAL(signalLoadingFailed(int)), SLOT(onLoadingFailed(int)));
    return true;
}

void KZephTyxPage::addLoadingPage(KZephTyxSubPage *document, const KZephOpenRequest &request)
{
    document->setShowLoadingWidget(true);
    connect(document, &KZephTyxSubPage::loadingChanged, this, [this, document] { stopLoadingPage(document); });
    connect(document, &KZephTyxSubPage::docDestroyed, this, [this, document] { stopLoadingPage(document); });
    connect(document, &KZephTyxSubPage::loadFinished, this, [document](const QString &path) {
        if (document->isReadOnly())
            document->postNotice("readOnlyCheck", {{"path", path}});
    });
    if (QObject *tips = NuboDlgAddin::instance().loadingTipsProxy()) {
        connect(document, SIGNAL(loadFinished(QString, KZephPluginWidget::WidgetType)), tips,
                SLOT(recordFinishLoading(QString, KZephPluginWidget::WidgetType)));
    }

    const bool download = !request.url.isEmpty();
    QVariantMap downloadArgs;
    if (download) {
        downloadArgs = {{"url", request.url}, {"filepath", request.filePath}};
        document->setDownloadInfo({{"url", request.url}, {"fullpath", request.filePath}});
    }
    KZephCloudFileInfo cloudFile = request.cloudFile;
    const CloudItemData cached = cachedCopyOf(cloudFile);
    if (cloudFile.localCachePath.isEmpty())
        cloudFile.localCachePath = cached.filePath();

    QString source = request.options["from"].toString();
    emit sigGetSource(source);
    const bool created = request.isNewDocument();
    emit sigAddLoadingPage(document->documentID(), document->windowTitle(), request.filePath,
                           created ? tr("Creating file...") : tr("Opening file..."), isInCloudOnly(request), cloudFile,
                           created, widgetType(), request.openCommand, request.readingMode,
                           request.skipOnlineModeTagCheck, download, downloadArgs, request.skipFinalFileTagCheck,
                           int(cached.fileState()), cached.filePath(), request.relayInfo);
    showCurrentDocument();
}

void KZephTyxPage::stopLoadingPage(KZephTyxSubPage *document)
{
    if (!document->checkIsShowLoadingWidget())
        return;
    document->setShowLoadingWidget(false);
    m_fetching.remove(document->documentID());
    if (document->getID() != 0)
        emit sigUpdateLoadingProcess(document->documentID());
    emit sigStopLoading(document->documentID());
    if (document == subPages()->currentSubPage())
        showCurrentDocument();
}

void KZephTyxPage::showCurrentDocument()
{
    const auto *document = qobject_cast<KZephTyxSubPage *>(subPages()->currentSubPage());
    if (!document)
        return;
    const bool covered = m_loadingWindow && document->checkIsShowLoadingWidget();
    m_views->setCurrentWidget(document->view());
    m_views->setVisible(!covered);
    if (m_loadingWindow)
        m_loadingWindow->setVisible(covered);
    if (covered)
        emit sigSwitchLoadingPage(document->documentID(), false, document->isNewCreate());
}

void KZephTyxPage::loadLater(KZephTyxSubPage *document, const QString &sharedMemory)
{
    m_fetching.remove(document->documentID());
    updateLoading();
    QTimer::singleShot(0, document, [document, sharedMemory] {
        if (!document->isLoading())
            return;
        emit KZephApplication::instance()->processHost()->sendLoadingMessage(document->documentID(), 0,
                                                                             tr("Opening file..."));
        if (sharedMemory.isEmpty())
            document->load();
        else if (const std::optional<QByteArray> content = readSharedMemory(sharedMemory))
            document->loadContent(*content);
        else
            document->failLoading(tr("The document is no longer in memory."));
    });
}

void KZephTyxPage::onDownFinished(const QVariantMap &openMap)
{
    KZephTyxSubPage *document = findSubPage(openMap["docId"].toInt());
    if (!document || !document->isLoading())
        return;

    KZephTyxSubPage::StringMap cloud = document->getClouldFileInfo();
    for (const char *key : {"fileId", "fileName", "historyId", "permission", "fileVersion", "noLandPrintforbid"}) {
        if (const QString value = openMap[key].toString(); !value.isEmpty())
            cloud[key] = value;
    }
    document->setCloudFileInfo(cloud);
    document->setOpenDocMode(KZephTyxSubPage::CloudDocument);
    document->setDocPath(openMap["docPath"].toString(), false);
    document->setReadOnly(document->isReadOnly() || openMap["permission"] == "read");
    document->setCloudFileOnReadingMode(openMap["readingModeTag"].toBool());
    document->setHeldInMemory(!openMap["shmId"].toString().isEmpty());
    loadLater(document, openMap["shmId"].toString());
}

void KZephTyxPage::onDownloadFinished(const QString &path, int docId)
{
    if (KZephTyxSubPage *document = findSubPage(docId)) {
        document->setDownloadedFilePath(path);
        loadLater(document);
    }
}

void KZephTyxPage::onEnforceEdit(const QString &fileId)
{
    for (KZephTyxSubPage *document : documents()) {
        KZephTyxSubPage::StringMap cloud = document->getClouldFileInfo();
        if (document->isLoading() && cloud.value("fileId") == fileId) {
            cloud["enforceEdit"] = "true";
            document->setCloudFileInfo(cloud);
        }
    }
}

void KZephTyxPage::onDocInCooperation(int docId)
{
    // One in the background gets its notice when its tab is chosen.
    const KZephTyxSubPage *document = findSubPage(docId);
    KZephCloudSvrProxy *proxy = KZephApplication::instance()->cloudSvrProxy();
    if (proxy && document && document == subPages()->currentSubPage())
        proxy->showDocCooperationStatus(m_loadingWindow, document->getClouldFileInfo().value("fileId"), docId);
}

void KZephTyxPage::onOpenDocInCooperation(int docId)
{
    if (KZephTyxSubPage *document = findSubPage(docId))
        KZephApplication::instance()->cooperationProxy()->join(document);
}

void KZephTyxPage::onLoadingFailed(int docId)
{
    if (KZephTyxSubPage *document = findSubPage(docId); document && document->isLoading())
        emit document->loadingFailed();
}

void KZephTyxPage::slot_cooperationStatusOpenLocalFile(int docId)
{
    KZephTyxSubPage *document = findSubPage(docId);
    if (document && document->isLoading())
        document->load();
}
