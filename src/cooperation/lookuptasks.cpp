#include "cooperation/lookuptasks.h"

#include "config/log.h"
#include "core/sacooperation.h"
#include "runtime/kcc.h"
#include "runtime/switches.h"
#include "widgets/database.h"

#include <QDateTime>
#include <QDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace SACooperation {
namespace {

// The sync process's tables are read by position.
constexpr int kStatusFileIdColumn = 3;
constexpr int kStatusFlagColumn = 6;
constexpr int kCacheFileIdColumn = 2;

/// The sync-folder list is root, list, entries: anything nested deeper than this is not one.
constexpr int kListDepth = 2;
constexpr int kMostSyncFolderListDepth = 16;

using Location = std::source_location;

QString pathKey(const QString &path)
{
    return QDir::toNativeSeparators(path).toLower();
}

/// Adds the folder whose values `valueOf` gives by name, unless it has no path.
void addFolder(QMap<QString, SyncFolderInfo> &folders, const QString &id,
               const std::function<QString(const char *)> &valueOf, const Location &where = Location::current())
{
    SyncFolderInfo folder;
    folder.isOriginPath = !valueOf("originPath").isEmpty();
    folder.path = valueOf(folder.isOriginPath ? "originPath" : "localPath");
    if (folder.path.isEmpty())
        return logShareError({"empty local path id:%1", where}, id);

    const auto isSet = [](const QString &text) { return text == "true" || text.toInt() != 0; };
    folder.id = id;
    folder.groupId = valueOf("groupId");
    folder.fileId = valueOf("fileId");
    folder.settime = valueOf("settime").toLongLong();
    folder.status = valueOf("status").toInt();
    folder.vipset = isSet(valueOf("vipset"));
    folder.popexpiredtime = valueOf("popexpiredtime").toInt();
    if (const QString resume = valueOf("canresume"); !resume.isEmpty())
        folder.canresume = isSet(resume);
    if (const QString times = valueOf("popexceptiontimes"); !times.isEmpty())
        folder.popexceptiontimes = times.split('|');
    folders.insert(pathKey(folder.path), folder);
}

/// The first row that `sql` finds in that database of the user; at its end when there is none, with the reason logged.
zullite::KDBQuery findRow(const char *databaseName, const QString &sql, const QVariantList &parameters,
                          const Location &where = Location::current())
{
    const auto nothing = [&where](const char *reason) {
        logShareInfo({reason, where});
        return zullite::KDBQuery();
    };

    const QString userId = getUserId();
    if (userId.isEmpty())
        return nothing("userid empty");
    const QString root = getCacheFileRoot(userId);
    if (root.isEmpty())
        return nothing("cacheFileRoot empty");
    zullite::KDB database;
    if (!database.open(QDir(root).filePath(databaseName), true))
        return nothing("db open error");

    zullite::KDBQuery row;
    database.beginTransaction();
    const bool ran = database.execQuery(sql, parameters, &row);
    database.endTransaction();
    if (!ran)
        return nothing("db execQuery error");
    return row.eof() ? nothing("db execQuery not find") : row;
}

} // namespace

KCheckIsSyncFolderFileTask::KCheckIsSyncFolderFileTask(const QString &filePath, bool isCompany)
    : m_filePath(filePath)
    , m_isCompany(isCompany)
{
}

void KCheckIsSyncFolderFileTask::run()
{
    emit sig_finished(std::ranges::any_of(readFolders(), [this](const SyncFolderInfo &folder) {
        return folder.status == SyncFolderInfo::kActive && isPathInFolder(m_filePath, folder.path);
    }));
}

KCheckIsSyncFolderFileTask::Folders KCheckIsSyncFolderFileTask::readFolders() const
{
    const QString userId = getUserId();
    if (userId.isEmpty())
        return {};

    const bool drive = nxl::product::isWin10TyxDriveModeOn();
    const char *personalKind = drive ? "syncfolderinfodrive" : "syncfolderInfo";
    const char *companyKind = drive ? "companysyncfolderinfodrive" : "companysyncfolderInfo";
    const QString listKind = m_isCompany ? companyKind : personalKind;

    // The lists have moved from files into the store, one user at a time.
    const QString branch = "tyxoffice/plugins/nubo/" + userId + '/' + listKind + '/';
    return nxl::kcc::value(branch + "ismove", false).toBool() ? _parseSyncFolderInfoInKcc(branch)
                                                              : _searchSyncFolderXml(userId, listKind);
}

KCheckIsSyncFolderFileTask::Folders KCheckIsSyncFolderFileTask::_parseSyncFolderInfoInKcc(const QString &branch)
{
    Folders folders;
    for (const QString &id : nxl::kcc::value(branch + "syncidlist").toStringList())
        addFolder(folders, id, [&](const char *key) { return nxl::kcc::value(branch + id + '/' + key).toString(); });
    return folders;
}

KCheckIsSyncFolderFileTask::Folders KCheckIsSyncFolderFileTask::_searchSyncFolderXml(const QString &userId,
                                                                                     const QString &listKind)
{
    const QString root = getCacheFileRoot(userId);
    const QString path = QDir(root).filePath(listKind + ".xml");
    return !root.isEmpty() && QFile::exists(path) ? _parseXml(path) : Folders();
}

KCheckIsSyncFolderFileTask::Folders KCheckIsSyncFolderFileTask::_parseXml(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logShareError("fail to open %1", path);
        return {};
    }

    // Read as a stream, and no deeper than the list can be: a list nested deep enough overflows the stack of a
    // recursive parse, on a pool thread of the host.
    Folders folders;
    QXmlStreamReader xml(&file);
    int depth = 0;
    bool inRoot = false;
    bool listSeen = false;
    bool inList = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (depth-- == kListDepth)
                inList = false;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth > kMostSyncFolderListDepth) {
            xml.raiseError(QStringLiteral("elements nested deeper than %1").arg(kMostSyncFolderListDepth));
            break;
        }
        if (depth == kListDepth - 1) {
            inRoot = xml.name() == QLatin1String("root");
        } else if (depth == kListDepth && inRoot && !listSeen && xml.name() == QLatin1String("syncFolderList")) {
            listSeen = inList = true;
        } else if (depth == kListDepth + 1 && inList) {
            const QXmlStreamAttributes attributes = xml.attributes();
            addFolder(folders, attributes.value("id").toString(),
                      [&attributes](const char *name) { return attributes.value(QLatin1String(name)).toString(); });
        }
    }
    if (xml.hasError()) {
        logShareError("error parsing '%1', error: %2 at line %3 column %4", path, xml.errorString(), xml.lineNumber(),
                      xml.columnNumber());
        return {};
    }
    return folders;
}

KGetCooperationStatusTask::KGetCooperationStatusTask(const QString &filePath)
    : m_filePath(filePath)
{
}

void KGetCooperationStatusTask::run()
{
    const zullite::KDBQuery row =
        findRow("shareandcooperation.db", "SELECT * FROM cooperation_status_table WHERE lower(localPath) = ?",
                {pathKey(m_filePath)});
    const qint64 written = row.getInt64Field("modifyTimeL");
    const bool stale = written != 0 && written < qint64(QDateTime::currentMSecsSinceEpoch() - getDataExpiredTime());
    emit sig_finished(row.getStringFieldFast(kStatusFileIdColumn), !row.eof() && !stale,
                      row.getStringFieldFast(kStatusFlagColumn) == "1");
}

KGetFileIdTask::KGetFileIdTask(const QString &filePath, const QString &tag)
    : m_filePath(filePath)
    , m_tag(tag)
{
}

void KGetFileIdTask::run()
{
    const QString table = nxl::product::isWin10TyxDriveModeOn() ? "filecache_data_drive" : "filecache_data";
    const QFileInfo file(m_filePath);
    const zullite::KDBQuery row =
        findRow("cache.db", "SELECT * FROM " + table + " WHERE lower(syncFileFolder) = ? AND filename = ?",
                {pathKey(file.path()), file.fileName()});
    emit sig_finished(row.getStringFieldFast(kCacheFileIdColumn), m_tag);
}

} // namespace SACooperation
