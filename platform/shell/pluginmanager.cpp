#include "shell/pluginmanager.h"

#include "runtime/dirs.h"
#include "runtime/settings.h"
#include "shell/coreapplication.h"
#include "shell/libraries.h"

#include <QDir>

namespace {

/// The components that lie in the installation folder itself.
constexpr const char *kBuiltInPlugins[] = {"officespace", "nubo", "knubodlg"};
constexpr char kPluginVersion[] = "1.0.1.0";

Attribute installedAt(const QString &name, const QString &path)
{
    Attribute attribute;
    attribute.name = name;
    attribute.version = kPluginVersion;
    attribute.path = path;
    return attribute;
}

} // namespace

bool Attribute::isCacheData() const
{
    return !(packageUrl + packageMd5 + packageSize + packageSignature + cacheTime).isEmpty();
}

KPlugin::State KPlugin::state() const
{
    return m_attribute.isCacheData() || m_attribute.path.isEmpty() ? NotInstalled : Ready;
}

KPlugin::State KPlugin::load(int, int)
{
    KLibraries *libraries = KLibraries::getInstance();
    if (libraries && state() == Ready)
        libraries->loadPluginByDllName(m_attribute.name, m_attribute.name, m_attribute.path);
    return state();
}

KPluginManager *KPluginManager::getInstance()
{
    const KCoreApplication *application = KCoreApplication::instance();
    return application ? application->getPluginMgr() : nullptr;
}

void KPluginManager::scan()
{
    const QString root = nxl::dirs::officeInstallRoot();
    for (const char *name : kBuiltInPlugins)
        addPlugin(installedAt(name, root));
    for (const QFileInfo &folder : QDir(root + "/addons").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        addPlugin(installedAt(folder.fileName(), folder.absoluteFilePath()));
    m_loadFinished = true;
    emit loadFinished();
}

void KPluginManager::addPlugin(const Attribute &attribute)
{
    m_plugins.insert_or_assign(attribute.name, KPlugin(attribute));
}

KPlugin *KPluginManager::getPlugin(const QString &name)
{
    const auto found = m_plugins.find(name);
    return found == m_plugins.end() ? nullptr : &found->second;
}

QString KPluginManager::getPluginPath(const QString &name, bool installedOnly) const
{
    const auto found = m_plugins.find(name);
    if (found == m_plugins.end() || (installedOnly && found->second.state() != KPlugin::Ready))
        return {};
    return found->second.attribute().path;
}

bool KPluginManager::getPluginAttrByHost(const QString &host, const QString &name, Attribute *attribute,
                                         QString *error) const
{
    if (const auto found = m_plugins.find(name); found != m_plugins.end()) {
        const Attribute &known = found->second.attribute();
        if (known.host.isEmpty() || known.host == host) {
            *attribute = known;
            return true;
        }
    }
    if (error)
        *error = QString("%1 has no plug-in %2").arg(host, name);
    return false;
}

QObject *KPluginManager::getPluginInstanceObject(const QString &name) const
{
    const KLibraries *libraries = KLibraries::getInstance();
    QLibrary *library = libraries ? libraries->item(name) : nullptr;
    const auto instance = library ? reinterpret_cast<QObject *(*)()>(library->resolve("GetPluginInstance")) : nullptr;
    return instance ? instance() : nullptr;
}

QString kpluginconfig::getPluginPath(const QString &name, const QString &host)
{
    return nxl::KPluginsSettings().value(QString("%1/%2/path").arg(name, host)).toString();
}
