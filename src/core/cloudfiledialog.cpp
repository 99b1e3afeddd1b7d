/*
 * Finds the add-on's library on disk, resolves the factory function in it and runs the box that
 * the factory makes. The path is worked out once per process, so an add-on that turns up later
 * goes unnoticed until a restart. Each step answers empty or null when the one before it failed,
 * and callers therefore see an empty list rather than an error.
 */
#include "core/cloudfiledialog.h"

#include "runtime/dirs.h"
#include "runtime/zullite.h"
#include "shell/cfdinputbox.h"
#include "shell/pluginmanager.h"
#include "widgets/drawhelper.h"

#include <QDir>
#include <QFile>
#include <QLibrary>

#include <memory>

namespace KNuboDlgHelper {

namespace {

constexpr char kAddonName[] = "kcloudfiledialog";

QString addonFolder()
{
    QString folder = kpluginconfig::getPluginPath(kAddonName, {});
    // The plug-in manager is only a fallback for when the plug-in configuration names no folder.
    if (const KPluginManager *plugins = KPluginManager::getInstance(); plugins && folder.isEmpty())
        folder = plugins->getPluginPath(kAddonName, true);
    folder = zullite::toNativeSeparators(folder);

    // Libraries that lie apart from the installation bring their own add-ons.
    const QString root = nxl::dirs::officeInstallRoot();
    const QString frameworks = nxl::dirs::frameworks();
    // Applies when the add-on was found under the installation root but the libraries lie
    // elsewhere. An empty root is a prefix of every text, so the folder found above then stands.
    if (folder.startsWith(root) && !frameworks.startsWith(root))
        return QString("%1/addons/%2").arg(frameworks, kAddonName);
    return folder;
}

QString findLibrary()
{
    const QString fileName = nxl::getLibFileName(kAddonName);
    const QString folder = addonFolder();
    const QString path = folder + QDir::separator() + fileName;
    // The folder is tested as well as the file, because an empty one would leave a path that
    // starts at the root of the file system.
    return !fileName.isEmpty() && !folder.isEmpty() && QFile::exists(path) ? path : QString();
}

} // namespace

QString cloudFileDialogLibraryPath()
{
    static const QString path = findLibrary();
    return path;
}

KCfdInputBoxBase *createCfdInputBox()
{
    const QString path = cloudFileDialogLibraryPath();
    if (path.isEmpty())
        return nullptr;
    // The symbol is found by name alone and cast, so CfdInputBoxFactory must match the exported
    // function exactly. The library stays loaded after the call, which the code of the returned
    // box depends on.
    const auto create = reinterpret_cast<CfdInputBoxFactory>(QLibrary::resolve(path, "CreateCfdInputBoxProxy"));
    return create ? create() : nullptr;
}

QStringList execCloudFileDialog(const QMap<QString, QString> &options, const QString &text, QWidget *parent)
{
    const std::unique_ptr<KCfdInputBoxBase> box(createCfdInputBox());
    if (!box)
        return {};
    box->setup(QFileDialog::AcceptOpen, QFileDialog::AnyFile, options, text, {});
    box->setPalette(KDrawHelper::getPaletteFromTheme("FileDialog"));
    box->setUseOwnWidgets(true);
    QString selectedFilter;
    return box->exec(parent, Qt::WindowModal, selectedFilter);
}

} // namespace KNuboDlgHelper
