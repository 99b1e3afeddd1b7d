// How a document gets from the request to open it onto its page.

#include "shell/tyxpage.h"

#include "shell/clouddocspage.h"
#include "shell/openrequest.h"
#include "shell/tyxsubpage.h"

#include <QTimer>

void KZephTyxPage::startOpening(KZephTyxSubPage *document, const KZephOpenRequest &request)
{
    if (offerToCooperationFlow(document, request))
        return;
    const bool needsDownload = request.isCloudFile() && request.filePath.isEmpty();
    QTimer::singleShot(0, document, [document, needsDownload] {
        if (needsDownload)
            document->failLoading(tr("This document has not been downloaded to this device."));
        else
            document->load();
    });
}

void KZephTyxPage::slot_cooperationStatusOpenLocalFile(int docId)
{
    KZephTyxSubPage *document = findSubPage(docId);
    if (document && document->isLoading())
        document->load();
}
