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
#include <optional>
#include <unordered_map>

namespace {

/// How many texts of a listing one event reads and writes rows for: a few milliseconds, so that the window goes on
/// answering while a big cloud is read.
constexpr int kSliceTexts = 128;

/// Dates by their second since the epoch. Each conversion to local time asks the system for its zone again (a look at
/// the zone file, without TZ set), so a listing converts each distinct date once.
using LocalDates = QHash<qint64, QDateTime>;

/// The fields are taken one by one, as a whole conversion of the object would give them.
KZephStartPage::Entry entryOf(const QByteArray &json, LocalDates &dates)
{
    const QJsonObject file = QJsonDocument::fromJson(json).object();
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

/// An entry as it was read from its text, with its row.
struct KnownEntry
{
    KZephStartPage::Entry entry;
    KZephHomeRow row;
};

/// The entries of the last listing, by their text.
using KnownEntries = std::unordered_map<std::string, KnownEntry>;

} // namespace

/// Reads what the sync process lists into entries and rows a slice at a time, however big the cloud, and has the page
/// swap them in once all are read. Only the newest listing is read, and a change of a few entries waits behind it.
/// The cloud is listed each time that the page shows, and mostly as it was: only a text that changed is read again.
class KZephStartPage::CloudReader : public std::enable_shared_from_this<CloudReader>
{
public:
    explicit CloudReader(KZephStartPage *page)
        : m_page(page)
    {
    }

    /// Reads a listing in place of one that is still being read.
    void read(std::vector<std::string> texts)
    {
        stop();
        Reading &reading = m_reading.emplace();
        reading.number = ++m_readings;
        reading.shownCount = m_page->cloudEntriesCount();
        reading.texts = std::move(texts);
        reading.cloud.entries.reserve(int(reading.texts.size()));
        reading.cloud.rows.reserve(int(reading.texts.size()));
        readSlice(reading.number);
    }

    /// Gives these entries, by their file ids, their new texts, at once or once the listing that is being read is in.
    /// False when one of them is not listed: only a whole listing tells then.
    bool change(const QMap<QString, QString> &texts)
    {
        if (m_reading) {
            m_changes.append(texts);
            return true;
        }
        return applyChanges(texts);
    }

    /// Whatever is being read is not to be shown.
    void stop()
    {
        // What it read stays known, for the next listing.
        if (m_reading) {
            m_known.merge(m_reading->listed);
            freeElsewhere(std::move(*m_reading));
        }
        m_reading.reset();
        m_changes.clear();
    }

private:
    struct Reading
    {
        quint64 number = 0;
        quint64 shownCount = 0; ///< of the page's entries when the reading began
        std::vector<std::string> texts;
        size_t next = 0;
        Rows cloud;
        KnownEntries listed;
        LocalDates dates;
    };

    void readSlice(quint64 number)
    {
        if (!m_reading || m_reading->number != number)
            return;
        Reading &reading = *m_reading;
        if (m_page->cloudEntriesCount() != reading.shownCount)
            return stop(); // other entries were put in place meanwhile, which are newer
        const QLocale locale = m_page->locale();
        const size_t end = std::min(reading.texts.size(), reading.next + kSliceTexts);
        for (; reading.next < end; ++reading.next) {
            std::string &text = reading.texts[reading.next];
            if (auto node = m_known.extract(text)) {
                reading.cloud.append(node.mapped().entry, node.mapped().row);
                reading.listed.insert(std::move(node));
            } else if (auto again = reading.listed.find(text); again != reading.listed.end()) {
                reading.cloud.append(again->second.entry, again->second.row);
            } else {
                KZephStartPage::Entry entry = entryOf(QByteArray::fromStdString(text), reading.dates);
                KZephHomeRow row = homeRowOf(entry, locale);
                reading.cloud.append(entry, row);
                reading.listed.emplace(std::move(text), KnownEntry{std::move(entry), std::move(row)});
            }
        }
        if (reading.next < reading.texts.size()) {
            // The page drops the call when it goes first, the reader when the page no longer follows the cloud.
            QMetaObject::invokeMethod(
                m_page,
                [reader = weak_from_this(), number] {
                    if (const auto alive = reader.lock())
                        alive->readSlice(number);
                },
                Qt::QueuedConnection);
            return;
        }
        finish(reading);
    }

    /// `reading` is the one that is being read.
    void finish(Reading &reading)
    {
        KnownEntries before = std::exchange(m_known, std::move(reading.listed));
        const Rows cloud = std::move(reading.cloud);
        freeElsewhere(std::move(before), std::move(reading));
        m_reading.reset();
        m_page->swapInCloudRows(cloud);
        // Only now: until then the list says what it said, rather than that there is nothing.
        m_page->setCloudReach(CloudReach::Listed);
        emit m_page->cloudEntriesListed();
        for (const QMap<QString, QString> &texts : std::exchange(m_changes, {})) {
            if (!applyChanges(texts))
                return emit m_page->cloudEntriesWanted();
        }
    }

    bool applyChanges(const QMap<QString, QString> &texts)
    {
        QList<int> positions;
        {
            // Let go before the change, which would copy the whole listing otherwise.
            const QList<Entry> entries = m_page->cloudEntries();
            for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
                const auto position =
                    std::ranges::find(entries, text.key(), [](const Entry &entry) { return entry.cloudFile.fileId; });
                if (position == entries.cend())
                    return false;
                positions.append(int(position - entries.cbegin()));
            }
        }
        Rows changed;
        LocalDates dates;
        const QLocale locale = m_page->locale();
        for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
            const std::string json = text.value().toStdString();
            KZephStartPage::Entry entry = entryOf(QByteArray::fromStdString(json), dates);
            KZephHomeRow row = homeRowOf(entry, locale);
            changed.append(entry, row);
            m_known.insert_or_assign(json, KnownEntry{std::move(entry), std::move(row)});
        }
        m_page->changeCloudEntries(positions, changed);
        return true;
    }

    KZephStartPage *m_page;
    KnownEntries m_known;
    quint64 m_readings = 0;
    std::optional<Reading> m_reading;
    QList<QMap<QString, QString>> m_changes; ///< that came while a listing was read, to be laid into it
};

void KZephStartPage::followCloud(KCloudSvrProxy *proxy)
{
    const auto reader = std::make_shared<CloudReader>(this);
    const auto listings = std::make_shared<quint64>(0);
    const auto refresh = [this, proxy, reader, listings] {
        if (KZephApplication::instance()->isWorkspaceStatusBlocked())
            return;
        if (!proxy->isLoggedIn())
            setCloudEntries({});
        if (!proxy->nuboEventObject()->isConnected())
            return setCloudReach(reachWithoutProcess(*proxy));
        if (proxy->isLoggedIn())
            listPinnedFiles(proxy);
        const quint64 listing = ++*listings;
        // Also for nobody signed in: the refusal says why, such as a description to mend.
        proxy->request("listCloudFiles", {}, this,
                       [this, proxy, reader, listings, listing](bool ok, NuboIpcResult &result) {
                           // The answers come in the order of their requests; one that a later one overtook is old.
                           if (listing != *listings)
                               return;
                           if (messages::succeeded(ok, result))
                               return reader->read(std::move(result.resultList));
                           if (!proxy->nuboEventObject()->isConnected()) {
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
    // The sync process sends the new summaries of the few entries that a write changed, or asks for a whole listing,
    // which a page in the background takes when it shows.
    connect(proxy, &KCloudSvrProxy::eventReceived, this,
            [this, refresh, reader](const QString &name, const QMap<QString, QString> &values) {
                if (name != synclink::kCloudChangedEvent)
                    return;
                if ((values.isEmpty() || !reader->change(values)) && isVisible())
                    refresh();
            });
    refresh();
}
