#include "shell/libraries.h"

#include "runtime/dirs.h"
#include "shell/coreapplication.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString resolved(const QString &path)
{
    return QDir(nxl::dirs::officeInstallRoot()).absoluteFilePath(path);
}

} // namespace

KLibraries *KLibraries::getInstance()
{
    const KCoreApplication *application = KCoreApplication::instance();
    return application ? application->libraries() : nullptr;
}

bool KLibraries::load(const QString &name)
{
    if (m_items.contains(name))
        return true;
    const QFileInfo stem(resolved(name));
    QLibrary *library = open(stem.path(), stem.fileName());
    if (library)
        m_items.insert(name, library);
    return library;
}

bool KLibraries::loadPluginByDllName(const QString &pluginName, const QString &dllName, const QString &folder)
{
    QLibrary *library = m_items.contains(dllName) ? item(dllName) : open(resolved(folder), dllName);
    if (library) {
        m_items.insert(dllName, library);
        m_items.insert(pluginName, library);
    }
    return library;
}

QLibrary *KLibraries::open(const QString &folder, const QString &dllName)
{
    const QString path = QDir(folder).filePath(nxl::getLibFileName(dllName));
    if (!QFileInfo::exists(path)) { // QLibrary would go on to guess other names
        m_error = path + " does not exist";
        return nullptr;
    }
    auto library = std::make_unique<QLibrary>(path);
    library->setLoadHints(QLibrary::PreventUnloadHint);
    if (!library->load()) {
        m_error = library->errorString();
        return nullptr;
    }
    library->setParent(this);
    return library.release();
}
