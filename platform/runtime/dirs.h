#pragma once

#include <QString>

#include <memory>

class QLibrary;

/// The suite's folders and programs. Paths are absolute and have no separator at the end.
namespace nxl::dirs {

/// The user's data folder, KNUBO_HOME.
QString officeHome();

QString officeInstallRoot();

/// `name` in the folder of the suite's libraries; for an empty name that folder.
QString frameworks(const QString &name = {});

/// `name` in the "resources" folder beside the module that holds `moduleAddress` if it is there, else in the
/// installation's.
QString resources(const QString &name = {}, const void *moduleAddress = nullptr);

/// The suite's program.
QString launchExePath();

/// The program that starts the suite's small tools.
QString compactLaunchExePath();

} // namespace nxl::dirs

namespace nxl {

/// "libname.so" for "name"; empty for an empty name.
QString getLibFileName(const QString &name);

/// Loads the add-on `name` from `folder`, by default addons/`name` of the installation, for the rest of the process.
/// Null when it cannot be loaded.
std::unique_ptr<QLibrary> loadPluginModule(const QString &name, const QString &folder = {});

} // namespace nxl
