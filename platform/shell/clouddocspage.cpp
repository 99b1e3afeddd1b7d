/*
 * Decides where an online document is shown and finds the tab that has it already.
 * CloudDocsLink::parse() takes a link apart, and openByCloudDocsPage() marks its page with the
 * property "File_ID", by which switchToPageByFileId() finds the page again. For a file on disk,
 * offerToCooperationFlow() hands the decision to the add-in.
 */
#include "shell/clouddocspage.h"

#include "runtime/settings.h"
#include "shell/addin.h"
#include "shell/centralarea.h"
#include "shell/mainwindow.h"
#include "shell/openrequest.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"
#include "shell/webpage.h"

#include <QRegularExpression>

std::optional<CloudDocsLink> CloudDocsLink::parse(const QString &link)
{
    // Nothing in a link is escaped, and the address may have a query of its own: the names of the fields divide it.
    static const QRegularExpression kShape(R"(^plugin://pageCloudDocs\?url=(.*?)(?:&base64url=([^&]*))?)"
                                           R"((?:&version=\d+)?&fileid=([^&]*).*?(?:&filename=(.*?))?)"
                                           R"((?:&(?:cmd|version)=.*)?\z)",
                                           QRegularExpression::DotMatchesEverythingOption);
    // The address runs up to the first field name that fits:
    // "url=A?x=1&fileid=7&filename=b&c&cmd=d" gives the address "A?x=1", the id "7" and the name
    // "b&c". Without "&fileid=" nothing matches.
    const QRegularExpressionMatch match = kShape.match(link);
    if (!match.hasMatch())
        return std::nullopt;
    // The base64 form of the address wins over the plain one; when it is absent or decodes to
    // nothing, the plain one is used.
    const QString fullUrl = QString::fromUtf8(QByteArray::fromBase64(match.captured(2).toLatin1()));
    // A line break in the name becomes an ampersand, so a name can contain "&cmd=" without being
    // cut there.
    return CloudDocsLink{fullUrl.isEmpty() ? match.captured(1) : fullUrl, match.captured(3),
                         match.captured(4).replace('\n', '&')};
}

bool IsUseSystemBrowser(bool preferred, const QString &url)
{
    // The setting is read only for web addresses that are not `preferred` already; other addresses
    // stay in a tab regardless of both.
    return KZephWebPage::isWebAddress(url)
           && (preferred || nxl::KCommonSettings().value("browser/useSystemBrowser").toBool());
}

bool switchToPageByFileId(const QString &fileId)
{
    const KZephApplication *app = KZephApplication::instance();
    // An empty id must be refused, because a page without the property reads as empty too and
    // would match.
    if (!app || fileId.isEmpty())
        return false;
    for (const KZephMainWindow *window : app->mainWindows()) {
        for (const KZephPage *page : window->centralArea()->pages()) {
            if (page->widgetType() == KZephPage::DocsPreview && page->property("File_ID").toString() == fileId
                && page->initialSubPage()) {
                page->initialSubPage()->bringToFront();
                return true;
            }
        }
    }
    return false;
}

void openByCloudDocsPage(const QString &url, const QString &suffix, const QString &fileId, KZephCentralArea *area,
                         const QVariantMap &properties)
{
    KZephPage *page =
        area->addBrowserPage(url, KZephCentralArea::InForeground, KZephPage::DocsPreview, nullptr, properties);
    // switchToPageByFileId() compares this property, so the name has to stay the same in both
    // places.
    page->setProperty("File_ID", fileId);
    page->setProperty("suffix", suffix);
}

bool offerToCooperationFlow(KZephTyxSubPage *document, const KZephOpenRequest &request)
{
    constexpr char kOpenForEditing[] = "3";
    // Only a writable file on disk is offered; for the rest the add-in is not asked and the caller
    // goes on as usual.
    if (request.filePath.isEmpty() || request.isCloudFile() || !request.url.isEmpty() || request.readOnly)
        return false;
    const NuboDlgAddin::StringMap params{
        {"openDocMode", kOpenForEditing},
        {"filePath", request.filePath},
        {"docId", QString::number(document->documentID())},
        {"pageType", QString::number(document->widgetType())},
        {"from", request.options.value("from", request.openCommand).toString()},
    };
    return NuboDlgAddin::instance().cooperationStatusOpenFile(params, document->tyxPage());
}
