#pragma once

#include "shell/clouditemdata.h"
#include "syncprocess/cloud/folder.h"

namespace cloud {

/// A file on this device that stands for a cloud file, or is on its way to becoming one. Its id is its path.
struct LocalCopy : Entry
{
    QString path() const { return id; }
    /// Empty until its first upload has ended.
    QString fileId() const { return text("fileId"); }
    /// The cloud version that it started from.
    qint64 version() const { return number("version"); }
    /// Whether it was fetched on purpose as an earlier version.
    bool isHistory() const { return (*this)["history"].toBool(); }
};

/// One account's copies of cloud files on this device, and their item data.
class LocalCache
{
public:
    explicit LocalCache(const QString &userId);

    static QString appFolder();
    QString folder() const { return m_folder; }
    /// The file that records the copies and their item data.
    const JsonStore &records() const { return m_copies; }

    /// Where fetch() puts the newest version of the file, or an earlier one.
    QString pathFor(const File &file, qint64 version = 0) const;

    /// Brings the file into the cache and answers its path, empty on failure. A copy with changes that the cloud
    /// does not have is never overwritten.
    QString fetch(const File &file, qint64 version = 0) const;

    /// Records that the file at `path` now equals that version of the cloud file, and clears its state.
    bool link(const QString &path, const File &file, qint64 version = 0) const;
    /// Carries the record over to a copy that was renamed.
    bool relink(const QString &oldPath, const QString &newPath) const;
    bool forget(const QString &path) const;

    std::optional<LocalCopy> copyAt(const QString &path) const;
    QList<LocalCopy> copies() const;
    bool hasLocalChanges(const LocalCopy &copy) const;

    /// Lays these values over the copy's item data, in place of the earlier ones: an upload's progress or failure.
    bool setState(const QString &path, const CloudItemData &state) const;

    /// The facts of the cloud file, then the values of its attribute "itemData", then the copy's state.
    CloudItemData itemData(const LocalCopy &copy) const;

private:
    bool store(const QString &path, const QJsonObject &patch) const;
    void followRenames() const;

    Folder m_cloud;
    QString m_userId;
    QString m_folder;
    JsonStore m_copies;
};

} // namespace cloud
