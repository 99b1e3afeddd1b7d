#pragma once

#include <QString>

namespace KNuboDlgHelper {

/// The link that makes the host show `url` in its page browser, without a toolbar.
QString pageBrowserLink(const QString &url);

/// Starts the host with that link, and answers whether it started.
bool openPageBrowser(const QString &url);

/// Has the sync process run the enterprise package upgrade; when it does not take that, opens the page instead.
bool upgradeCompanyPackage(const QString &url);

} // namespace KNuboDlgHelper
