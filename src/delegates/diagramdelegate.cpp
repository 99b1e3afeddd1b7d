/*
 * Takes the identity of an online diagram from its page: a refresh asks for the file and group
 * ids, merges them into the item data, and queries file info and star state once there is a file
 * id. Two page signals feed back into this: a rename replaces the title, and a successful file
 * creation runs the refresh again.
 */
#include "delegates/diagramdelegate.h"

#include "shell/page.h"

namespace knubodlg {

ProcessonTabStatusDeledate::ProcessonTabStatusDeledate()
    : OnlineTabStatusDelegate("OnNotifyRenameFinish")
{
}

void ProcessonTabStatusDeledate::bindTab(KZephTab *tab)
{
    OnlineTabStatusDelegate::bindTab(tab);
    const KZephPage *page = boundPage();
    if (!page)
        return;
    // Signals named as strings are looked up in the page's actual class at run time, so a misspelt
    // name or changed signature fails there and not when compiling.
    keepWhileBound(connect(page, SIGNAL(updateProcessonName(QString, QString)), this,
                           SLOT(onUpdateProcessonName(QString, QString))));
    keepWhileBound(
        connect(page, SIGNAL(processOnFileAddCompleted(bool)), this, SLOT(onProcessOnFileAddCompleted(bool))));
}

StringMap ProcessonTabStatusDeledate::pageInfo() const
{
    StringMap info;
    for (const char *key : {itemkey::kFileId, itemkey::kGroupId}) {
        // Empty answers are left out, so that a contained key means a usable id.
        if (const QString value = askPage("getInfo", key); !value.isEmpty())
            info.insert(key, value);
    }
    return info;
}

bool ProcessonTabStatusDeledate::onRefreshData()
{
    beginUpdate();
    const StringMap info = pageInfo();
    setItemData(info, false);
    onTabIconChanged();
    setTitle(tabTitle());
    if (const KZephPage *page = boundPage()) {
        setLoading(page->isLoading());
        setValue(itemkey::kIsLoading, isLoading() ? "1" : "0");
    }
    // A diagram that has no file id yet skips both queries.
    if (const QString fileId = info.value(itemkey::kFileId); !fileId.isEmpty()) {
        queryFileInfo(fileId);
        queryStarState(fileId);
    }
    setFileSrc(FileSrcType::None);
    endUpdate();
    return true;
}

void ProcessonTabStatusDeledate::onOpenProcessOnFile(const QString &fileId)
{
    setLoading(false);
    setValue(itemkey::kFileId, fileId);
}

void ProcessonTabStatusDeledate::onUpdateProcessonName(const QString &, const QString &name)
{
    setTitle(name);
}

/// A pane that was opened while the page loaded would otherwise go on showing it as loading.
void ProcessonTabStatusDeledate::onProcessOnFileAddCompleted(bool ok)
{
    if (!ok)
        return;
    onOpenProcessOnFile(pageInfo().value(itemkey::kFileId));
    onRefreshData();
}

QString ProcessonTabStatusDeledate::reportTypeName()
{
    if (widgetType() == KZephPluginWidget::FlowChart)
        return "flow";
    return widgetType() == KZephPluginWidget::MindMap ? "mind" : QString();
}

int ProcessonTabStatusDeledate::elementState(PaneElement element)
{
    // Asks the page at each call, so the elements stay hidden until it knows a file id.
    return pageInfo().contains(itemkey::kFileId) ? WebDocumentHandler::elementState(this, element, fileSrc())
                                                 : kElementHidden;
}

} // namespace knubodlg
