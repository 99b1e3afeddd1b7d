/*
 * Judges a document's cloud state and path from its record, the feature switches and the path
 * itself, keeping no state between calls. One function acts instead of answering: it has the cloud
 * proxy show the dialog that unlocks the secret folder.
 */
#include "controls/documentrules.h"

#include "controls/helper.h"
#include "core/cloudfolders.h"
#include "core/probes.h"
#include "core/requests.h"
#include "runtime/dirs.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "shell/cloudsvrproxy.h"

#include <QFileInfo>

namespace knubodlg {

namespace {

/// The cloud's folder of the files that are shared with the user.
constexpr char kSharedWithMe[] = "共享给我";

} // namespace

bool isOnCloudDrive(const QString &path)
{
    return KNuboDlgHelper::isDriveModeSupported() && KNuboDlgHelper::checkNuboRunning()
           && zullite::checkIsCloudFile(path);
}

bool lacksCloudCopy(const CloudItemData &item)
{
    // A roaming record is judged by its file version time alone, even if it has a cloud id; other
    // records are judged by the id.
    return item.isRoaming() ? !item.time(itemkey::kFileVersionTime).isValid() : !item.hasCloudId();
}

bool isInVersionConflict(const CloudItemData &item)
{
    const bool stuck = item.fileState() == FileState::Waiting || item.fileState() == FileState::Failed;
    return stuck && item.isOldVersion() && !item.hasHistory() && helper::isVersionConflict2020Enabled();
}

QString shownVirtualPath(const CloudItemData &item, const QString &pagePath)
{
    // The substitute needs all four conditions, and the setting is off by default. A page path of
    // "C:/a/b.docx" then gives the shared folder's name, a backslash and "b.docx".
    const bool sharedWithMe = item.virtualPath().isEmpty() && item.hasCloudId() && !pagePath.isEmpty()
                              && nxl::kcmc::boolValue("TabTooltipDialogCustom", "cloudPath", false);
    return sharedWithMe ? QString(kSharedWithMe) + '\\' + QFileInfo(pagePath).fileName() : item.virtualPath();
}

bool isProvisionalPath(const QString &path)
{
    const QString native = zullite::toNativeSeparators(path);
    // Text without a '/' after the conversion counts as provisional, as a bare name such as
    // "Book1" does.
    return KNuboDlgHelper::isNuboShareTempFile(path) || !native.contains('/')
           || native.contains(nxl::dirs::officeHome() + "/templates", Qt::CaseInsensitive);
}

void askToUnlockSecretFolder()
{
    const QJsonObject source{
        {"type", "cloudfiles_secretfolder"}, {"usertype", helper::getUserType()}, {"behavior", "sync_historyversion"}};
    // Without a proxy the request is dropped and the user sees nothing.
    if (KZephCloudSvrProxy *proxy = cloudProxy())
        proxy->showSecretFolderUnlockDlg(JsonHelper::convertQJsonToString({{"collectInfo", source}}));
}

} // namespace knubodlg
