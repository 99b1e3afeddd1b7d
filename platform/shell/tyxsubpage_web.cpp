// The web pages that a document leads to.

#include "shell/tyxsubpage.h"

#include "shell/application.h"
#include "shell/centralarea.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/domainmgr.h"
#include "shell/webpage.h"

#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace {

using Query = std::initializer_list<QPair<QString, QString>>;

void openWebPage(const KZephPage *from, const QString &domainKey, const QString &path, Query query,
                 const QString &title)
{
    const KDomainMgr *domains = KCoreApplication::instance()->getDomainMgr();
    KZephCentralArea *area = from ? from->centralArea() : nullptr;
    if (!domains || !area)
        return;
    QUrl url(domains->getDomainUrl(domainKey) + path);
    url.setQuery(QUrlQuery(query));
    area->addBrowserPage(url.toString(), KZephCentralArea::InForeground, KZephPage::Browser, nullptr, {}, title);
}

QString cloudIdOf(const KZephTyxSubPage &document)
{
    const CloudItemData item = itemDataOf(document.getDocPath());
    return item.hasCloudId() ? item.fileId() : document.getClouldFileInfo().value("fileId");
}

void backToCollaboration(KZephTyxSubPage &document, const KZephTyxSubPage::StringMap &,
                         const KZephTyxSubPage::CallReply &)
{
    const QString fileId = cloudIdOf(document);
    KZephCentralArea *area = document.page() ? document.page()->centralArea() : nullptr;
    if (area && !fileId.isEmpty()) {
        area->addBrowserPage(KZephWebPage::urlOfFile(fileId), KZephCentralArea::InForeground, KZephPage::DocsPreview,
                             nullptr, {}, QFileInfo(document.getDocPath()).completeBaseName());
    }
}

const bool registered = KZephTyxSubPage::registerCall("backToCollaboration", backToCollaboration);

} // namespace

void KZephTyxSubPage::docShareLink(const QString &source)
{
    openWebPage(page(), "drive", "/share", {{"fileId", cloudIdOf(*this)}, {"name", windowTitle()}, {"source", source}},
                tr("Share"));
}

void KZephTyxSubPage::docUpgradeVip(int errorCode, quint64 fileSize, const QString &component, const QString &source)
{
    openWebPage(page(), "personalact", "/upgrade",
                {{"errorCode", QString::number(errorCode)},
                 {"fileSize", QString::number(fileSize)},
                 {"component", component},
                 {"source", source}},
                tr("Upgrade"));
}
