/*
 * Writes two things into the account's cache folder: an XML list of its synced folders, and a
 * database table that maps local paths to cloud file ids. `update` builds both in memory, compares
 * them with what it last wrote to the same path, and touches the disk only on a difference. What
 * was written is remembered only after success, so a failed write is tried again at the next call.
 */
#include "syncprocess/localindex.h"

#include "runtime/switches.h"
#include "widgets/database.h"

#include <QFileInfo>
#include <QXmlStreamWriter>

namespace syncprocess {
namespace {

// A company id that is empty, zero or not a number gives no prefix. With id "42" and drive mode
// off, the name is "companysyncfolderInfo.xml".
QString folderListName(const cloud::Account &account)
{
    const QString owner = account.companyId().toULongLong() != 0 ? "company" : "";
    return owner + (nxl::product::isWin10TyxDriveModeOn() ? "syncfolderinfodrive.xml" : "syncfolderInfo.xml");
}

QByteArray folderList(const cloud::Account &account)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("root");
    xml.writeStartElement("syncFolderList");
    int id = 0;
    for (const QString &folder : account["localSyncFolders"].toVariant().toStringList()) {
        xml.writeEmptyElement("syncFolder");
        // Ids count from 1 in list order, so a folder's id shifts when one before it is removed.
        xml.writeAttribute("id", QString::number(++id));
        xml.writeAttribute("groupId", account.groupId());
        xml.writeAttribute("localPath", folder);
        xml.writeAttribute("status", "1");
    }
    // Also closes the two elements still open, `syncFolderList` and `root`.
    xml.writeEndDocument();
    return text;
}

// Replaces the whole table within one transaction. The first step that fails skips all later ones,
// including the end of the transaction, and gives false.
bool writeFileIds(const QString &databasePath, const QMap<QString, QString> &fileIds)
{
    const QString table = nxl::product::isWin10TyxDriveModeOn() ? "filecache_data_drive" : "filecache_data";
    zullite::KDB database;
    // The table is rebuilt at every start, so nothing needs to wait for the disk.
    bool written =
        database.open(databasePath, false) && database.execQuery("PRAGMA synchronous = OFF")
        && database.beginTransaction() && database.execQuery("DROP TABLE IF EXISTS " + table)
        && database.execQuery("CREATE TABLE " + table + " (syncFileFolder TEXT, filename TEXT, fileId TEXT)");
    for (auto entry = fileIds.begin(); written && entry != fileIds.end(); ++entry) {
        const QFileInfo file(entry.key());
        // The path is split into folder and name: "/a/b.txt" is stored as "/a" and "b.txt". Bound
        // values let names contain quotes.
        written = database.execQuery("INSERT INTO " + table + " VALUES (?, ?, ?)",
                                     {file.path(), file.fileName(), entry.value()});
    }
    return written && database.endTransaction();
}

} // namespace

void LocalIndex::update(const cloud::Account &account)
{
    const cloud::LocalCache cache(account.id);

    const QString listPath = cache.folder() + '/' + folderListName(account);
    if (const QByteArray list = folderList(account);
        list != m_folderLists[listPath] && cloud::writeFile(listPath, list))
        m_folderLists[listPath] = list;

    // An earlier version is not the document that others work on.
    QMap<QString, QString> fileIds;
    for (const cloud::LocalCopy &copy : cache.copies()) {
        if (!copy.fileId().isEmpty() && !copy.isHistory())
            fileIds.insert(copy.path(), copy.fileId());
    }
    const QString databasePath = cache.folder() + "/cache.db";
    // Without the `contains` check, an account with no copies would equal the empty default and
    // never get its table.
    const bool current = m_fileIds.contains(databasePath) && m_fileIds[databasePath] == fileIds;
    if (!current && writeFileIds(databasePath, fileIds))
        m_fileIds[databasePath] = fileIds;
}

} // namespace syncprocess
