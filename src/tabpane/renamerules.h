#pragma once

// Whether the installation lets the classic pane rename, and what its failures are called.

#include <QString>

namespace knubodlg {

/// For a result code of the document page.
QString _getRenameErrorText(int code);

/// Whether `host` has that plug-in installed, in a version above `overPluginVersion` when one is given.
bool _checkSupportPlugin(const QString &host, const QString &name, const QString &overPluginVersion = {});

/// 1, 0 or -1; also -1 for versions that cannot be compared.
int _compareVersion(const QString &a, const QString &b);

} // namespace knubodlg
