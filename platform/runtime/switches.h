#pragma once

#include <QStringList>
#include <QVariant>

// What this installation offers. Every answer is read anew, and any thread may ask.

/// The product's modules. A module that is not configured is not supported.
namespace nxl::kcmc {

bool support(const QString &module);
/// Supported, and not switched off.
bool enable(const QString &module);
/// Empty when the module has no such key.
QString value(const QString &module, const QString &key);
bool boolValue(const QString &module, const QString &key, bool defaultValue = false);

} // namespace nxl::kcmc

namespace nxl::product {

/// A place in the user's settings, such as {"Zentrova", "TYXCloud", {"usercenter"}}. The default names none.
struct NXLRegInfo
{
    QString company = {};
    QString application = {};
    QStringList subPath = {};
};

/// The product's switch `name`; where the product is silent, the user's at `location`; else the default.
bool getFuncSwitchState(const QString &name, bool defaultValue, const NXLRegInfo &location = {});

/// The user's switch `name` at `location`; where that is silent, the product's; else the default.
bool getFuncRegSwitchState(const QString &name, bool defaultValue, const NXLRegInfo &location = {});

bool isWin10TyxDriveModeOn();

} // namespace nxl::product

namespace nxl::onlineparams {

/// Invalid when there is no such parameter.
QVariant getParam_extra(const QString &group, const QString &key);

} // namespace nxl::onlineparams

namespace nxl::configs {

/// A value of the local configuration, null when there is none. Every selector names the same store here.
QVariant getValue(const QString &path, int selector);

} // namespace nxl::configs

namespace nxl::uwp {

/// Whether this is the store edition of the suite.
bool isUwpVersion();

} // namespace nxl::uwp

namespace nxl::kentrycontrol {

/// Whether an administrator has hidden this entry of the user interface.
bool isEntryNeedHide(const QString &entry);

} // namespace nxl::kentrycontrol
