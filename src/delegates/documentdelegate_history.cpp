// What can be done with the history version that the page shows. The dialogs are the sync process's.

#include "delegates/documentdelegate.h"

#include "core/requests.h"
#include "delegates/recenthistoryhandler.h"

#include <QFileInfo>

namespace knubodlg {

namespace {

constexpr char kGuideToSave[] = "0";
constexpr char kGuideToRestore[] = "1";

/// Shows how to get the right that the user lacks.
void showGuide(const CloudItemData &item, const QVariantMap &version, const char *type, const char *entrance)
{
    request::call("showHistoryVersionGuideDlg",
                  {{"fileId", item.fileId()},
                   {"groupId", item.groupId()},
                   {"type", type},
                   {"entrance", entrance},
                   {"limitFreeConfig", version.value(itemkey::kLimitFreeConfig).toString()}});
}

} // namespace

void DocumentTabStatusDelegate::restoreHistoryVersion(const QVariantMap &version)
{
    const CloudItemData &item = itemData();
    if (!version.value(itemkey::kCanSaveOrRestore).toBool()) {
        showGuide(item, version, kGuideToRestore, "label_recover");
        return;
    }
    request::call("showRestoreHistoryVersionDlg",
                  {{"fileId", item.fileId()},
                   {"groupId", item.groupId()},
                   {"fileName", QFileInfo(item.filePath()).fileName()},
                   {"userName", version.value(itemkey::kHistoryModifierName).toString()},
                   {"historyId", item.historyId()},
                   {"modifyTime", version.value(itemkey::kHistoryModifyTime).toString()}});
}

void DocumentTabStatusDelegate::saveHistoryVersionAs(const QVariantMap &version)
{
    if (!cloudProxy())
        return;
    // A history version is read-only, so saving it asks for a name.
    if (version.value(itemkey::kCanSaveOrRestore).toBool())
        save();
    else
        showGuide(itemData(), version, kGuideToSave, "label_saveas");
}

void DocumentTabStatusDelegate::showHistory()
{
    m_recentHistoryHandler->viewAllVersions();
}

} // namespace knubodlg
