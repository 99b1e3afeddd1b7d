#pragma once

// Whether a document may be renamed from the classic pane, and what its failures are called.

#include "controls/documenttypes.h"

class KZephTyxSubPage;

namespace knubodlg {

/// The first reason against renaming; None when there is none. `titleMarks` is the shown name without the file's.
RenameNotSupportType renameObstacle(const KZephTyxSubPage &page, FileSrcType location, const QString &titleMarks,
                                    bool uploading);

/// For a result code of the document page.
QString _getRenameErrorText(int code);

/// Whether `host` has that plug-in installed, in a version above `overPluginVersion` when one is given.
bool _checkSupportPlugin(const QString &host, const QString &name, const QString &overPluginVersion = {});

/// 1, 0 or -1; also -1 for versions that cannot be compared.
int _compareVersion(const QString &a, const QString &b);

} // namespace knubodlg
