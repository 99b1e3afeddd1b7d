#pragma once

#include <QString>

namespace zullite {

/// What sets the editions of the suite apart.
enum Capability : unsigned {
    CloudDocuments = 0x1, ///< the only one that the standard edition has
    NoConfigCenter = 0x8,
    PrivateDeployment = 0x80,
    HistoryRevisions = 0x2000,
    CollaborationService = 0x40000,
};

bool isSupported(unsigned capability);

/// Whether the file lies in a user's cloud cache, sync root or drive.
bool checkIsCloudFile(const QString &path);

/// Whether the file lies in one of a user's local sync folders.
bool checkIsSyncFolderFile(const QString &path);

/// "tyx", "ygo", "zov" or "pdf" for a suffix without its dot, in any case; empty when the suite cannot open it.
QString getAppNameBySuffix(const QString &suffix);

/// JSON text that overrides co-editing answers; usually empty.
QString coopGetDebugInfo();

/// Opens an address that `KProcess::checkUrl` accepts in the user's browser or mail program.
bool gotoUri(const QString &uri);

/// Turns both kinds of separator into this system's.
QString toNativeSeparators(const QString &path);

} // namespace zullite
