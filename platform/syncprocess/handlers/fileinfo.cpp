// What files there are, and where they lie.

#include "syncprocess/handlers/fileinfo.h"

#include "messages/nubo.h"
#include "syncprocess/cloud/operations.h"
#include "syncprocess/handler.h"
#include "widgets/jsonhelper.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

#include <array>
#include <charconv>

namespace syncprocess {
namespace {

/// Empty when the file has not been fetched.
QString cachedPath(const cloud::LocalCache &cache, const cloud::File &file)
{
    const QString path = cache.pathFor(file);
    return QFile::exists(path) ? path : QString();
}

/// The characters of the longest number that a summary holds, "-9223372036854775808".
constexpr int kLongestNumber = 20;
/// What a summary takes beside its texts, at most: its keys and their marks, and three numbers.
constexpr int kSummaryFrame = 130 + 3 * kLongestNumber;

/// Appends what QString::number() writes, without making a string of it.
void appendNumber(QString &text, qint64 number)
{
    std::array<char, kLongestNumber> digits{};
    const char *end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    text += QLatin1String(digits.data(), int(end - digits.data()));
}

/// What cloud::Folder::displayPath() writes before the file's name, escaped as a summary writes it. Many files share
/// it, and it is worked out once for them.
QString escapedPlace(const QString &groupName, const QString &folder)
{
    QString place;
    JsonHelper::appendEscaped(place, groupName);
    for (const QStringRef &name : folder.splitRef('/', Qt::SkipEmptyParts)) {
        // The separator, escaped.
        place += QLatin1String("\\\\");
        JsonHelper::appendEscaped(place, name);
    }
    return place;
}

/// As JsonHelper::convertQJsonToString() writes it, with its keys in order, without building the object: a listing
/// writes one for each file. `place` is what escapedPlace() writes for it.
QString summaryOf(const cloud::File &file, const QString &groupId, QStringView place, const QString &localPath)
{
    const QString name = file.name();
    QString text;
    // Made once, unless a text needs escapes or there is a relay.
    text.reserve(kSummaryFrame
                 + int(file.id.size() + groupId.size() + localPath.size() + 2 * name.size() + place.size()));
    const auto key = [&text](const char *name) {
        text += text.isEmpty() ? '{' : ',';
        text += '"';
        text += QLatin1String(name);
        text += QLatin1String("\":");
    };
    key("fileId");
    JsonHelper::appendQuoted(text, file.id);
    key("groupId");
    JsonHelper::appendQuoted(text, groupId);
    key("localPath");
    JsonHelper::appendQuoted(text, localPath);
    key("modifyTime");
    appendNumber(text, file.modifyTime());
    key("name");
    JsonHelper::appendQuoted(text, name);
    key("path");
    text += '"';
    text.append(place.data(), int(place.size()));
    text += QLatin1String("\\\\");
    JsonHelper::appendEscaped(text, name);
    text += '"';
    key("relay");
    if (const QJsonObject relay = file["relay"].toObject(); relay.isEmpty())
        text += QLatin1String("{}");
    else
        text += JsonHelper::convertQJsonToString(relay);
    key("size");
    appendNumber(text, file.size());
    key("starred");
    text += file["starred"].toBool() ? QLatin1String("true") : QLatin1String("false");
    key("version");
    appendNumber(text, file.version());
    text += '}';
    return text;
}

QString summary(const cloud::LocalCache &cache, const cloud::File &file)
{
    const QString groupId = file.groupId();
    return summaryOf(file, groupId, escapedPlace(service().cloud().group(groupId).name(), file.folder()),
                     cachedPath(cache, file));
}

/// What a listing needs of a group, which many files share.
struct ListedGroup
{
    QString name;
    bool isSpace = false; ///< of the signed-in account, which sees all that it holds
};

/// A summary of the last listing, with what it was made of.
struct Listed
{
    QJsonObject attributes;
    QString groupName;
    QString localPath;
    QString text;
    quint64 listing = 0; ///< the last that had it
};

void getCloudFileInfo(const Call &call, const tyx::nubo::GetCloudFileInfoArg &arg)
{
    const cloud::Folder &cloud = service().cloud();
    if (cloud.isOffline() && !arg.cacheOnly)
        return call.fail(kStateOffline);
    // This device's backup folder is described as a file in it would be.
    const cloud::File inBackups{{{}, {{"groupId", service().account().groupId()}, {"folder", cloud::backupFolder()}}}};
    const bool wantsDevice = messages::valueOf(arg.extraParam, "type") == "device";
    const auto file = wantsDevice ? inBackups : cloud.file(QString::fromStdString(arg.fileId));
    if (!file)
        return call.fail(kStateFileNotFound);

    GetCloudFileInfoResult result;
    tyx::nubo::CloudFileRecord &record = result.fileInfo;
    record.fileId = record.id = arg.fileId;
    record.groupId = file->groupId().toStdString();
    record.name = file->name().toStdString();
    record.path = cloud.displayFolder(*file).toStdString();
    record.idPath = cloud.idPath(*file).toStdString();
    if (!wantsDevice)
        record.localPath = cachedPath(service().cache(), *file).toStdString();
    record.modifyTime = file->modifyTime();
    call.reply(result);
}

void getFileInfo(const Call &call)
{
    const QString fileId = JsonHelper::convertStringToQJson(call.list().value(0)).value("fileId").toString();
    if (const auto file = service().cloud().file(fileId))
        call.reply({{"result", summary(service().cache(), *file)}});
    else
        call.fail(kStateFileNotFound);
}

/// What a listing is worked out from: the description, and which files this device holds.
struct ListingSource
{
    quint64 description = 0;
    QString userId;
    QMap<QString, QString> localPaths; ///< by file id, of those that have been fetched

    bool operator==(const ListingSource &) const = default;
};

/// The cloud is listed again at each change that Home shows, and mostly as it was: only a file that changed is
/// summed up again.
QStringList listedFiles()
{
    static QHash<QString, Listed> known;
    static quint64 listings = 0;
    static ListingSource lastSource;
    static QStringList last;
    // Each summary looks the file's group up in the description, which is taken once for all.
    const cloud::JsonStore::Snapshot snapshot;
    const cloud::Folder &cloud = service().cloud();
    ListingSource source{cloud.description().generation(), service().account().id, {}};
    const cloud::LocalCache cache = service().cache();
    const cloud::Account account = service().account();
    // One look at the cache rather than one for each file, of which most have never been fetched.
    const QStringList fetchedList = QDir(cache.folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : fetchedList) {
        if (const std::optional<cloud::File> file = cloud.file(id))
            source.localPaths.insert(id, cachedPath(cache, *file));
    }
    // As Home lists it again after a change that it shows, and after each of its own.
    if (listings > 0 && source == lastSource)
        return last;
    const quint64 listing = ++listings;

    QHash<QString, ListedGroup> groups;
    // That of the file before, which the next one mostly shares.
    QString placeGroupId;
    QString placeFolder;
    QString place;
    QStringList summaries;
    const QList<cloud::File> files = cloud.files();
    known.reserve(int(files.size()));
    summaries.reserve(int(files.size()));
    for (const cloud::File &file : files) {
        const QString groupId = file.groupId();
        auto listedGroup = groups.find(groupId);
        if (listedGroup == groups.end()) {
            const cloud::Group group = cloud.group(groupId);
            listedGroup = groups.insert(groupId, {group.name(), cloud::isSpaceOf(group, account)});
        }
        // As isVisibleTo() tells, with what the group tells taken once for all its files.
        if (!listedGroup->isSpace && (account.id.isEmpty() || file.ownerId() != account.id))
            continue;
        const QString localPath = source.localPaths.value(file.id);
        Listed &entry = known[file.id];
        if (entry.text.isEmpty() || entry.attributes != file.attributes || entry.groupName != listedGroup->name
            || entry.localPath != localPath) {
            if (const QString folder = file.folder();
                place.isNull() || groupId != placeGroupId || folder != placeFolder) {
                place = escapedPlace(listedGroup->name, folder);
                placeGroupId = groupId;
                placeFolder = folder;
            }
            entry = {file.attributes, listedGroup->name, localPath, summaryOf(file, groupId, place, localPath)};
        }
        entry.listing = listing;
        summaries.append(entry.text);
    }
    for (auto entry = known.begin(); entry != known.end();)
        entry = entry->listing == listing ? std::next(entry) : known.erase(entry);
    lastSource = std::move(source);
    last = summaries;
    return summaries;
}

QStringList homeViewWith(const QStringList &listing);

void listCloudFiles(const Call &call)
{
    // The listing, what Home is told of and the description that it was made from are one state.
    const cloud::JsonStore::Snapshot snapshot;
    const QStringList listing = listedFiles();
    // What the host shows from now on, for the next change to be told from.
    service().rememberHomeView(homeViewWith(listing));
    call.replyList(listing);
}

/// Fetches a file in one step, for a host that shows no loading window.
void fetchCloudFile(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    if (!file)
        return call.fail(kStateFileNotFound);
    if (const QString path = service().cache().fetch(*file, call.argument("version").toLongLong()); !path.isEmpty())
        call.reply({{"filePath", path}});
}

const Handlers handlers{
    {"getCloudFileInfo", getCloudFileInfo, Needs::SignIn},
    {"getFileInfo", getFileInfo},
    {"listCloudFiles", listCloudFiles, Needs::SignIn},
    {"fetchCloudFile", fetchCloudFile},
};

} // namespace

namespace {

/// `listing` is what listedFiles() answers, unless nobody is signed in.
QStringList homeViewWith(const QStringList &listing)
{
    const cloud::JsonStore::Snapshot snapshot;
    const cloud::Folder &cloud = service().cloud();
    if (!cloud.description().isReadable())
        return {"unreadable"};
    const QString userId = service().account().id;
    QStringList view{userId};
    for (const char *method : {"listCloudFiles", "listQuickAccessFiles"})
        view << QString::number(cloud.described("failures", method, {}).toInt());
    if (userId.isEmpty())
        return view;
    const QJsonObject pinned = cloud.description().value("quickAccess/" + userId).toObject();
    return view << QJsonDocument(pinned).toJson(QJsonDocument::Compact) << listing;
}

} // namespace

QStringList homeView()
{
    const cloud::JsonStore::Snapshot snapshot;
    return homeViewWith(service().account().id.isEmpty() ? QStringList() : listedFiles());
}

namespace {

/// The places of a home view: who it is for, the failures of its two lists, what is pinned, and then the listing.
constexpr int kViewListing = 4;

/// What listedFiles() lists of the file now: no value when Home does not show it.
std::optional<QString> listedSummary(const QString &fileId)
{
    const cloud::Folder &cloud = service().cloud();
    const std::optional<cloud::File> file = cloud.file(fileId);
    if (!file)
        return std::nullopt;
    const cloud::Group group = cloud.group(file->groupId());
    if (!cloud::isVisibleTo(group, *file, service().account()))
        return std::nullopt;
    return summary(service().cache(), *file);
}

/// Where the file's summary lies in a listing of `view`, which summaryOf() begins with its id; -1 where there is none.
int summaryIn(const QStringList &view, const QString &fileId)
{
    QString start;
    JsonHelper::appendQuoted(start, fileId);
    start.prepend(QLatin1String(R"({"fileId":)")).append(',');
    for (int at = kViewListing; at < view.size(); ++at) {
        if (view[at].startsWith(start))
            return at;
    }
    return -1;
}

} // namespace

std::optional<QMap<QString, QString>> homeViewChange(QStringList &view,
                                                     const std::optional<QList<QStringList>> &changes)
{
    const cloud::JsonStore::Snapshot snapshot;
    QSet<QString> files;
    for (const QStringList &keys : changes.value_or(QList<QStringList>{{}})) {
        const QString file = cloud::Folder::fileAt(keys);
        if (file.isEmpty())
            return view == homeView() ? std::nullopt : std::optional(QMap<QString, QString>());
        files.insert(file);
    }
    // Who Home is for and what it pins lie elsewhere in the description. Nobody signed in sees no files.
    if (view.value(0).isEmpty())
        return std::nullopt;
    QMap<QString, int> places;
    QMap<QString, QString> changed;
    for (const QString &file : std::as_const(files)) {
        const int place = summaryIn(view, file);
        const std::optional<QString> now = listedSummary(file);
        if (place < 0 && !now)
            continue;
        // A file that Home lists from now on, or no more, changes the order of the rows.
        if (place < 0 || !now)
            return QMap<QString, QString>();
        if (view[place] != *now) {
            places.insert(file, place);
            changed.insert(file, *now);
        }
    }
    if (changed.isEmpty())
        return std::nullopt;
    for (auto file = changed.cbegin(); file != changed.cend(); ++file)
        view[places.value(file.key())] = *file;
    return changed;
}

} // namespace syncprocess
