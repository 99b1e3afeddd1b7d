// Where the start page gets its cloud files from.

#include "shell/startpage.h"

#include "messages/ipc.h"
#include "messages/synclink.h"
#include "shell/application.h"
#include "shell/cloudsvrproxy.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <unordered_map>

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

/// Where the listing stands while the sync process is not connected: gone, or on its way.
KZephStartPage::CloudReach reachWithoutProcess(const KCloudSvrProxy &proxy)
{
    return proxy.isNuboStarting() ? KZephStartPage::CloudReach::Starting : KZephStartPage::CloudReach::Stopped;
}

/// The entries of the last listing, by their text.
using KnownEntries = std::unordered_map<std::string, KZephStartPage::Entry>;

/// The cloud is listed each time that the page shows, and mostly as it was: only a text that changed is read again.
QList<KZephStartPage::Entry> readEntries(const std::vector<std::string> &texts, KnownEntries &known)
{
    KnownEntries listed;
    QList<KZephStartPage::Entry> entries;
    for (const std::string &text : texts) {
        if (auto node = known.extract(text)) {
            entries.append(node.mapped());
            listed.insert(std::move(node));
        } else {
            entries.append(entryOf(text));
            listed.emplace(text, entries.last());
        }
    }
    known = std::move(listed);
    return entries;
}

} // namespace

void KZephStartPage::followCloud(KCloudSvrProxy *proxy)
{
    const auto known = std::make_shared<KnownEntries>();
    const auto refresh = [this, proxy, known] {
        if (KZephApplication::instance()->isWorkspaceStatusBlocked())
            return;
        if (!proxy->isLoggedIn())
            setCloudEntries({});
        if (!proxy->nuboEventObject()->isConnected())
            return setCloudReach(reachWithoutProcess(*proxy));
        if (proxy->isLoggedIn())
            listPinnedFiles(proxy);
        // Also for nobody signed in: the refusal says why, such as a description to mend.
        proxy->request("listCloudFiles", {}, this, [this, proxy, known](bool ok, const NuboIpcResult &result) {
            if (messages::succeeded(ok, result)) {
                setCloudReach(CloudReach::Listed);
                setCloudEntries(readEntries(result.resultList, *known));
            } else if (!proxy->nuboEventObject()->isConnected()) {
                return setCloudReach(reachWithoutProcess(*proxy));
            } else if (!proxy->isLoggedIn()) {
                // What the request changed has reached the proxy before its answer.
                const QString refusal = QString::fromStdString(result.resultString);
                setCloudEntries({});
                setCloudReach(refusal.isEmpty() ? CloudReach::SignedOut : CloudReach::Refused, refusal);
            } else {
                return;
            }
            emit cloudEntriesListed();
        });
    };
    connect(this, &KZephStartPage::cloudEntriesWanted, proxy, refresh);
    connect(proxy, &KCloudSvrProxy::loginStatusChanged, this, refresh);
    connect(proxy->nuboEventObject(), &KNuboEventObject::SocketConnected, this, refresh);
    connect(proxy->nuboEventObject(), &KNuboEventObject::SocketDisConnected, this, refresh);
    connect(proxy, &KCloudSvrProxy::nuboProcessStateChanged, this, refresh);
    // A page in the background is listed again when it shows.
    connect(proxy, &KCloudSvrProxy::eventReceived, this, [this, refresh](const QString &name) {
        if (name == synclink::kCloudChangedEvent && isVisible())
            refresh();
    });
    refresh();
}
