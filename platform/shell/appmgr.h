#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QString>

/// The host's registry of icons that services name by an address. It reads "data:" and "file:" addresses.
class KAppMgr
{
public:
    /// Null without an application.
    static KAppMgr *getInstance();

    void addIconUrl(const QString &name, const QString &address);

    /// The icon registered as `name`, or a null icon. One that has not been read yet is read only when `fetch` is set.
    QIcon getIcon(const QString &name, bool fetch);

private:
    KAppMgr() = default;

    QHash<QString, QString> m_addresses;
    QHash<QString, QImage> m_images;
};
