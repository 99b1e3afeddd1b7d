/*
 * Answers whether features of the loading window are switched on. The first question about the
 * page relay reads the stored setting, then takes the configuration centre's values at once or,
 * while the centre is still loading, when it reports that it is done. Values that differ are
 * written back to the settings, so the next start begins with them. The two cloud switches bypass
 * this and keep the helper's first answer.
 */
#include "services/dralvexutil.h"

#include "config/dvxitem.h"
#include "config/log.h"
#include "core/featureswitches.h"
#include "runtime/settings.h"
#include "widgets/dralvex.h"

#include <utility>

namespace {

constexpr LogModule kLog{"knubodlg"};
constexpr qint64 kRelayItem = 19617;
constexpr char kPagePosRelayKey[] = "enableDocumentPagePosRelay";
constexpr char kSelectPosRelayKey[] = "enabledSelectPosRelay";

/// The values of the relay item. When there are none, a log line in the name of `caller` says why.
KDralvexValueMap relayValues(const QString &caller)
{
    // Logs the reason and yields an empty map, so that each check below is a single return.
    const auto none = [&caller](const char *format) {
        kLog.info(format, caller);
        return KDralvexValueMap();
    };

    const KDralvex *centre = KDralvex::getInstance();
    if (!centre)
        return none("%1 KDralvex is null");
    const KDralvexDataPtr item = centre->getData(kRelayItem);
    if (!item)
        return none("%1 dvxConfigurationData is null");
    const QList<KDralvexDataPtr> children = item->children();
    if (children.isEmpty())
        return none("%1 dvxValueMapChilds is empty");
    // Only the first child is read; further ones are ignored.
    if (!children.first())
        return none("%1 cfgData is nul");
    const KDralvexValueMap values = children.first()->values();
    return values.isEmpty() ? none("%1 rootMap is empty") : values;
}

} // namespace

KNuboDlgDralvexUtil *KNuboDlgDralvexUtil::instance()
{
    static KNuboDlgDralvexUtil util;
    return &util;
}

KNuboDlgDralvexUtil::KNuboDlgDralvexUtil()
    : m_settings(std::make_unique<nxl::KTYXCloudSettings>())
{
    // The groups stay open for the object's whole life, so the later reads and writes use bare
    // keys.
    m_settings->beginGroup("usercenter");
    m_settings->beginGroup("devices");
}

// Defined here because the header only declares the settings class, and unique_ptr needs the
// complete type to delete it.
KNuboDlgDralvexUtil::~KNuboDlgDralvexUtil() = default;

bool KNuboDlgDralvexUtil::isDocumentPagePosRelayEnabled()
{
    ensureInit();
    return m_enableDocumentPagePosRelay;
}

bool KNuboDlgDralvexUtil::isCloudDiagnosticToolEnabled()
{
    static const bool enabled = KNuboDlgHelper::isCloudDiagnosticToolEnabled();
    return enabled;
}

bool KNuboDlgDralvexUtil::isSupportCloudLoadErrPageContentBtn()
{
    static const bool supported = KNuboDlgHelper::isSupportCloudLoadErrPageContentBtn();
    return supported;
}

void KNuboDlgDralvexUtil::ensureInit()
{
    if (std::exchange(m_initStarted, true))
        return;
    // Read before the centre is asked: this value, or true when nothing is stored, holds if there
    // is no centre or it is not ready yet.
    m_enableDocumentPagePosRelay = m_settings->value(kPagePosRelayKey, true).toBool();

    KDralvex *centre = KDralvex::getInstance();
    if (!centre)
        return;
    // Returns without waiting. Until onDvxCfgInited() runs, callers get the stored value.
    if (!centre->hasInitFinished()) {
        kLog.info("%1 wait for dralvex inited", functionName());
        centre->addInitFinishedWatch(this, SLOT(onDvxCfgInited()));
        return;
    }
    kLog.info("%1 dralvex has inited", functionName());
    loadSoftbussDvxCfgData();
}

void KNuboDlgDralvexUtil::onDvxCfgInited()
{
    kLog.info("%1 dralvex notify inited", functionName());
    loadSoftbussDvxCfgData();
}

void KNuboDlgDralvexUtil::loadSoftbussDvxCfgData()
{
    const KDralvexValueMap values = relayValues(functionName());
    const std::pair<const char *, bool *> switches[] = {
        {kPagePosRelayKey, &m_enableDocumentPagePosRelay},
        {kSelectPosRelayKey, &m_enabledSelectPosRelay},
    };
    for (const auto &[key, enabled] : switches) {
        // A switch that the centre does not give keeps its present value, in memory and in the
        // settings.
        const std::optional<bool> value = dvx::boolean(values, key);
        if (!value)
            continue;
        // exchange() returns the old value, so the settings are written only on a change: true in
        // memory and false from the centre stores false, while true and true writes nothing.
        if (std::exchange(*enabled, *value) != *value)
            m_settings->setValue(key, *value);
        kLog.info("%1 %2:%3", functionName(), key, *value);
    }
}
