// Handing the document to the host as an online document.

#include "cooperation/statusopenfile.h"

#include "config/domainurl.h"
#include "config/dvxitem.h"
#include "config/log.h"
#include "opening/clouddocspagepreload.h"
#include "runtime/switches.h"
#include "shell/centralarea.h"
#include "shell/domainmgr.h"
#include "shell/filefilter.h"
#include "shell/mainwindow.h"
#include "shell/tab.h"
#include "shell/tabbar.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"

#include <QDataStream>
#include <QDir>
#include <QUrlQuery>

namespace SACooperation {
namespace {

constexpr qint64 kPreloadUrlItem = 58350;

enum OpenFrom { DesktopClient = 1, WebClient = 2 };

KZephMainWindow *currentMainWindow()
{
    const KZephApplication *app = KZephApplication::instance();
    return app ? app->currentMainWindow() : nullptr;
}

bool isIntranetEdition()
{
    const KCoreApplication *app = KCoreApplication::instance();
    const KDomainMgr *domains = app ? app->getDomainMgr() : nullptr;
    return nxl::kcmc::support("IntranetVersion") && domains && domains->isIntranet();
}

KZephPage *findOnlinePage(const KZephCentralArea *area, const char *idProperty, const QString &fileId)
{
    if (!area || fileId.isEmpty())
        return nullptr;
    for (KZephPage *page : area->pages()) {
        if (page->widgetType() == KZephPage::DocsPreview && page->property(idProperty).toString() == fileId)
            return page;
    }
    return nullptr;
}

QByteArray serialized(const QVariantMap &map)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << map;
    return bytes;
}

} // namespace

bool KCooperationStatusOpenFile::finishOnline(bool cooperationStatusFromDb)
{
    if (!_openFileByHuxen(cooperationStatusFromDb)) {
        logShareInfo("_openFileByHuxen error");
        return false;
    }
    deleteLater();
    return true;
}

bool KCooperationStatusOpenFile::_openFileByHuxen(bool cooperationStatusFromDb)
{
    logShareInfo("");
    if (m_fileId.isEmpty() || !KZephApplication::instance())
        return false;

    // The link escapes nothing, so a line feed stands in for an ampersand of the name.
    const QFileInfo name(m_fileName);
    QString link = "plugin://pageCloudDocs?url=" + _getCloudDocUrl(true) + formatText("&fileid=%1", m_fileId)
                   + formatText("&suffix=%1", name.suffix())
                   + formatText("&filename=%1", name.fileName().replace('&', '\n'));
    if (m_from.contains("sharepanel"))
        link += formatText("&cmd=%1", m_from.section('_', 1));

    const QVariantMap options{
        {QDir::toNativeSeparators(link).toLower(), serialized({{"from", "shareAndCooperation"}})},
        {"filePath", m_filePath},
        {"cooperationStatusFromDb", cooperationStatusFromDb},
    };
    return _reAttachTabAndOpen(link, options);
}

QString KCooperationStatusOpenFile::_getCloudDocUrl(bool base64) const
{
    using KNuboDlgHelper::getDomainUrl;
    const QString address = isIntranetEdition() ? getDomainUrl("drive") + formatText("/view/p/%1", m_fileId)
                                                : getDomainUrl("huxen_api_spec") + formatText("/p/%1", m_fileId);
    return appendOpenUrlQuery(address, base64);
}

QString KCooperationStatusOpenFile::appendOpenUrlQuery(const QString &address, bool base64) const
{
    QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid())
        return address;

    QUrlQuery query(url);
    query.addQueryItem("from", m_from.isEmpty() ? "cooperationstatusopenfile" : m_from);
    query.addQueryItem("startTime", m_startTime);
    for (const auto &[key, value] : {std::pair{"cmd", m_cmd}, {"cmdParams", m_cmdParams}, {"source", m_source}}) {
        if (!value.isEmpty())
            query.addQueryItem(key, value);
    }
    if (m_openFrom == DesktopClient || m_openFrom == WebClient)
        query.addQueryItem("edit_by_local_tyx", m_openFrom == DesktopClient ? "tyxpc" : "tyxweb");
    addOfficeTypeQuery(query, m_fileName);
    url.setQuery(query);
    return base64 ? address + "&base64url=" + url.toString().toUtf8().toBase64() : url.toString();
}

void KCooperationStatusOpenFile::addOfficeTypeQuery(QUrlQuery &query, const QString &fileName)
{
    static const QHash<int, QString> letters{
        {KFileFilter::Writer, "w"}, {KFileFilter::Presentation, "p"}, {KFileFilter::Spreadsheet, "s"}};
    const QString letter = letters.value(KFileFilter::instance()->getFileFilterType(QFileInfo(fileName).suffix()));
    if (letter.isEmpty())
        return;
    query.addQueryItem("officeType", letter);
    query.addQueryItem("openEnv", "hybrid");
}

bool KCooperationStatusOpenFile::_reAttachTabAndOpen(const QString &address, const QVariantMap &options)
{
    logShareInfo("");
    KZephMainWindow *window = currentMainWindow();
    const auto *page = qobject_cast<KZephTyxPage *>(m_page);
    const QPointer<KZephSubPage> opening = page ? page->findSubPage(m_docId) : nullptr;
    if (!window || !opening)
        return false;
    if (_switchToOpenedOnlineDoc(m_fileId)) {
        opening->close();
        return true;
    }

    const QPointer<KZephTabBar> tabBar = window->tabBar();
    KZephTab *tab = tabBar->findTab(opening);
    if (!tab || !window->centralArea()->addPage(KZephPage::NewTab))
        return false;
    tab->setAllowReAttachSubwindow(true);
    tab->reAttachSubPage(nullptr);

    KZephApplication *app = KZephApplication::instance();
    window->notifyOpenFiles({address}, app->isInProcessRendering() ? KZephPage::SharedPage : KZephPage::OwnPage,
                            nullptr, options, true, KZephStartup::NormalOpen);
    if (opening)
        opening->close();
    if (tabBar && !app->startupInfo()->isIndependentMode())
        tabBar->refresh();
    return true;
}

bool KCooperationStatusOpenFile::_switchToOpenedOnlineDoc(const QString &fileId)
{
    for (KZephMainWindow *window : KZephApplication::instance()->mainWindows()) {
        const KZephPage *page = findOnlinePage(window->centralArea(), "File_ID", fileId);
        if (!page)
            continue;
        if (!window->isActiveWindow())
            window->showToFront(true, true, false);
        if (KZephSubPage *subPage = page->initialSubPage())
            subPage->bringToFront({}, true);
        return true;
    }
    return false;
}

void KCooperationStatusOpenFile::_loadPrecratedPageUrl()
{
    constexpr LogModule kLog{"SACooperation::KCooperationStatusOpenFile::_loadPrecratedPageUrl"};
    if (!preloadUrlEnabled())
        return kLog.info("pre-load url disabled");
    const KZephMainWindow *window = currentMainWindow();
    if (KZephPage *page = window ? findPrecreatedPage(window->centralArea(), m_fileId) : nullptr)
        page->loadUrl(_getCloudDocUrl(false));
}

KZephPage *KCooperationStatusOpenFile::findPrecreatedPage(const KZephCentralArea *area, const QString &fileId)
{
    return findOnlinePage(area, "precreated_page_id", fileId);
}

bool KCooperationStatusOpenFile::preloadUrlEnabled()
{
    return dvx::boolean(dvx::values(dvx::kCloudProject, kPreloadUrlItem), "enabled").value_or(false);
}

void KCooperationStatusOpenFile::preloadCloudDocs()
{
    kclouddocspagepreload::preloadCloudDocsPage(qobject_cast<QWidget *>(m_page),
                                                {{"fileId", m_fileId}, {"fileName", m_fileName}, {"entry", "other"}});
}

} // namespace SACooperation
