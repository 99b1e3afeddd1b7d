#include "shell/mainwindow.h"

#include "runtime/dirs.h"
#include "runtime/zullite.h"
#include "shell/centralarea.h"
#include "shell/clouddocspage.h"
#include "shell/headerbar.h"
#include "shell/openrequest.h"
#include "shell/startpage.h"
#include "shell/subpage.h"
#include "shell/subpages.h"
#include "shell/tabbar.h"
#include "shell/userinfowidget.h"
#include "shell/webpage.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr QSize kDefaultSize(1180, 760);
/// What a new window leaves of its screen, for the window manager's frame and panels.
constexpr qreal kScreenShare = 0.9;

/// The default size, as much of it as the screen under the pointer has room for, in the middle of that screen.
QRect firstPlace()
{
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect({}, kDefaultSize);
    const QRect available = screen->availableGeometry();
    QRect place({}, kDefaultSize.boundedTo(available.size() * kScreenShare));
    place.moveCenter(available.center());
    return place;
}

/// Where the document at a web address is to land; empty for the address of a web page, and for anything else.
QString downloadPathFor(const QString &address)
{
    const QUrl url(address);
    const QFileInfo file(url.fileName());
    if (!url.scheme().startsWith("http") || zullite::getAppNameBySuffix(file.suffix()).isEmpty())
        return {};
    return nxl::dirs::officeHome() + "/Downloads/" + file.fileName();
}

} // namespace

KZephMainWindow::KZephMainWindow(QWidget *parent)
    : KLiteMainWindow(parent)
    , m_centralArea(new KZephCentralArea)
    , m_tabBar(new KZephTabBar(m_centralArea->subPages()))
    , m_headerBar(new KZephHeaderBar(m_tabBar))
{
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_headerBar);
    layout->addWidget(m_centralArea, 1);
    setCentralWidget(body);
    setGeometry(firstPlace());

    connect(m_centralArea, &KZephCentralArea::currentPageChanged, this,
            [this](KZephPage *page) { m_headerBar->userInfoWidget()->setVisible(page && page->headerWidget()); });
    // Connected to the stack itself, so that it follows every receiver of currentPageChanged.
    connect(m_centralArea->findChild<QStackedWidget *>(), &QStackedWidget::currentChanged, this,
            [this] { emit stackedWidgetChanged(m_centralArea->currentPage()); });
    const KZephSubPages *subPages = m_centralArea->subPages();
    connect(subPages, &KZephSubPages::currentSubPageChanged, this, &KZephMainWindow::updateTitle);
    connect(subPages, &KZephSubPages::subPageAdded, this, [this](const KZephSubPage *subPage) {
        connect(subPage, &KZephSubPage::windowTitleChanged, this, &KZephMainWindow::updateTitle);
    });

    m_centralArea->addPage(KZephPluginWidget::StartPage);
    KZephApplication::instance()->addMainWindow(this);
}

KZephMainWindow::~KZephMainWindow()
{
    if (KZephApplication *application = KZephApplication::instance())
        application->removeMainWindow(this);
}

KZephStartPage *KZephMainWindow::startPage() const
{
    return qobject_cast<KZephStartPage *>(m_centralArea->pageByType(KZephPluginWidget::StartPage));
}

void KZephMainWindow::notifyOpenFiles(const QStringList &files, KZephPage::ProxyStrategy strategy,
                                      KZephSubPage *besideSubPage, const QVariantMap &options, bool activate,
                                      KZephStartup::OpenMode mode)
{
    emit openFilesRequested(files, strategy, besideSubPage, options, activate, mode);
    const auto browserMode = activate ? KZephCentralArea::InForeground : KZephCentralArea::InBackground;
    for (const QString &file : files) {
        if (const auto link = CloudDocsLink::parse(file)) {
            KZephPage *page = m_centralArea->addBrowserPage(link->url, browserMode, KZephPage::DocsPreview, nullptr, {},
                                                            QFileInfo(link->fileName).completeBaseName());
            page->setProperty("File_ID", link->fileId);
            continue;
        }
        const QString downloadPath = downloadPathFor(file);
        if (KZephWebPage::isWebAddress(file) && downloadPath.isEmpty()) {
            const bool document = !KZephWebPage::fileIdOfUrl(file).isEmpty();
            m_centralArea->addBrowserPage(file, browserMode,
                                          document ? KZephPluginWidget::DocsPreview : KZephPluginWidget::Browser);
            continue;
        }
        const bool fitsBeside = besideSubPage && besideSubPage->widgetType() == KZephPage::pageTypeForFile(file);
        KZephOpenRequest request;
        request.filePath = downloadPath.isEmpty() ? QFileInfo(file).absoluteFilePath() : downloadPath;
        request.url = downloadPath.isEmpty() ? QString() : file;
        request.strategy = fitsBeside ? KZephPage::SharedPage : strategy;
        request.options = options;
        request.readOnly = mode == KZephStartup::ReadOnlyOpen;
        request.activate = activate;
        m_centralArea->openDocument(request);
    }
}

void KZephMainWindow::showToFront(bool restore, bool activate, bool maximize)
{
    setFakeHidden(false);
    if (restore)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (maximize)
        setWindowState(windowState() | Qt::WindowMaximized);
    show();
    raise();
    if (activate)
        activateWindow();
}

void KZephMainWindow::setFakeHidden(bool hidden)
{
    if (std::exchange(m_fakeHidden, hidden) != hidden)
        setWindowOpacity(hidden ? 0 : 1);
}

void KZephMainWindow::onLoginTipDlgShow(bool shown)
{
    m_loginTipShown = shown;
    for (KZephUserInfoWidget *widget : findChildren<KZephUserInfoWidget *>())
        widget->setHighlighted(shown);
}

void KZephMainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        KZephApplication::instance()->addMainWindow(this);
    KLiteMainWindow::changeEvent(event);
}

void KZephMainWindow::updateTitle()
{
    const KZephSubPage *subPage = m_centralArea->subPages()->currentSubPage();
    setWindowTitle(subPage ? subPage->windowTitle() : QString());
}
