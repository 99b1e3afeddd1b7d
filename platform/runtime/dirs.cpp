#include "runtime/dirs.h"

#include "os/folders.h"
#include "os/process.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace nxl::dirs {

QString officeHome()
{
    return os::dataFolder();
}

QString officeInstallRoot()
{
    return os::installFolder();
}

QString frameworks(const QString &name)
{
    return QDir::cleanPath(officeInstallRoot() + '/' + name);
}

QString resources(const QString &name, const void *moduleAddress)
{
    const QString relative = "/resources/" + name;
    const QString module = os::modulePath(moduleAddress);
    const QString besideModule = QFileInfo(module).path() + relative;
    const bool isBesideModule = !module.isEmpty() && QFileInfo::exists(besideModule);
    return QDir::cleanPath(isBesideModule ? besideModule : officeInstallRoot() + relative);
}

QString launchExePath()
{
    return frameworks("knubo-host");
}

QString compactLaunchExePath()
{
    return frameworks("zullaunch.exe");
}

} // namespace nxl::dirs

namespace nxl {

QString getLibFileName(const QString &name)
{
    return name.isEmpty() ? QString() : "lib" + name + ".so";
}

std::unique_ptr<QLibrary> loadPluginModule(const QString &name, const QString &folder)
{
    const QDir place(QDir(dirs::frameworks()).filePath(folder.isEmpty() ? "addons/" + name : folder));
    auto library = std::make_unique<QLibrary>(place.filePath(getLibFileName(name)));
    return library->load() ? std::move(library) : nullptr;
}

} // namespace nxl
