#pragma once

// Showing online documents.

#include <QVariantMap>

#include <optional>

class KZephCentralArea;
class KZephTyxSubPage;
struct KZephOpenRequest;

/// What a "plugin://pageCloudDocs?url=" link asks for.
struct CloudDocsLink
{
    QString url;
    QString fileId;
    QString fileName;

    /// No value for any other text.
    static std::optional<CloudDocsLink> parse(const QString &link);
};

/// Whether the address goes to the system's browser instead of a tab: web addresses do when `preferred`, or when the
/// suite's setting "browser/useSystemBrowser" is on.
bool IsUseSystemBrowser(bool preferred, const QString &url);

/// Brings the page that shows this online document forward; false when no window has one.
bool switchToPageByFileId(const QString &fileId);

/// Opens an online document in a tab of `area`. `properties` are set on a new page.
void openByCloudDocsPage(const QString &url, const QString &suffix, const QString &fileId, KZephCentralArea *area,
                         const QVariantMap &properties);

/// Lets the add-in find out whether a file on disk is co-edited. When it answers true, it either opens the online
/// document in place of `document` or calls the page's slot_cooperationStatusOpenLocalFile().
bool offerToCooperationFlow(KZephTyxSubPage *document, const KZephOpenRequest &request);
