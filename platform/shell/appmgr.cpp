/*
 * Keeps an address for each icon name and reads the image only when `getIcon` is first asked to
 * fetch it, after which the stored image serves later calls.
 */
#include "shell/appmgr.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QUrl>

namespace {

QImage readImage(const QString &address)
{
    const QUrl url(address);
    if (url.isLocalFile())
        return QImage(url.toLocalFile());
    if (url.scheme() != "data")
        return {};
    // Only the first comma separates header from payload, so later commas stay in the data.
    // Percent escapes are undone first, since a base64 "=" may be written as "%3D".
    const QByteArray payload = QByteArray::fromPercentEncoding(address.section(',', 1).toUtf8());
    const bool isBase64 = address.section(',', 0, 0).endsWith(";base64");
    return QImage::fromData(isBase64 ? QByteArray::fromBase64(payload) : payload);
}

} // namespace

KAppMgr *KAppMgr::getInstance()
{
    static KAppMgr registry;
    return QCoreApplication::instance() ? &registry : nullptr;
}

void KAppMgr::addIconUrl(const QString &name, const QString &address)
{
    m_addresses.insert(name, address);
    // Forgets the image read from the previous address, so that the next fetch reads the new one.
    m_images.remove(name);
}

QIcon KAppMgr::getIcon(const QString &name, bool fetch)
{
    // An unreadable address leaves a null image, so each later fetch tries it again.
    if (fetch && m_addresses.contains(name) && m_images.value(name).isNull())
        m_images.insert(name, readImage(m_addresses.value(name)));
    const QImage image = m_images.value(name);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
