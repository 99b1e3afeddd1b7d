// A loading tab that gives way to something else: it is closed when its page is at rest, and the other thing is
// opened when the tab has gone.

#include "loading/loadingwindow.h"

#include "shell/centralarea.h"
#include "shell/closehandler.h"
#include "shell/mainwindow.h"
#include "shell/subpages.h"
#include "shell/tyxsubpage.h"

// Runs when a page comes to rest. Only documents with an entry in m_pendingReopen are closed;
// on_subPages_subPageRemoved then opens what the entry names.
void KZephWindowLoadingWidgetV2::on_page_loadingChanged(bool loading)
{
    const KZephMainWindow *window = KZephApplication::findRelativeZephMainWindow(this);
    if (loading || !window)
        return;

    // Collected first and closed after the loop, because closing would change the list being
    // walked.
    QList<QPointer<KZephSubPage>> waiting;
    for (KZephSubPage *subPage : window->centralArea()->subPages()->subPageList()) {
        const auto *document = qobject_cast<KZephTyxSubPage *>(subPage);
        if (document && m_pendingReopen.contains(document->documentID()))
            waiting << subPage;
    }
    if (!waiting.isEmpty())
        _closeSubPages(waiting);
}

// Sorts the tabs by page. If both of a document page's two tabs are listed, the page is closed as
// a whole; if only one is, that tab is closed alone.
void KZephWindowLoadingWidgetV2::_closeSubPages(const QList<QPointer<KZephSubPage>> &subPages)
{
    QHash<KZephPage *, QList<QPointer<KZephSubPage>>> byPage;
    for (KZephSubPage *subPage : subPages) {
        if (subPage && subPage->page())
            byPage[subPage->page()] << subPage;
    }

    QList<QPointer<KZephPage>> wholePages;
    QList<QPointer<KZephSubPage>> singleSubPages;
    for (auto group = byPage.cbegin(); group != byPage.cend(); ++group) {
        KZephPage *page = group.key();
        if (KZephPage::isDocumentPage(page->widgetType()) && page->subPages()->count() == group->size())
            wholePages << page;
        else
            singleSubPages << *group;
    }
    KZephCloseHandler(wholePages, singleSubPages).run();
}

void KZephWindowLoadingWidgetV2::on_subPages_subPageRemoved(KZephSubPage *subPage)
{
    KZephMainWindow *window = KZephApplication::findRelativeZephMainWindow(this);
    const auto *document = qobject_cast<KZephTyxSubPage *>(subPage);
    if (!window || !document)
        return;

    // take() removes the entry, so a document is reopened once at most. An id without an entry
    // gives an empty one, which ends here: an ordinary closed tab opens nothing.
    const ReopenEntry entry = m_pendingReopen.take(document->documentID());
    if (entry.filePath.isEmpty() || entry.openArgs.isEmpty())
        return;
    const auto strategy = _isInProcessRendering() ? KZephPage::SharedPage : KZephPage::OwnPage;
    window->notifyOpenFiles({entry.filePath}, strategy, nullptr, entry.openArgs, true, KZephStartup::NormalOpen);
}
