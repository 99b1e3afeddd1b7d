#pragma once

#include "syncprocess/cloud/localcache.h"

namespace syncprocess {

/// The files in an account's cache folder from which the host's add-in learns, without asking, which folders are
/// synced and which cloud file a local one stands for.
class LocalIndex
{
public:
    /// Writes what has changed since the last call.
    void update(const cloud::Account &account);

private:
    QMap<QString, QByteArray> m_folderLists;         ///< by the list's path
    QMap<QString, QMap<QString, QString>> m_fileIds; ///< by the database's path, then by the local file's
};

} // namespace syncprocess
