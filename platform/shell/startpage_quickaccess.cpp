// The start page's Quick Access section, and pinning to it through the add-in.

#include "shell/startpage.h"

#include "messages/ipc.h"
#include "shell/addin.h"
#include "shell/cloudsvrproxy.h"

#include <QMenu>
#include <QTreeView>

void KZephStartPage::showEntryMenu(const QPoint &position)
{
    // Below the last row the index is invalid and its row is -1, for which value() gives a default
    // entry; its empty file id then ends the method before a menu is made.
    const KZephCloudFileInfo file = m_shownEntries.value(m_list->indexAt(position).row()).cloudFile;
    if (file.fileId.isEmpty())
        return;

    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *pin = menu->addAction(tr("Pin to Quick Access"));
    pin->setEnabled(NuboDlgAddin::instance().isLoaded() && !m_pinnedFileIds.contains(file.fileId));
    // Queued, so that the menu has gone when the add-in opens its modal guide.
    connect(
        pin, &QAction::triggered, this, [this, file] { pinToQuickAccess(file); }, Qt::QueuedConnection);
    menu->popup(m_list->viewport()->mapToGlobal(position));
}

bool KZephStartPage::pinToQuickAccess(const KZephCloudFileInfo &file)
{
    const NuboDlgAddin &addin = NuboDlgAddin::instance();
    // Each pin comes through here again, and UniqueConnection keeps one connection however many
    // there are. The add-in's result then emits cloudEntriesWanted, whose refresh in followCloud
    // also asks for the pinned ids again.
    if (const QObject *answers = addin.nuboDlgObj()) {
        connect(answers, SIGNAL(commandResultNotify(bool, QString, const QObject *)), this,
                SIGNAL(cloudEntriesWanted()), Qt::UniqueConnection);
    }
    // Base64 has neither & nor |, so a name cannot split the command: "a&b.doc" goes as
    // "YSZiLmRvYw==".
    const QString name = file.fileName.toUtf8().toBase64();
    return addin.respondToCommand(
        QString("pinToQuickAccess&homepage_filelist&cloudFile&|&%1|%2|%3").arg(file.fileId, file.groupId, name), this);
}

void KZephStartPage::listPinnedFiles(KCloudSvrProxy *proxy)
{
    proxy->request("listQuickAccessFiles", {}, this, [this](bool ok, const NuboIpcResult &result) {
        // A failed request leaves the ids of the last good answer in place.
        if (!messages::succeeded(ok, result))
            return;
        m_pinnedFileIds.clear();
        for (const std::string &fileId : result.resultList)
            m_pinnedFileIds.append(QString::fromStdString(fileId));
        // The entry menu reads the ids whenever it opens and needs no update here.
        if (m_section == QuickAccess)
            fillList();
    });
}
