/*
 * Sorts a document's location into a source type, and splits or rebuilds it at its last separator.
 * Cloud locations are recognised by the translated label they start with, so the result depends on
 * the language in which the location was written. The tests run in a fixed order and the first
 * match wins. Comparing prefixes treats both separators as equal, whereas splitting does so only
 * for a path that does not start with a slash.
 */
#include "controls/helper.h"
#include "core/cloudfolders.h"

#include <QFileInfo>

namespace knubodlg::helper {

namespace {

// The index of the separator that follows a drive, as in "C:/".
constexpr int kDriveLength = 2;

QString withSlashes(QString path)
{
    return path.replace('\\', '/');
}

/// On disk a backslash is part of a name.
int lastSeparator(const QString &path)
{
    // Replacing one character by one keeps the positions, so the index also fits the path as it
    // was passed in.
    return (path.startsWith('/') ? path : withSlashes(path)).lastIndexOf('/');
}

bool liesUnder(const QString &location, const char *labelText)
{
    return startsWithNative(location, KNuboGlobalResource::translate(labelText));
}

FileSrcType cloudSrcFromPath(const QString &location)
{
    if (liesUnder(location, label::kMyDevice))
        return FileSrcType::RoamingCloud;
    if (liesUnder(location, label::kSharedFolder))
        return FileSrcType::SharedFolder;
    if (liesUnder(location, label::kReceivedFile))
        return FileSrcType::ReceivedShare;
    if (liesUnder(location, label::kSentFile))
        return FileSrcType::SentShare;
    if (liesUnder(location, label::kEnterprise)) {
        // The device label may stand anywhere in the location: with untranslated labels,
        // "enterprise\my device\a.doc" is RoamingCloud and "enterprise\a.doc" is Enterprise.
        const bool onDevice = location.contains(KNuboGlobalResource::translate(label::kMyDevice), Qt::CaseInsensitive);
        return onDevice ? FileSrcType::RoamingCloud : FileSrcType::Enterprise;
    }
    if (liesUnder(location, label::kTeamSecretFolder) || liesUnder(location, label::kSecretFolder))
        return FileSrcType::SecretFolder;
    return FileSrcType::MyCloud;
}

} // namespace

FileSrcType fileSrcFromPath(const QString &location, bool isLocal, bool isRoamingLocal)
{
    // Tested before `isLocal`, so the label wins for a document marked as local. It has to match
    // whole and in the same letter case, unlike the cloud labels.
    if (location == KNuboGlobalResource::translate(label::kNotSaved))
        return FileSrcType::Unsaved;
    if (isLocal)
        return FileSrcType::Local;
    if (KNuboDlgHelper::isInDesktopSyncFolder(location))
        return FileSrcType::DesktopSync;
    if (KNuboDlgHelper::isInLocalSyncFolder(location))
        return FileSrcType::SyncFolder;
    return isRoamingLocal ? FileSrcType::RoamingLocal : cloudSrcFromPath(location);
}

void splitDisplayPath(const QString &location, const QString &fallbackFile, QString &folder, QString &name)
{
    const QFileInfo fallback(fallbackFile);
    const int separator = lastSeparator(location);
    // left() with -1 returns the whole text, so a location without a separator becomes the folder
    // itself.
    QString found = location.left(separator);
    // A root gets back the slash that the cut took away: "C:\a.doc" gives "C:/" and "a.doc", and
    // "/a.doc" gives "/" and "a.doc".
    if (location.isEmpty())
        found = fallback.absolutePath();
    else if (separator == kDriveLength || separator == 0)
        found += '/';

    name = separator < 0 ? fallback.fileName() : location.mid(separator + 1);
    folder = liesUnder(found, label::kSecretFolder) ? KNuboGlobalResource::translate(label::kSecretFolder) : found;
}

QString pathAfterRename(const QString &path, const QString &newName)
{
    const int separator = lastSeparator(path);
    // The path keeps its own separator: "a\b.doc" with "c.doc" gives "a\c.doc". A bare name gives
    // "./c.doc".
    return (separator < 0 ? "./" : path.left(separator + 1)) + newName;
}

bool startsWithNative(const QString &path, const QString &prefix)
{
    return withSlashes(path).startsWith(withSlashes(prefix), Qt::CaseInsensitive);
}

} // namespace knubodlg::helper
