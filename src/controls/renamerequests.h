#pragma once

// The cloud's half of a rename, which office documents and online documents have in common.

#include "messages/nubo.h"

#include <QMetaObject>
#include <QString>

namespace knubodlg {

tyx::nubo::RenameArg cloudRenameArg(const QString &fileId, const QString &groupId, const QString &newName,
                                    bool roaming);

/// Tells the cloud where the original of a roaming file lies, and will lie.
void addRoamingPaths(tyx::nubo::RenameArg &arg, const QString &oldPath, const QString &newPath);

/// The server's message, or else a general text from the translation context of that class.
QString cloudRenameFailure(const RenameResult &result, const QMetaObject &context);

} // namespace knubodlg
