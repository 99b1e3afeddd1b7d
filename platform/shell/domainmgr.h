#pragma once

#include <QString>

/// The addresses of the web services, by key. An installation overrides them in its settings. Thread-safe.
class KDomainMgr
{
public:
    /// The address without a closing slash; empty for an unknown key.
    /// An empty address in the settings takes the service away.
    QString getDomainUrl(const QString &key) const;

    /// Whether the services run inside a company's own network.
    bool isIntranet() const;
};
