#include "cooperation/onlinelink.h"

#include "config/domainurl.h"
#include "config/log.h"
#include "runtime/switches.h"
#include "shell/centralarea.h"
#include "shell/mainwindow.h"
#include "shell/subpage.h"
#include "shell/tab.h"
#include "shell/tabbar.h"

#include <QDataStream>
#include <QDir>
#include <QUrlQuery>

namespace onlinelink {
namespace {

enum OpenFrom { DesktopClient = 1, WebClient = 2 };

KZephPage *findOnlinePage(const KZephMainWindow *window, const QString &fileId)
{
    for (KZephPage *page : window->centralArea()->pages()) {
        if (page->widgetType() == KZephPage::DocsPreview && page->property("File_ID").toString() == fileId)
            return page;
    }
    return nullptr;
}

} // namespace

bool isIntranetEdition()
{
    return nxl::kcmc::support("IntranetVersion") && KNuboDlgHelper::isIntranet();
}

QString documentAddress(const QString &fileId, bool onIntranet)
{
    using KNuboDlgHelper::getDomainUrl;
    return onIntranet ? getDomainUrl("drive") + formatText("/view/p/%1", fileId)
                      : getDomainUrl("huxen_api_spec") + formatText("/p/%1", fileId);
}

QString fullAddressField(const QString &address)
{
    return "&base64url=" + QString::fromLatin1(address.toUtf8().toBase64());
}

QString nameFields(const QString &fileName)
{
    const QFileInfo name(QString(fileName).replace('&', '\n'));
    return formatText("&suffix=%1", name.suffix()) + formatText("&filename=%1", name.fileName());
}

QString commandField(const QString &openCommand)
{
    return openCommand.contains("sharepanel") ? formatText("&cmd=%1", openCommand.section('_', 1)) : QString();
}

void addOpenFrom(QUrlQuery &query, int openFrom)
{
    if (openFrom == DesktopClient || openFrom == WebClient)
        query.addQueryItem("edit_by_local_tyx", openFrom == DesktopClient ? "tyxpc" : "tyxweb");
}

QVariantMap openOptions(const QString &link, const QString &from)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QVariantMap{{"from", from}};
    return {{QDir::toNativeSeparators(link).toLower(), bytes}};
}

bool switchToOpenedDocument(const QString &fileId)
{
    const KZephApplication *app = KZephApplication::instance();
    if (!app || fileId.isEmpty())
        return false;
    for (KZephMainWindow *window : app->mainWindows()) {
        KZephPage *page = findOnlinePage(window, fileId);
        if (!page)
            continue;
        if (!window->isActiveWindow())
            window->showToFront(true, true, false);
        if (KZephSubPage *subPage = page->initialSubPage())
            subPage->bringToFront({}, true);
        else
            page->reopen();
        return true;
    }
    return false;
}

bool openInPlaceOf(KZephMainWindow *window, KZephSubPage *opening, const QString &link, const QVariantMap &options)
{
    const QPointer<KZephSubPage> replaced(opening);
    const QPointer<KZephTabBar> tabBar = window->tabBar();
    KZephTab *tab = tabBar ? tabBar->findTab(opening) : nullptr;
    if (!tab || !window->centralArea()->addPage(KZephPage::NewTab))
        return false;
    tab->setAllowReAttachSubwindow(true);
    tab->reAttachSubPage(nullptr);

    KZephApplication *app = KZephApplication::instance();
    window->notifyOpenFiles({link}, app->isInProcessRendering() ? KZephPage::SharedPage : KZephPage::OwnPage, nullptr,
                            options, true, KZephStartup::NormalOpen);
    if (replaced)
        replaced->close();
    if (tabBar && !app->startupInfo()->isIndependentMode())
        tabBar->refresh();
    return true;
}

} // namespace onlinelink
