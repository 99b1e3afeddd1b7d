// Handing the document to the host as an online document.

#include "cooperation/statusopenfile.h"

#include "config/dvxitem.h"
#include "config/log.h"
#include "cooperation/onlinelink.h"
#include "core/currentwindow.h"
#include "opening/clouddocspagepreload.h"
#include "shell/centralarea.h"
#include "shell/filefilter.h"
#include "shell/mainwindow.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"

#include <QFileInfo>
#include <QUrlQuery>

namespace SACooperation {
namespace {

constexpr qint64 kPreloadUrlItem = 58350;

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

    const QString link = onlinelink::kPrefix + _getCloudDocUrl(true) + formatText("&fileid=%1", m_fileId)
                         + onlinelink::nameFields(m_fileName) + onlinelink::commandField(m_from);
    QVariantMap options = onlinelink::openOptions(link, "shareAndCooperation");
    options.insert({{"filePath", m_filePath}, {"cooperationStatusFromDb", cooperationStatusFromDb}});
    return _reAttachTabAndOpen(link, options);
}

QString KCooperationStatusOpenFile::_getCloudDocUrl(bool base64) const
{
    return appendOpenUrlQuery(onlinelink::documentAddress(m_fileId, onlinelink::isIntranetEdition()), base64);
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
    onlinelink::addOpenFrom(query, int(m_openFrom));
    addOfficeTypeQuery(query, m_fileName);
    url.setQuery(query);
    return base64 ? address + onlinelink::fullAddressField(url.toString()) : url.toString();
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
    return onlinelink::openInPlaceOf(window, opening, address, options);
}

bool KCooperationStatusOpenFile::_switchToOpenedOnlineDoc(const QString &fileId)
{
    return onlinelink::switchToOpenedDocument(fileId);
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
    if (!area || fileId.isEmpty())
        return nullptr;
    for (KZephPage *page : area->pages()) {
        if (page->widgetType() == KZephPage::DocsPreview && page->property("precreated_page_id").toString() == fileId)
            return page;
    }
    return nullptr;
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
