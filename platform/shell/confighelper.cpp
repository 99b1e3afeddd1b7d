/*
 * Builds each link from two online parameters of the key's group, "text" and "url".
 */
#include "shell/confighelper.h"

#include "runtime/switches.h"
#include "runtime/zullite.h"

KxConfigHelper *KxConfigHelper::instance()
{
    static KxConfigHelper helper;
    return &helper;
}

bool KxConfigHelper::isEnable() const
{
    return !zullite::isSupported(zullite::NoConfigCenter);
}

bool KxConfigHelper::queryConfigInfo(QSharedPointer<KxGroundInfo> &info, const QString &key) const
{
    const QVariant text = nxl::onlineparams::getParam_extra(key, "text");
    // Only "text" decides whether the link exists; without "url" the call still succeeds, and
    // KxGroundInfo::isValid() is then false.
    if (!text.isValid())
        return false;
    info.reset(new KxGroundInfo(text.toString(), nxl::onlineparams::getParam_extra(key, "url").toString()));
    return true;
}
