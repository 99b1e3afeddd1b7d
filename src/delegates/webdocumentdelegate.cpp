/*
 * Serves tabs that show a web document, whose file id and type have to be asked from the page.
 * Binding a tab connects the page's load signals; a finished load or a refresh runs `refreshWeb`,
 * which stores the file id and starts the queries for tags, file information and star state. If no
 * id is known yet, the cache manager is asked and the queries start from its answer. Starring,
 * sharing and showing the location go to the page, the start page or the base class, depending on
 * the document type and the feature switches.
 */
#include "delegates/webdocumentdelegate.h"

#include "delegates/webpagefileidcache.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "shell/browsersubpage.h"
#include "shell/filefilter.h"
#include "shell/page.h"

namespace knubodlg {

namespace {

constexpr char kGetPageProperty[] = "getPageProperty";

} // namespace

WebDocumentTabStatusDelegate::WebDocumentTabStatusDelegate()
    : OnlineTabStatusDelegate("notifyRenameFinish")
{
}

void WebDocumentTabStatusDelegate::reset()
{
    m_tagList.clear();
    m_unactivated = false;
    OnlineTabStatusDelegate::reset();
}

void WebDocumentTabStatusDelegate::bindTab(KZephTab *tab)
{
    // The base binds first, because the page and sub page read below are those of the new tab.
    OnlineTabStatusDelegate::bindTab(tab);
    if (!tab)
        return;
    const KZephPage *page = boundPage();
    m_unactivated = webFileId().isEmpty();
    // A tab without a page counts as loading.
    setLoading(!page || page->isLoading());
    if (!page)
        return;

    keepWhileBound(connect(subPage(), &KZephSubPage::windowTitleChanged, this, &TabStatusDelegate::setTitle));
    const auto *browserPage = qobject_cast<KZephBrowserSubPage *>(subPage());
    // A docs preview reports its load through the page, other documents through their browser
    // widget. The first connection is made by name, so a wrong signature shows up only at run
    // time.
    if (widgetType() == KZephPluginWidget::DocsPreview) {
        keepWhileBound(connect(page, SIGNAL(sigLoadFinished(bool)), this, SLOT(onDocsPreviewLoadFinished(bool))));
    } else if (browserPage && browserPage->getBrowser()) {
        keepWhileBound(connect(browserPage->getBrowser(), &KZephBrowserWidgetBase::loadFinished, this,
                               &WebDocumentTabStatusDelegate::onLoadFinished));
    }
}

// Three sources are tried in order, each only if the one before gave nothing: the page's own
// answer, its "File_ID" property, and the id cache.
QString WebDocumentTabStatusDelegate::webFileId() const
{
    if (!boundPage())
        return {};
    QString fileId = askPage(kGetPageProperty, "fileId");
    if (fileId.isEmpty())
        fileId = boundPage()->property("File_ID").toString();
    return fileId.isEmpty() ? WebPageFileIdCacheManager::instance()->fileId(subPage()) : fileId;
}

QString WebDocumentTabStatusDelegate::pageFileType() const
{
    return askPage(kGetPageProperty, "fileType");
}

/// A form's page has no commands of its own for starring and sharing.
bool WebDocumentTabStatusDelegate::isForm() const
{
    return pageFileType() == "form";
}

bool WebDocumentTabStatusDelegate::onRefreshData()
{
    refreshWeb(false);
    return true;
}

// `resetFlags` is set after a successful load, when the page is neither loading nor unactivated
// any more; a plain refresh leaves both flags alone.
void WebDocumentTabStatusDelegate::refreshWeb(bool resetFlags)
{
    if (resetFlags) {
        m_unactivated = false;
        setLoading(false);
    }

    // The batch gathers the changes below into one announcement. That is why the id can be stored
    // silently: `endUpdate` without arguments announces every key.
    beginUpdate();
    const QString fileId = webFileId();
    storeValue(itemkey::kFileId, fileId);
    onTabIconChanged();
    setTitle(tabTitle());
    if (!fileId.isEmpty()) {
        queryDocumentData(fileId);
    } else if (subPage()) {
        const auto found = [self = QPointer(this)](const QPointer<KZephSubPage> &page, const QString &foundId) {
            // The answer may come after the delegate is gone or has another sub page bound; in
            // both cases it is dropped.
            if (!self || page != self->subPage())
                return;
            self->m_unactivated = false;
            // The id must be in the item data before the queries start, since their replies are
            // discarded when it differs from the id they were sent for.
            self->setValue(itemkey::kFileId, foundId);
            self->queryDocumentData(foundId);
        };
        WebPageFileIdCacheManager::instance()->queryFileId(subPage(), found);
    }
    setFileSrc(FileSrcType::None);
    endUpdate();
}

void WebDocumentTabStatusDelegate::queryDocumentData(const QString &fileId)
{
    // Capturing `this` is sound because the handler is a member, so its stored callbacks do not
    // outlive the delegate.
    m_tagsHandler.queryFileUserTag(fileId, [this, fileId](bool, const QVariantMap &tags) {
        if (fileId != itemData().fileId())
            return;
        m_tagList = DocumentTagsHandler::titles(tags);
        // The titles are joined to one text, such as "Plan;Work".
        setValue(itemkey::kLabelTags, m_tagList.join(';'));
    });
    queryFileInfo(fileId);
    queryStarState(fileId);
}

void WebDocumentTabStatusDelegate::onLoadFinished(bool ok)
{
    if (!ok)
        return setLoading(false);
    // `setValue` announces the key even if it is already "1", so each successful load is heard,
    // and heard before the refresh.
    setValue("custom.resetFlag", "1");
    refreshWeb(true);
}

void WebDocumentTabStatusDelegate::onDocsPreviewLoadFinished(bool ok)
{
    // `sender()` is set only while a signal is being delivered, so calling this slot directly does
    // nothing. A page whose initial sub page is not the bound one is ignored.
    const auto *page = qobject_cast<KZephPage *>(sender());
    if (page && page->initialSubPage() == subPage())
        onLoadFinished(ok);
}

// Type "o" is split by the file id: "form:12" gives "velmform", any other id "velmpage". Types
// other than "o" and "k" give an empty name.
QString WebDocumentTabStatusDelegate::reportTypeName()
{
    const QString type = pageFileType();
    if (type == "o")
        return itemData().fileId().startsWith("form:", Qt::CaseInsensitive) ? "velmform" : "velmpage";
    return type == "k" ? "velmsheet" : QString();
}

bool WebDocumentTabStatusDelegate::canRename(const QString &name, RenameNotSupportType *reason)
{
    // Until the id, title and suffix are all known and loading has ended, renaming is refused with
    // `Loading`. `reason` may be null.
    const bool known = !itemData().fileId().isEmpty() && !title().isEmpty() && !suffix().isEmpty();
    if (known && !isLoading())
        return OnlineTabStatusDelegate::canRename(name, reason);
    if (reason)
        *reason = RenameNotSupportType::Loading;
    return false;
}

bool WebDocumentTabStatusDelegate::hasSupportedExtension()
{
    const auto types = {KFileFilter::Writer, KFileFilter::Presentation, KFileFilter::Spreadsheet, KFileFilter::Pdf};
    return std::ranges::any_of(types,
                               [this](int type) { return KFileFilter::instance()->isSupportExt(type, suffix()); });
}

int WebDocumentTabStatusDelegate::elementState(PaneElement element)
{
    if (webFileId().isEmpty())
        return kElementHidden;
    // Local editing of a PDF is left out here, so `WebDocumentHandler` decides on it. For a
    // supported file such as a "docx" the element is active if the switch is on.
    const bool needsOfficeFile = element == PaneElement::CloudCard || element == PaneElement::Download
                                 || (element == PaneElement::EditUsingLocal && suffix() != "pdf");
    if (needsOfficeFile && nxl::kcmc::support("TabPanelAreaWithCloudDisk") && hasSupportedExtension())
        return kElementActive;
    return WebDocumentHandler::elementState(this, element, fileSrc());
}

bool WebDocumentTabStatusDelegate::setStar(bool star)
{
    if (!subPage())
        return false;
    // Forms go through the base class, other pages through their own command.
    if (isForm())
        OnlineTabStatusDelegate::setStar(star);
    else
        subPage()->execCommand("TP_Star");
    return true;
}

bool WebDocumentTabStatusDelegate::shareLink(const QString &source)
{
    if (!subPage())
        return false;
    if (isForm())
        return OnlineTabStatusDelegate::shareLink(source);
    subPage()->execCommand("TP_Share");
    return true;
}

bool WebDocumentTabStatusDelegate::showLocation()
{
    if (!nxl::kcmc::support("WebDocumentTabNavigateToCloudPath"))
        return OnlineTabStatusDelegate::showLocation();
    // The start page gets the path in Base64 in a private deployment and as plain text otherwise.
    const bool encoded = zullite::isSupported(zullite::PrivateDeployment);
    return showInStartPage(encoded ? QString(itemFilePath().toUtf8().toBase64()) : itemFilePath());
}

} // namespace knubodlg
