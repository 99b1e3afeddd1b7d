#pragma once

// What the classic pane and the delegates decide about a document in the same way.

#include "shell/clouditemdata.h"

namespace knubodlg {

/// Whether the file lies on the cloud drive, where it is in the cloud before the sync process knows its id.
bool isOnCloudDrive(const QString &path);

/// Whether the cloud is not known to hold a copy of the record's file.
bool lacksCloudCopy(const CloudItemData &item);

/// An outdated copy that cannot be uploaded is a conflict, which the document itself explains.
bool isInVersionConflict(const CloudItemData &item);

/// The record's place in the cloud. A file that is shared with the user has none, and may be given one.
QString shownVirtualPath(const CloudItemData &item, const QString &pagePath);

/// Whether a document at this path is one that the user has yet to save: a template, attachment or temporary copy.
bool isProvisionalPath(const QString &path);

/// Asks the user to unlock the secret folder, whose versions they want to see.
void askToUnlockSecretFolder();

} // namespace knubodlg
