#pragma once

#include "config/dvxitem.h"

#include <QMetaType>
#include <QString>

/// Where the value of a cloud switch lives.
struct KDraLvexConfigCenterInfo
{
    int projectId = dvx::kCloudProject;
    int itemId = 0;
    QString prefix = "tyxoffice/plugins/cloudModule/"; ///< in the cloud configuration store
    QString localSubPath = "Support/";                 ///< in the local configuration
    QString key = {};

    bool isValid() const;
};

Q_DECLARE_METATYPE(KDraLvexConfigCenterInfo)

/// A boolean of the cloud module whose existence, source and default depend on the suite's edition. Each setter takes
/// a word with one flag for each edition.
class KCloudSwitchConfig
{
public:
    void reset();
    /// The editions in which the switch exists.
    void setSupportMask(quint64 editions);
    /// The editions in which its value comes from the configuration centre, and not from the local configuration.
    void setConfigCenterMask(quint64 editions);
    /// The editions in which it is on while no value is stored.
    void setDefaultMask(quint64 editions);

    bool isEnabled(const KDraLvexConfigCenterInfo &info) const;

    /// Packs the edition flags, which lie in four groups a byte apart, side by side.
    static quint64 translateMask(quint64 editions);

    static bool localConfigValue(const KDraLvexConfigCenterInfo &info, bool defaultValue);
    static bool configCenterValue(const KDraLvexConfigCenterInfo &info, bool defaultValue);

private:
    quint64 m_supportMask = 0;
    quint64 m_configCenterMask = 0;
    quint64 m_defaultMask = 0;
};
