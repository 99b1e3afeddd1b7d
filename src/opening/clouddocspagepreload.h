#pragma once

#include <QVariantMap>

class QWidget;

namespace kclouddocspagepreload {

/// Prepares, in the main window of `page`, the browser page that will show an online document, as far as the remote
/// configuration asks for it. `params` has "entry", "fileId", "fileName", "localId" and "fileCollarationState".
void preloadCloudDocsPage(QWidget *page, const QVariantMap &params);

} // namespace kclouddocspagepreload
