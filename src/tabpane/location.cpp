#include "tabpane/location.h"

#include "controls/helper.h"
#include "core/cloudfolders.h"
#include "core/textcompare.h"
#include "runtime/zullite.h"
#include "tabpane/filepane.h"

#include <QDir>
#include <QHostInfo>
#include <QStandardPaths>

namespace knubodlg {

namespace {

QString labelText(const char *label)
{
    return helper::KNuboGlobalResource::translate(label);
}

bool liesIn(const QString &path, const QString &folder)
{
    return !folder.isEmpty() && KNuboDlgHelper::pathForm(path).startsWith(KNuboDlgHelper::folderForm(folder));
}

bool liesInExisting(const QString &path, const QString &folder)
{
    return liesIn(path, folder) && QFileInfo(zullite::toNativeSeparators(folder)).isDir();
}

QString displayDeviceLocation(QString path)
{
    const QString myDevice = labelText(helper::label::kMyDevice);
    const QString deviceRoot = myDevice + '\\' + KZephTabFilePane::tr("my computer");
    if (equalsAnyCase(path, deviceRoot + '-' + QHostInfo::localHostName()))
        return QStringLiteral("%1\\%2").arg(myDevice, KZephTabFilePane::tr("current computer"));
    if (path.startsWith(deviceRoot + '-'))
        return path.replace(deviceRoot.size(), 1, '(') + ')';
    return path;
}

} // namespace

FileSrcType locationTypeFor(const QString &path, bool isLocal, bool isRoaming)
{
    // Unlike the status panel, this pane counts the device space inside an enterprise as the enterprise's.
    const FileSrcType type = helper::fileSrcFromPath(path, isLocal, isRoaming);
    const bool inEnterprise = helper::startsWithNative(path, labelText(helper::label::kEnterprise));
    return type == FileSrcType::RoamingCloud && inEnterprise ? FileSrcType::Enterprise : type;
}

QString displayLocation(const QString &path)
{
    const QString cloudPath = QString(path).replace('/', '\\');
    if (helper::startsWithNative(path, labelText(helper::label::kMyDevice)))
        return displayDeviceLocation(cloudPath);
    const QString enterprise = labelText(helper::label::kEnterprise) + '\\';
    return cloudPath.startsWith(enterprise) ? cloudPath.mid(enterprise.size()) : path;
}

RadarGuide radarGuideFor(const QString &path, const panesettings::RadarPrompts &allowed)
{
    if (allowed.wechat && !panesettings::isWechatRadarBackupOn() && isInWeChatReceivedFolder(path))
        return RadarGuide::WeChatBackup;
    if (allowed.qq && !panesettings::isTencentRadarBackupOn() && isInQQReceivedFolder(path))
        return RadarGuide::QQBackup;
    if (allowed.desktop && !panesettings::isDeskSyncOn() && isInDesktopFolder(path))
        return RadarGuide::DesktopSync;
    return RadarGuide::None;
}

bool isInQQReceivedFolder(const QString &path)
{
    return liesInExisting(path, panesettings::qqFolder());
}

bool isInWeChatReceivedFolder(const QString &path)
{
    const QString root = panesettings::wechatFolder();
    if (!liesIn(path, root))
        return false;
    const QDir folder(zullite::toNativeSeparators(root));
    return std::ranges::any_of(folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot), [&](const QString &account) {
        return liesInExisting(path, folder.filePath(account + "/FileStorage/File"))
               || liesInExisting(path, folder.filePath(account + "/Files"));
    });
}

bool isInDesktopFolder(const QString &path)
{
    return liesIn(path, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

} // namespace knubodlg
