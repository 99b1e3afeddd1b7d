#include "tabpane/renamerules.h"

#include "config/log.h"
#include "controls/renameresult.h"
#include "shell/pluginmanager.h"
#include "tabpane/filepane.h"

namespace knubodlg {

QString _getRenameErrorText(int code)
{
    return KZephTabFilePane::tr(renameResultName(code));
}

bool _checkSupportPlugin(const QString &host, const QString &name, const QString &overPluginVersion)
{
    const KPluginManager *manager = KPluginManager::getInstance();
    if (!manager)
        return false;

    Attribute plugin;
    if (!manager->getPluginAttrByHost(host, name, &plugin, nullptr)) {
        logInfo("KZephTabFilePane::_checkSupportPlugin find error");
        return false;
    }
    if (plugin.isCacheData()) {
        logInfo("KZephTabFilePane::_checkSupportPlugin find ok, but cache data, version:%1", plugin.version);
        return false;
    }
    if (overPluginVersion.isEmpty()) {
        logInfo("KZephTabFilePane::_checkSupportPlugin find ok, no _compareVersion, version:%1", plugin.version);
        return true;
    }

    const bool newer = _compareVersion(plugin.version, overPluginVersion) > 0;
    logInfo(newer ? "KZephTabFilePane::_checkSupportPlugin find ok, _compareVersion ok, version:%1 overPluginVersion:%2"
                  : "KZephTabFilePane::_checkSupportPlugin find ok, _compareVersion error, version:%1 "
                    "overPluginVersion:%2",
            plugin.version, overPluginVersion);
    return newer;
}

int _compareVersion(const QString &a, const QString &b)
{
    const QStringList left = a.split('.');
    const QStringList right = b.split('.');
    if (a.isEmpty() || b.isEmpty() || left.size() != right.size())
        return -1;
    for (int i = 0; i < left.size(); ++i) {
        if (left[i].toInt() != right[i].toInt())
            return left[i].toInt() > right[i].toInt() ? 1 : -1;
    }
    return 0;
}

} // namespace knubodlg
