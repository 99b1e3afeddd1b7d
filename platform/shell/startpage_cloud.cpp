// Where the start page gets its cloud files from.

#include "shell/startpage.h"

#include "messages/ipc.h"
#include "messages/synclink.h"
#include "shell/application.h"
#include "shell/cloudsvrproxy.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <unordered_map>

namespace {

/// Dates by their second since the epoch. Each conversion to local time asks the system for its zone again (a look at
/// the zone file, without TZ set), so a listing converts each distinct date once.
using LocalDates = QHash<qint64, QDateTime>;

/// The fields are taken one by one, as a whole conversion of the object would give them.
KZephStartPage::Entry entryOf(const std::string &json, LocalDates &dates)
{
    const QJsonObject file = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    const auto field = [&file](const char *key) { return file.value(QLatin1String(key)).toVariant(); };
    KZephStartPage::Entry entry;
    entry.name = field("name").toString();
    entry.size = field("size").toLongLong();
    const qint64 modifyTime = field("modifyTime").toLongLong();
    auto date = dates.constFind(modifyTime);
    if (date == dates.cend())
        date = dates.insert(modifyTime, QDateTime::fromSecsSinceEpoch(modifyTime));
    entry.modified = *date;
    entry.starred = field("starred").toBool();

    KZephCloudFileInfo &cloudFile = entry.cloudFile;
    cloudFile.fileId = field("fileId").toString();
    cloudFile.groupId = field("groupId").toString();
    cloudFile.fileName = entry.name;
    cloudFile.cloudPath = field("path").toString();
    cloudFile.fileSize = entry.size;
    cloudFile.modifyTime = entry.modified;

    entry.relayInfo = field("relay").toMap();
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
    LocalDates dates;
    QList<KZephStartPage::Entry> entries;
    for (const std::string &text : texts) {
        if (auto node = known.extract(text)) {
            entries.append(node.mapped());
            listed.insert(std::move(node));
        } else {
            entries.append(entryOf(text, dates));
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
