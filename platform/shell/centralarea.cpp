/*
 * Holds the pages of a main window and keeps three things in step: the page on the stack, the
 * current tab in that page's own list, and the current tab in the window-wide list. Pages come in
 * through `addPage`, which mirrors their tabs into the window-wide list by signal, and a page goes
 * when its last tab does. Choosing a tab asks the window-wide list first and then brings the page
 * to the front. Opening a document looks for a tab that already shows it before making one.
 */
#include "shell/centralarea.h"

#include "shell/openrequest.h"
#include "shell/startpage.h"
#include "shell/subpages.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"
#include "shell/webpage.h"

#include <QVBoxLayout>

namespace {

// `addBrowserPage` and `addDocument` cast the result without a check, so web types must end in a
// KZephWebPage and document types in a KZephTyxPage.
KZephPage *createPage(KZephPluginWidget::WidgetType type)
{
    if (type == KZephPluginWidget::StartPage)
        return new KZephStartPage;
    if (KZephPage::isDocumentPage(type))
        return new KZephTyxPage(type);
    if (KZephWebPage::isWebPage(type))
        return new KZephWebPage(type);
    return new KZephPage(type);
}

// A local file is matched by its path, a cloud file by file id and history id together: file 42
// and version 7 of file 42 are two documents.
KZephTyxSubPage *findOpenDocument(const QList<KZephPage *> &pages, const KZephOpenRequest &request)
{
    for (KZephPage *page : pages) {
        const auto *documentPage = qobject_cast<KZephTyxPage *>(page);
        if (!documentPage)
            continue;
        if (!request.isCloudFile()) {
            KZephTyxSubPage *document = documentPage->findSubPage(request.filePath);
            // Two addresses can end in the same name.
            if (document && (request.url.isEmpty() || document->getDownloadInfo().value("url") == request.url))
                return document;
            continue;
        }
        for (KZephTyxSubPage *document : documentPage->documents()) {
            const KZephTyxSubPage::StringMap info = document->getClouldFileInfo();
            if (info.value("fileId") == request.cloudFile.fileId
                && info.value("historyId") == request.cloudFile.historyId)
                return document;
        }
    }
    return nullptr;
}

} // namespace

KZephCentralArea::KZephCentralArea(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
    , m_subPages(new KZephCentralSubPages(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_stack);

    connect(m_stack, &QStackedWidget::currentChanged, this, [this] { emit currentPageChanged(currentPage()); });
    // Covers changes that begin in the window-wide list, such as a new current tab after one was
    // removed, so that the right page comes to the front.
    connect(m_subPages, &KZephSubPages::currentSubPageChanged, this, &KZephCentralArea::setCurrentSubPage);
}

KZephCentralArea::~KZephCentralArea()
{
    // The pages go after this object's members.
    m_stack->disconnect(this);
    // A page deleted later would otherwise emit `destroyed` into the handler that changes
    // `m_pages`, which is gone by then.
    for (KZephPage *page : std::as_const(m_pages))
        page->disconnect(this);
}

KZephPage *KZephCentralArea::pageByType(int widgetType) const
{
    const auto found = std::ranges::find(m_pages, widgetType, &KZephPage::widgetType);
    return found == m_pages.end() ? nullptr : *found;
}

KZephPage *KZephCentralArea::currentPage() const
{
    return qobject_cast<KZephPage *>(m_stack->currentWidget());
}

void KZephCentralArea::setCurrentPage(KZephPage *page)
{
    if (!m_pages.contains(page))
        return;
    // A page with a tab is chosen through that tab, so that the tab bar follows; one without is
    // just shown.
    if (KZephSubPage *subPage = page->subPages()->currentSubPage())
        setCurrentSubPage(subPage);
    else
        showPage(page);
}

void KZephCentralArea::setCurrentSubPage(KZephSubPage *subPage)
{
    m_subPages->setCurrentSubPage(subPage);
    // The window-wide list has the last word. If it did not take this tab as current, the page on
    // show stays.
    if (!subPage || subPage != m_subPages->currentSubPage())
        return;
    // The page remembers the tab too, so that `setCurrentPage` comes back to it later.
    subPage->page()->subPages()->setCurrentSubPage(subPage);
    showPage(subPage->page());
}

void KZephCentralArea::showPage(KZephPage *page)
{
    KZephPage *previous = currentPage();
    m_stack->setCurrentWidget(page);
    // A new-tab page lasts only until another page is shown. It is removed after the switch, so
    // `removePage` does not find it current and choose a tab again.
    if (previous && previous != page && previous->widgetType() == KZephPluginWidget::NewTab)
        removePage(previous);
}

KZephSubPage *KZephCentralArea::startPageProxySubPage() const
{
    const KZephPage *startPage = pageByType(KZephPluginWidget::StartPage);
    return startPage ? startPage->initialSubPage() : nullptr;
}

KZephPage *KZephCentralArea::addPage(KZephPluginWidget::WidgetType type, const QString &command,
                                     const QVariantMap &properties)
{
    KZephPage *page = createPage(type);
    // Properties are set before the page joins the area, so they are there when its tabs are
    // announced. The command waits until the page is in place.
    for (auto it = properties.begin(); it != properties.end(); ++it)
        page->setProperty(it.key().toUtf8(), it.value());
    addPage(page);
    if (!command.isEmpty())
        page->execCommand(command);
    if (type == KZephPluginWidget::NewTab)
        showPage(page);
    return page;
}

void KZephCentralArea::addPage(KZephPage *page)
{
    // Listed first, because a stack that was empty makes its first widget current at once, and
    // listeners should then find the page in `pages()`.
    m_pages.append(page);
    m_stack->addWidget(page);
    // By the time `destroyed` is emitted the object is no longer a KZephPage, so the pointer is
    // only compared, not used.
    connect(page, &QObject::destroyed, this, [this, page] { m_pages.removeOne(page); });
    connect(page->subPages(), &KZephSubPages::subPageAdded, m_subPages, &KZephSubPages::add);
    connect(page->subPages(), &KZephSubPages::subPageRemoved, this,
            [this, page](KZephSubPage *subPage) { onSubPageRemoved(page, subPage); });
    // Tabs made before the connections above were announced to nobody here; they are added by
    // hand.
    for (KZephSubPage *subPage : page->subPages()->subPageList())
        m_subPages->add(subPage);
}

void KZephCentralArea::onSubPageRemoved(KZephPage *page, KZephSubPage *subPage)
{
    m_subPages->remove(subPage);
    // Looked at only now, because whoever heard of the removal may have opened something on this page.
    if (page->subPages()->count() == 0)
        removePage(page);
}

void KZephCentralArea::removePage(KZephPage *page)
{
    // This also stops a second pass. Discarding the last tab below can lead through
    // `onSubPageRemoved` back to this function, which then finds the page already off the list.
    if (!m_pages.removeOne(page))
        return;
    // This cuts only the page's own signals. Those of its `subPages()` stay connected, so tabs
    // that go below still leave the window-wide list.
    page->disconnect(this);
    for (const QPointer<KZephSubPage> &subPage : page->subPages()->subPageList()) {
        if (subPage)
            subPage->discard();
    }
    // Goes to the current tab's page before the widget leaves the stack, which would otherwise
    // pick a page by itself.
    if (page == currentPage())
        setCurrentSubPage(m_subPages->currentSubPage());
    m_stack->removeWidget(page);
    // Deleted later because the call may come from a signal of this very page or its tabs.
    page->deleteLater();
}

KZephPage *KZephCentralArea::addBrowserPage(const QString &url, int openMode, int widgetType, KZephPage *parentPage,
                                            const QVariantMap &properties, const QString &title)
{
    const auto type =
        KZephWebPage::isWebPage(widgetType) ? KZephPluginWidget::WidgetType(widgetType) : KZephPluginWidget::Browser;
    // Only a DocsPreview page is used again for an address. In that case `properties` are not
    // applied, since they are set on new pages only.
    KZephWebPage *page = type == KZephPluginWidget::DocsPreview ? KZephWebPage::findForUrl(m_pages, url) : nullptr;
    if (!page)
        page = static_cast<KZephWebPage *>(addPage(type, {}, properties));
    page->openInTab(url, title);
    // Queued, so that the page closes from the event loop, after the parent's destruction has
    // finished.
    if (parentPage)
        connect(parentPage, &QObject::destroyed, page, &QWidget::close, Qt::QueuedConnection);
    if (openMode == InForeground)
        setCurrentPage(page);
    return page;
}

KZephTyxSubPage *KZephCentralArea::openDocument(const KZephOpenRequest &request)
{
    KZephTyxSubPage *open = findOpenDocument(m_pages, request);
    // A crashed document is discarded and the code goes on to open a fresh one. One that works is
    // returned as it is, and comes to the front only if the request asks for that.
    if (open && open->isCrash()) { // asking again is asking for another try
        open->discard();
    } else if (open) {
        if (request.activate)
            setCurrentSubPage(open);
        return open;
    }
    KZephTyxSubPage *document = addDocument(request);
    document->tyxPage()->startOpening(document, request);
    return document;
}

KZephTyxSubPage *KZephCentralArea::addDocument(const KZephOpenRequest &request)
{
    // A document type named in the request wins; any other value leaves the choice to the file
    // name.
    const auto type = KZephPage::isDocumentPage(request.widgetType) ? request.widgetType
                                                                    : KZephPage::pageTypeForFile(request.fileName());
    // With any strategy but SharedPage the document gets a page of its own, even if one of the
    // same type is open.
    auto *page = request.strategy == KZephPage::SharedPage ? qobject_cast<KZephTyxPage *>(pageByType(type)) : nullptr;
    if (!page)
        page = static_cast<KZephTyxPage *>(addPage(type));

    KZephTyxSubPage *document = page->addDocument(request);
    // Comes after the page has added the document, because a tab has to be in the window-wide list
    // before it can become current.
    if (request.activate)
        setCurrentSubPage(document);
    return document;
}
