/*
 * Sets up the loading window, connects it to the host, and holds the lookups that its other
 * sections build on. Signals and most methods carry a document id: _page() turns it into the
 * record in m_mapInfo, and _subPage() or findSubPageByDocId() into the host's document. These
 * lookups return null, or no value, when nothing matches, and callers have to expect that, because
 * the host can remove a page between two steps.
 */
#include "loading/loadingwindow.h"

#include "controls/panelook.h"
#include "core/currentuser.h"
#include "core/requests.h"
#include "loading/pagefacts.h"
#include "opening/drivefileinfogetter.h"
#include "opening/loadingreport.h"
#include "opening/relatedlocalfilechecker.h"

#include "shell/centralarea.h"
#include "shell/cloudsvrproxy.h"
#include "shell/gaussianblur.h"
#include "shell/mainwindow.h"
#include "shell/processhost.h"
#include "shell/subpages.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"
#include "shell/workareamanagerproxy.h"

#include <QEvent>
#include <QPropertyAnimation>

using Window = KZephWindowLoadingWidgetV2;

KZephWindowLoadingWidgetV2::KZephWindowLoadingWidgetV2(QWidget *page, int widgetType, bool bNewCreate)
    : QWidget(page)
    , m_widgetType(widgetType)
    , m_bNewCreate(bNewCreate)
    , m_blurSupport(gaussianblur::createFakeGaussianBlurSupport(this))
{
    _readProgressConfig();
    // Set before the window becomes native: otherwise Qt would make all its ancestors native as
    // well.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    if (!_isInProcessRendering()) // only a native window can cover that of another process
        setAttribute(Qt::WA_NativeWindow);

    // The widgets are built before the host is connected, so no host signal can reach a slot that
    // would find them missing.
    setupFirstUi();
    _connectHost();
    _createRelatedFileChecker();

    m_loadingReport = new KLoadingReport(this);
    connect(this, &Window::sig_diagnosticToolButtonShow, m_loadingReport,
            &KLoadingReport::slot_diagnosticToolButtonShow);
}

// The owner goes only to setupUi(), not to QWidget as a parent. Nothing but the skin change is
// connected here, and neither the file checker nor the loading report is created, so code shared
// with the page window has to allow for their being null.
KZephWindowLoadingWidgetV2::KZephWindowLoadingWidgetV2(QWidget *owner, const QString &fileName, const QString &suffix,
                                                       const QVariantMap &options)
    : m_blurSupport(gaussianblur::createFakeGaussianBlurSupport(this))
{
    setupUi(owner, fileName, suffix, options);
    knubodlg::connectSkinChanged(this, &Window::onSkinChanged);
}

KZephWindowLoadingWidgetV2::~KZephWindowLoadingWidgetV2()
{
    // Released through the function kept beside it, not with delete, so whoever sets the manager
    // must set its deleter too.
    if (m_networkManager)
        m_networkManagerDeleter(m_networkManager);
}

void KZephWindowLoadingWidgetV2::_connectHost()
{
    if (const KZephApplication *application = KZephApplication::instance()) {
        connect(application->processHost(), &KZephProcessHost::sendLoadingMessage, this,
                &Window::receiveLoadingMessage);
    }
    knubodlg::connectSkinChanged(this, &Window::onSkinChanged);
    connect(KZephWorkAreaManagerProxy::instance(), &KZephWorkAreaManagerProxy::sigFileLabelMessageNotice, this,
            &Window::onFileLabelMessageNotice);
    // The slot is given by its signature as text, so a change to onMemberInfoChanged() has to be
    // repeated here.
    if (kacctoutsdk::KAccountSdkProxy *sdk = KNuboDlgHelper::accountSdk())
        sdk->connectToMemberInfoChanged("zephloadingpanel", this, SLOT(onMemberInfoChanged()));

    const KZephCloudSvrProxy *proxy = cloudProxy();
    // Everything below needs the proxy. A connection that does not depend on it belongs above this
    // return, or it would be skipped along with the rest.
    if (!proxy)
        return;
    connect(proxy, &KZephCloudSvrProxy::loginStatusChanged, this, &Window::onLoginStatusChanged);
    if (loading::isProcessRepairEnabled()) {
        const KNuboEventObject *events = proxy->nuboEventObject();
        connect(events, &KNuboEventObject::SocketConnected, this, &Window::onNuboConnected);
        connect(events, &KNuboEventObject::SocketDisConnected, this, &Window::onNuboDisConnected);
        connect(events, &KNuboEventObject::signal_notifyNuboProcessRepairStatusChanged, this,
                &Window::onNotifyNuboProcessRepairStatusChanged);
    }
}

void KZephWindowLoadingWidgetV2::_createRelatedFileChecker()
{
    using Checker = KRelatedLocalFileChecker;
    // Two independent features share one checker, which is created if either is on; with both off
    // the pointer stays null. Each feature connects only its own signals, so a checker made just
    // for reporting never calls onRelateLocalFileCheckFinished().
    const bool follows = Checker::isLoadingDocumentCheckEnabled();
    const bool reports = Checker::isCheckFileReportEnabled();
    if (!follows && !reports)
        return;

    m_relatedLocalFileChecker = new Checker(_hostPage(), this);
    if (follows) {
        connect(m_relatedLocalFileChecker, &Checker::relateLocalFileCheckFinished, this,
                &Window::onRelateLocalFileCheckFinished);
    }
    if (reports) {
        // The window listens to its own signal here, to gather report data when a download has
        // finished.
        connect(this, &Window::signalDownFinished, this, &Window::onDownCloudFileFinished);
        connect(m_relatedLocalFileChecker, &Checker::handleReportData, this, &Window::onHandleReportData);
    }
}

bool KZephWindowLoadingWidgetV2::event(QEvent *event)
{
    // A hidden window has no use for running animations. Which ones to stop depends on the kind of
    // page on show: the cloud page has the status dots besides its picture, the local page only
    // its picture. The light window is left out here. The event still goes on to QWidget.
    if (event->type() == QEvent::Hide && !m_secondUi) {
        if (m_isCloudShown) {
            stopAnimation();
            _stopLoadingAnimation();
        } else {
            stopLocalAnimation();
        }
    } else if (event->type() == QEvent::Show) {
        _resumeAnimations();
    }
    return QWidget::event(event);
}

bool KZephWindowLoadingWidgetV2::isLabelRelaying() const
{
    return _isRelaying(m_curDocID);
}

void KZephWindowLoadingWidgetV2::onGetSource(QString &source)
{
    m_source = source;
}

// The pointer leads into m_mapInfo and dies with the entry, so it must not be kept across a signal
// or dialog that may end the page.
LoadingInfoV2 *KZephWindowLoadingWidgetV2::_page(int docId)
{
    const auto found = m_mapInfo.find(docId);
    return found == m_mapInfo.end() ? nullptr : &*found;
}

const LoadingInfoV2 *KZephWindowLoadingWidgetV2::_page(int docId) const
{
    const auto found = m_mapInfo.find(docId);
    return found == m_mapInfo.end() ? nullptr : &*found;
}

std::optional<int> KZephWindowLoadingWidgetV2::_docIdOfFile(const QString &fileId,
                                                            const std::optional<QString> &historyId) const
{
    std::optional<int> first;
    for (auto page = m_mapInfo.begin(); page != m_mapInfo.end(); ++page) {
        const KZephCloudFileInfo &file = page->cloudFileInfo;
        // A page marked byFileIdOnly matches on the file id alone, whatever version is asked for.
        if (file.fileId != fileId || (historyId && !file.byFileIdOnly && file.historyId != *historyId))
            continue;
        // A downloading page wins at once; otherwise the first match is kept. The map runs in
        // ascending order of document id: if documents 3 and 5 are the same file and only 5 is
        // downloading, the answer is 5; if neither is, it is 3.
        if (page->bDownloading)
            return page.key();
        first = first.value_or(page.key());
    }
    return first;
}

KZephTyxPage *KZephWindowLoadingWidgetV2::_hostPage() const
{
    return qobject_cast<KZephTyxPage *>(parentWidget());
}

KZephTyxSubPage *KZephWindowLoadingWidgetV2::_subPage(int docId) const
{
    // Searches the parent page only; findSubPageByDocId() covers the whole main window and can
    // also find a document that lies on another page.
    const KZephTyxPage *page = _hostPage();
    return page ? page->findSubPage(docId) : nullptr;
}

KZephTyxSubPage *KZephWindowLoadingWidgetV2::findSubPageByDocId(int docId) const
{
    return _findDocument(KZephApplication::findRelativeZephMainWindow(this), docId);
}

KZephTyxSubPage *KZephWindowLoadingWidgetV2::_findDocument(const KZephMainWindow *window, int docId)
{
    if (!window)
        return nullptr;
    for (KZephSubPage *subPage : window->centralArea()->subPages()->subPageList()) {
        // The central area also holds sub pages of other kinds, for which the cast gives null.
        auto *document = qobject_cast<KZephTyxSubPage *>(subPage);
        if (document && document->documentID() == docId)
            return document;
    }
    return nullptr;
}

bool KZephWindowLoadingWidgetV2::_isRingStyle() const
{
    // Without a document page as parent, as in the light window, the answer is false.
    const KZephTyxPage *page = _hostPage();
    return page && page->isRingProgressStyle();
}

bool KZephWindowLoadingWidgetV2::_isInProcessRendering()
{
    const KZephApplication *application = KZephApplication::instance();
    // Without an application object this is false, and the constructor then makes the window
    // native.
    return application && application->isInProcessRendering();
}
