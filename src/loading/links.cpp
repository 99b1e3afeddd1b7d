/*
 * Builds the links that open a cloud document online. Both public functions start with the same
 * prefix, choose an address for the file id and append fields taken from the page record; they
 * differ in the address and in what they tell about the way the document was opened.
 */
#include "loading/links.h"

#include "config/domainurl.h"
#include "config/log.h"
#include "cooperation/onlinelink.h"

#include "runtime/switches.h"
#include "runtime/zullite.h"

#include <QUrlQuery>

namespace loading {

namespace {

QString versionField(const LoadingInfoV2 &page)
{
    // Version 0 stands for none and leaves the field out; version 12 gives "&version=12".
    return page.cloudVersion != 0 ? formatText("&version=%1", quint64(page.cloudVersion)) : QString();
}

QString fileFields(const LoadingInfoV2 &page)
{
    return formatText("&fileid=%1", page.cloudFileInfo.fileId) + "&downprohibited=1"
           + onlinelink::nameFields(page.fileName);
}

QString viewerAddress(const QString &fileId)
{
    if (zullite::isSupported(zullite::CollaborationService))
        return KNuboDlgHelper::getDomainUrl("vdrive") + formatText("/p/%1", fileId);
    return onlinelink::documentAddress(fileId, onlinelink::isIntranetEdition());
}

void _appendCloudPageUrlParams(QString &webAddress, const OpenOrigin &origin)
{
    // The query is put on a copy. The address itself stays bare, and the copy is appended to it as
    // the full-address field. An invalid address is left untouched, without that field.
    QUrl url(webAddress);
    if (!url.isValid())
        return;
    QUrlQuery query(url);
    query.addQueryItem("from", origin.from);
    query.addQueryItem("startTime", origin.startTime);
    onlinelink::addOpenFrom(query, origin.openFrom);
    url.setQuery(query);
    webAddress += onlinelink::fullAddressField(url.toString());
}

} // namespace

QString onlineDocumentLink(const LoadingInfoV2 &page, bool isFinal)
{
    const bool onIntranet = nxl::kcmc::support("CommondDriveDomain") && onlinelink::isIntranetEdition();
    // Used twice: bare at the front of the link, and with the "pcEnter" entry inside the
    // full-address field.
    const QString address = onlinelink::documentAddress(page.cloudFileInfo.fileId, onIntranet);
    const QString entry = formatText("?pcEnter=%1", isFinal ? "documentfinal" : "joinonline");
    return onlinelink::kPrefix + address + onlinelink::fullAddressField(address + entry) + fileFields(page)
           + onlinelink::commandField(page.openCommand) + versionField(page);
}

QString deniedDownloadLink(const LoadingInfoV2 &page, const std::optional<OpenOrigin> &origin)
{
    QString address = viewerAddress(page.cloudFileInfo.fileId);
    if (origin)
        _appendCloudPageUrlParams(address, *origin);
    return onlinelink::kPrefix + address + versionField(page) + fileFields(page);
}

} // namespace loading
