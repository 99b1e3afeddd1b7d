#pragma once

#include <QVariantMap>

class KZephMainWindow;
class KZephSubPage;
class QUrlQuery;

/// The "plugin://pageCloudDocs" link, on which the host shows a document online, and the tab that it takes.
namespace onlinelink {

inline constexpr char kPrefix[] = "plugin://pageCloudDocs?url=";

/// Whether both the domain manager and the product's edition say so.
bool isIntranetEdition();

/// The document's web address: on the intranet's own drive, or on the public service.
QString documentAddress(const QString &fileId, bool onIntranet);

// Fields of the link, each with its leading "&".

/// The address with its query, which the link cannot carry as it is.
QString fullAddressField(const QString &address);
/// The suffix and the name. The link escapes nothing, so a line feed stands in for an ampersand.
QString nameFields(const QString &fileName);
/// Empty unless the command comes from the share panel.
QString commandField(const QString &openCommand);

/// Names the client that asked to edit on this computer, if one did.
void addOpenFrom(QUrlQuery &query, int openFrom);

/// The options of the host's open request, which tell it who sends the link.
QVariantMap openOptions(const QString &link, const QString &from);

/// Brings the document's online page forward; false when no window has one.
bool switchToOpenedDocument(const QString &fileId);

/// Opens the link in the tab of `opening`, and closes that sub page. False, with nothing changed, when it has no tab
/// in the window.
bool openInPlaceOf(KZephMainWindow *window, KZephSubPage *opening, const QString &link, const QVariantMap &options);

} // namespace onlinelink
