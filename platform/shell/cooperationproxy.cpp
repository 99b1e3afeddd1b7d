/*
 * Decides whether a document may be co-edited and moves a loading document into its shared
 * session. The switches and the file suffix are checked locally, while the state of the cloud file
 * is asked of the sync process through ask(). Both requests end in a callback tied to a context
 * object, so an answer that comes after that object has gone is dropped. A failed request and a
 * missing cloud service take the same path, with ok false.
 */
#include "shell/cooperationproxy.h"

#include "messages/ipc.h"
#include "runtime/switches.h"
#include "shell/addin.h"
#include "shell/application.h"
#include "shell/clouditemdata.h"
#include "shell/cloudsvrproxy.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"

#include <QFileInfo>
#include <QTimer>

namespace {

constexpr char kModule[] = "ClientCooperation";

/// Fails later, like any other request, when there is no cloud service.
void ask(const QString &method, const QString &fileId, QObject *context, const KCloudSvrProxy::GenericReply &done)
{
    if (KZephCloudSvrProxy *proxy = KZephApplication::instance()->cloudSvrProxy())
        proxy->request(method, {{"fileId", fileId}}, context, done);
    else
        QTimer::singleShot(0, context, [done] {
            // The callback takes its result by non-const reference, so it needs a named object
            // even when there is nothing to report.
            tyx::nubo::NuboIpcResult none;
            done(false, none);
        });
}

} // namespace

const KCoopSwitch *KCoopSwitch::instance()
{
    static const KCoopSwitch coopSwitch;
    return &coopSwitch;
}

bool KCoopSwitch::isCurrCoopSwitchEnable() const
{
    return nxl::kcmc::enable(kModule);
}

bool coop::enableDocCooperation(const QString &appName)
{
    // An empty name and "pdf" are refused before the module's keys are read, so no key can turn
    // co-editing on for them.
    return !appName.isEmpty() && appName != "pdf" && nxl::kcmc::boolValue(kModule, appName, true);
}

bool coop::isFileFormatSupportCooperative(const QString &fileName)
{
    static const QStringList suffixes{"docx", "xlsx", "pptx"};
    // Only the part after the last dot counts: "plan.v2.DOCX" is accepted, "plan.docx.bak" is not.
    return suffixes.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

bool KZephCooperationProxy::isSupportClientCooperative(const KZephTyxPage *page)
{
    return page && !KZephApplication::instance()->isOpenPreview(page->widgetType());
}

bool KZephCooperationProxy::isFileStateCorrect(int fileState) const
{
    return FileState(fileState) == FileState::Idle;
}

void KZephCooperationProxy::asyncCheckFileStatus(QObject *receiver, int docId, const QString &fileId,
                                                 const QString &fileName)
{
    ask("checkCoopFileStatus", fileId, receiver, [this, docId, fileName](bool ok, const NuboIpcResult &result) {
        // The signal goes out on failure too, with false, so a listener gets a verdict either way.
        // "joinable" must be exactly "true"; a missing value also gives false.
        emit checkCoopFileStatusResult(docId, messages::succeeded(ok, result)
                                                  && messages::valueOf(result.resultMap, "joinable") == "true"
                                                  && coop::isFileFormatSupportCooperative(fileName));
    });
}

void KZephCooperationProxy::join(KZephTyxSubPage *document)
{
    const QString fileId = document->getClouldFileInfo().value("fileId");
    ask("fetchCloudFile", fileId, document, [document, fileId](bool ok, const NuboIpcResult &result) {
        // Loading may have ended while the request was open; a late answer must then neither load
        // the document again nor mark it as failed.
        if (!document->isLoading())
            return;
        if (!messages::succeeded(ok, result))
            return document->failLoading(tr("The co-editing session could not be joined."));
        // Those who held the document are no longer anybody to warn of.
        NuboDlgAddin::instance().clearCooperativeDoc(fileId);
        // Mode, path and co-editing flags are set first so that they are in place when load()
        // runs.
        document->setOpenDocMode(KZephTyxSubPage::CloudDocument);
        document->setDocPath(messages::valueOf(result.resultMap, "filePath"), false);
        document->setCooperated(true);
        document->setInCooperation(true);
        document->load();
    });
}
