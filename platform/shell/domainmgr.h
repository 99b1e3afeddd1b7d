#pragma once

#include <QString>

/// The addresses of the web services, by key. An installation overrides them in its settings. Thread-safe.
class KDomainMgr
{
public:
    /// The address without a closing slash; empty for an unknown key.
    QString getDomainUrl(const QString &key) const;
    /// An empty address takes the service away.
    void setDomainUrl(const QString &key, const QString &url);

    /// Whether the services run inside a company's own network.
    bool isIntranet() const;
    void setIntranet(bool intranet);
};
