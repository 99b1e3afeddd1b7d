#pragma once

// The ways out of an upload limit that every pane offers. A widget type is a KZephPluginWidget::WidgetType.

#include "shell/clouditemdata.h"

class KZephTyxSubPage;
class QObject;

namespace knubodlg {

/// Whether the limits of a company apply to the file, and not those of the user's membership.
bool isCompanyFile(const CloudItemData &item);

/// The page on which a personal account clears its space; empty when the service has no address.
QString manageStorageUrl(int widgetType);

/// Opens the payment page of today's guide or, without one, lets the document's page offer its own upgrade.
/// `document` and `tab` may be null.
void offerUpgrade(UploadError error, qint64 fileSize, int widgetType, KZephTyxSubPage *document, QObject *tab);

/// Has the sync process offer the company a package that takes larger files.
void requestCompanyUpgrade();

} // namespace knubodlg
