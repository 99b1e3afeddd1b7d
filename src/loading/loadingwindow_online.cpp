// The ways out of the loading window that download nothing: the online document, its web page, and the local file.

#include "loading/loadingwindow.h"

#include "config/domainurl.h"
#include "config/funcswitch.h"
#include "config/log.h"
#include "cooperation/onlinelink.h"
#include "core/addin.h"
#include "core/pagebrowser.h"
#include "core/sacooperation.h"
#include "loading/links.h"

#include "shell/centralarea.h"
#include "shell/cloudcollectinfomgr.h"
#include "shell/mainwindow.h"
#include "shell/subpages.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"

using Window = KZephWindowLoadingWidgetV2;

namespace {

constexpr char kLinkSender[] = "kzephloadingpage";

/// The window that holds the tab, which need not be the current one any more when an answer arrives.
KZephMainWindow *mainWindowOf(const QWidget *loadingWindow)
{
    return KZephApplication::findRelativeZephMainWindow(loadingWindow, true);
}

std::optional<loading::OpenOrigin> _getCloudPageOpenParams(const KZephTyxPage *page, int docId)
{
    if (!page)
        return std::nullopt;
    const KZephTyxSubPage *subPage = page->findSubPage(docId);
    if (!subPage)
        return loading::OpenOrigin();
    const QVariantMap extended = subPage->getFileInfoMap().value("extendParam").toMap();
    return loading::OpenOrigin{extended["from"].toString(), extended["startTime"].toString(),
                               subPage->getClouldFileInfo().value("openFrom").toInt()};
}

} // namespace

void KZephWindowLoadingWidgetV2::onDownloadPermissionDenied(const QString &fileId)
{
    const std::optional<int> docId = _docIdOfFile(fileId);
    if (fileId.isEmpty() || !docId || !mainWindowOf(this))
        return;
    _recordDetail(*docId, "onDownloadPermissionDenied");

    const QString link = loading::deniedDownloadLink(*_page(*docId), _getCloudPageOpenParams(_hostPage(), *docId));
    if (!_openLinkInTab(*docId, fileId, link))
        _openLinkAfterClosing(*docId, link);
}

void KZephWindowLoadingWidgetV2::openCloudFileByOnlineMode(int docId, bool isFinal)
{
    const QString fileId = _page(docId) ? _page(docId)->cloudFileInfo.fileId : QString();
    if (fileId.isEmpty() || !mainWindowOf(this))
        return;
    _recordDetail(docId, "openCloudFileByOnlineMode");

    const QString link = loading::onlineDocumentLink(*_page(docId), isFinal);
    if (_openLinkInTab(docId, fileId, link))
        return;

    if (const KZephTyxSubPage *subPage = _findDocument(mainWindowOf(this), docId)) {
        _recordDetail(docId, subPage->page()->isLoading() ? "openCloudFileByOnlineModeLoading"
                                                          : "openCloudFileByOnlineModeClose");
    }
    _openLinkAfterClosing(docId, link);
    if (KZephCloudCollectInfoMgr *collector = KZephApplication::instance()->getCloudCollectInfoMgr())
        collector->sendCooperationFileOpen("limit_multiedit");
}

bool KZephWindowLoadingWidgetV2::_openLinkInTab(int docId, const QString &fileId, const QString &link)
{
    if (!_inheritCloudDocIndex(docId, fileId, link, onlinelink::openOptions(link, kLinkSender)))
        return false;
    if (IAddIn *addIn = IAddIn::instance())
        addIn->clearCooperativeDoc(fileId);
    return true;
}

void KZephWindowLoadingWidgetV2::_openLinkAfterClosing(int docId, const QString &link)
{
    if (!m_pendingReopen.contains(docId))
        m_pendingReopen.insert(docId, {link, onlinelink::openOptions(link, kLinkSender)});
    const KZephMainWindow *window = mainWindowOf(this);
    connect(window->centralArea()->subPages(), &KZephSubPages::subPageRemoved, this,
            &Window::on_subPages_subPageRemoved, Qt::UniqueConnection);

    KZephTyxSubPage *subPage = _findDocument(window, docId);
    if (!subPage)
        return;
    if (const KZephPage *page = subPage->page(); page->isLoading())
        connect(page, &KZephPage::loadingChanged, this, &Window::on_page_loadingChanged, Qt::UniqueConnection);
    else
        subPage->close();
}

bool KZephWindowLoadingWidgetV2::_inheritCloudDocIndex(int docId, const QString &fileId, const QString &url,
                                                       const QVariantMap &options)
{
    const QPointer<KZephTyxSubPage> subPage = _subPage(docId);
    if (!funcSwitch("InheritCloudDocIndex", true) || url.isEmpty() || options.isEmpty() || fileId.isEmpty() || !subPage)
        return false;
    if (_switchToOpenedCloudDoc(fileId)) {
        if (subPage)
            subPage->close();
        return true;
    }
    KZephMainWindow *window = mainWindowOf(this);
    return window && onlinelink::openInPlaceOf(window, subPage, url, options);
}

bool KZephWindowLoadingWidgetV2::_switchToOpenedCloudDoc(const QString &fileId)
{
    return onlinelink::switchToOpenedDocument(fileId);
}

bool KZephWindowLoadingWidgetV2::openBrowserPage(int docId, const QString &fileId)
{
    if (const KCoreApplication *app = KCoreApplication::instance(); app && app->getDomainMgr() && !fileId.isEmpty())
        KNuboDlgHelper::openPageBrowser(domainUrlWithPath("huxen", formatText("/view/p/%1", fileId)));
    return _closeSubPage(docId);
}

bool KZephWindowLoadingWidgetV2::_closeSubPage(int docId)
{
    KZephTyxSubPage *subPage = _subPage(docId);
    if (subPage)
        subPage->close();
    return subPage != nullptr;
}

void KZephWindowLoadingWidgetV2::onOpenOnlineBtnClick()
{
    reportOpenOnlineButton("click");
    openCloudFileByOnlineMode(m_curDocID, false);
}

void KZephWindowLoadingWidgetV2::_setOpenOnlineVisible(bool visible)
{
    if (QPushButton *button = visible ? _openOnlineButton() : m_openOnlineButton)
        button->setVisible(visible);
    if (visible)
        reportOpenOnlineButton("show");
}

void KZephWindowLoadingWidgetV2::reportOpenOnlineButton(const QString &action)
{
    QString identity;
    if (SACooperation::isCurrentUserLogin())
        identity = SACooperation::isCurrentUserCompany() ? "company" : "person";
    postGeneralEvent(
        "doc_open_online",
        {{"action", action}, {"msg", m_cloudTextLabel.text()}, {"identity", identity}, {"open_result", {}}});
}

void KZephWindowLoadingWidgetV2::onOpenLocalFileButtonClick()
{
    // Closing the page takes this window out of the main window, or ends it.
    const QPointer<KZephMainWindow> window = mainWindowOf(this);
    const QString filePath = m_filePath;
    if (auto *page = qobject_cast<KZephPage *>(m_ownerWidget ? m_ownerWidget->parentWidget() : nullptr))
        page->close();
    if (window && !filePath.isEmpty()) {
        window->notifyOpenFiles({filePath}, KZephPage::OwnPage, nullptr, {{"from2", "networkErrorOpenLocalFile"}}, true,
                                KZephStartup::NormalOpen);
    }
}
