// Where the start page gets its cloud files from.

#include "shell/startpage.h"

#include "messages/ipc.h"
#include "shell/application.h"
#include "shell/cloudsvrproxy.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

KZephStartPage::Entry entryOf(const std::string &json)
{
    const QVariantMap file = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object().toVariantMap();
    KZephStartPage::Entry entry;
    entry.name = file["name"].toString();
    entry.size = file["size"].toLongLong();
    entry.modified = QDateTime::fromSecsSinceEpoch(file["modifyTime"].toLongLong());
    entry.starred = file["starred"].toBool();

    KZephCloudFileInfo &cloudFile = entry.cloudFile;
    cloudFile.fileId = file["fileId"].toString();
    cloudFile.groupId = file["groupId"].toString();
    cloudFile.fileName = entry.name;
    cloudFile.cloudPath = file["path"].toString();
    cloudFile.fileSize = entry.size;
    cloudFile.modifyTime = entry.modified;

    entry.relayInfo = file["relay"].toMap();
    if (!entry.relayInfo.isEmpty())
        entry.relayInfo.insert({{"ftype", 2}, {"fileid", cloudFile.fileId}, {"fileName", entry.name}});

    entry.folder = cloudFile.cloudPath;
    if (entry.folder.endsWith(entry.name))
        entry.folder.chop(entry.name.size() + 1);
    return entry;
}

} // namespace

void KZephStartPage::followCloud(KCloudSvrProxy *proxy)
{
    const auto refresh = [this, proxy] {
        if (KZephApplication::instance()->isWorkspaceStatusBlocked())
            return;
        if (!proxy->isLoggedIn()) {
            setCloudEntries({});
            if (proxy->nuboEventObject()->isConnected())
                emit cloudEntriesListed();
            return;
        }
        listPinnedFiles(proxy);
        proxy->request("listCloudFiles", {}, this, [this](bool ok, const tyx::nubo::NuboIpcResult &result) {
            if (!messages::succeeded(ok, result))
                return;
            QList<Entry> entries;
            std::ranges::transform(result.resultList, std::back_inserter(entries), entryOf);
            setCloudEntries(entries);
            emit cloudEntriesListed();
        });
    };
    connect(this, &KZephStartPage::cloudEntriesWanted, proxy, refresh);
    connect(proxy, &KCloudSvrProxy::loginStatusChanged, this, refresh);
    connect(proxy->nuboEventObject(), &KNuboEventObject::SocketConnected, this, refresh);
    refresh();
}
