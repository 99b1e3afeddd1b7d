#include "shell/page.h"

#include "runtime/zullite.h"
#include "shell/centralarea.h"
#include "shell/headerbar.h"
#include "shell/mainwindow.h"
#include "shell/subpage.h"
#include "shell/subpages.h"

#include <QCloseEvent>
#include <QFileInfo>

KZephPage::KZephPage(WidgetType type, QWidget *parent)
    : KZephPluginWidget(type, parent)
    , m_subPages(new KZephSubPages(this))
{
}

KZephPage::~KZephPage() = default;

bool KZephPage::isDocumentPage(int widgetType)
{
    return widgetType == OtherDocument || !pageTypeToAppName(widgetType).isEmpty();
}

QString KZephPage::pageTypeToAppName(int widgetType)
{
    switch (widgetType) {
    case Writer:
        return "tyx";
    case Spreadsheet:
        return "ygo";
    case Presentation:
        return "zov";
    case Pdf:
        return "pdf";
    default:
        return {};
    }
}

KZephPluginWidget::WidgetType KZephPage::pageTypeForFile(const QString &fileName)
{
    const QString appName = zullite::getAppNameBySuffix(QFileInfo(fileName).suffix().toLower());
    for (const WidgetType type : {Spreadsheet, Presentation, Pdf}) {
        if (pageTypeToAppName(type) == appName)
            return type;
    }
    return Writer;
}

KZephCentralArea *KZephPage::centralArea() const
{
    const QWidget *stack = parentWidget();
    return stack ? qobject_cast<KZephCentralArea *>(stack->parentWidget()) : nullptr;
}

KZephSubPage *KZephPage::initialSubPage() const
{
    return m_subPages->subPageAt(0);
}

void KZephPage::addSubPage(KZephSubPage *subPage)
{
    subPage->setParent(this);
    m_subPages->add(subPage);
}

void KZephPage::setLoading(bool loading)
{
    if (std::exchange(m_loading, loading) != loading)
        emit loadingChanged(loading);
}

QWidget *KZephPage::headerWidget() const
{
    const KZephMainWindow *window = KZephApplication::findRelativeZephMainWindow(this);
    return window ? window->headerBar()->userInfoWidget() : nullptr;
}

bool KZephPage::execCommand(const QString &)
{
    return false;
}

bool KZephPage::loadUrl(const QString &)
{
    return false;
}

void KZephPage::reopen(const QString &url)
{
    if (!url.isEmpty())
        loadUrl(url);
    if (KZephCentralArea *area = centralArea())
        area->setCurrentPage(this);
}

void KZephPage::closeEvent(QCloseEvent *event)
{
    const QPointer<KZephPage> alive(this);
    for (const QPointer<KZephSubPage> &subPage : m_subPages->subPageList()) {
        if (subPage && !subPage->close()) {
            event->ignore();
            return;
        }
    }
    if (alive && centralArea())
        centralArea()->removePage(this);
}
