#include "runtime/zullite.h"

#include "runtime/configfiles.h"
#include "runtime/guard.h"
#include "runtime/settings.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace zullite {
namespace {

QVariant productValue(const char *key, const QVariant &defaultValue = {})
{
    return nxl::Configuration(nxl::ConfigFile::Product).value(key, defaultValue);
}

/// Whether the path lies below one of the folders that any user's settings hold under these keys.
bool liesInUserFolder(const QString &path, const QStringList &keys)
{
    nxl::KTYXCloudSettings settings;
    settings.beginGroup("usercenter");
    const QString file = QDir::cleanPath(path);
    for (const QString &user : settings.childGroups()) {
        for (const QString &key : keys) {
            for (const QString &folder : settings.value(user + '/' + key).toStringList()) {
                if (!folder.isEmpty() && file.startsWith(QDir::cleanPath(folder) + '/'))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

bool isSupported(unsigned capability)
{
    constexpr int kAnyBase = 0;
    const QString mask = productValue(nxl::configkeys::kCapabilities, unsigned(CloudDocuments)).toString();
    return (mask.toUInt(nullptr, kAnyBase) & capability) != 0;
}

bool checkIsCloudFile(const QString &path)
{
    return liesInUserFolder(path, {"cacheFileRoot", "syncFileRoot", "tyxDrivePersonalRoot", "tyxDriveEnterpriseRoot"});
}

bool checkIsSyncFolderFile(const QString &path)
{
    return liesInUserFolder(path, {"localSyncFolders"});
}

QString getAppNameBySuffix(const QString &suffix)
{
    static const std::pair<QString, QStringList> applications[] = {
        {"tyx", {"tyx", "tyxt", "doc", "docx", "docm", "dot", "dotx", "dotm", "rtf", "txt"}},
        {"ygo", {"ygo", "ygot", "xls", "xlt", "xlsx", "xltx", "xlsm", "xltm", "csv"}},
        {"zov", {"mrv", "mrvt", "ppt", "pptx", "pptm", "pot", "potx", "potm", "pps", "ppsx", "ppsm"}},
        {"pdf", {"pdf"}},
    };
    for (const auto &[name, suffixes] : applications) {
        if (suffixes.contains(suffix, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

QString coopGetDebugInfo()
{
    return productValue(nxl::configkeys::kCoopDebugInfo).toString();
}

bool gotoUri(const QString &uri)
{
    return nxl::guard::KProcess::checkUrl(uri) && QDesktopServices::openUrl(QUrl(uri));
}

QString toNativeSeparators(const QString &path)
{
    return QString(path).replace('\\', '/');
}

} // namespace zullite
