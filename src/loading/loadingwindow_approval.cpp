// Applying for the right to download a file that is too large to be opened in memory.

#include "loading/loadingwindow.h"

#include "core/featureswitches.h"
#include "core/requests.h"
#include "loading/pagefacts.h"
#include "modalwindow/windowmodal.h"

#include "widgets/drawhelper.h"
#include "widgets/litetoast.h"

#include <QApplication>

void KZephWindowLoadingWidgetV2::onShowDownloadApprovalDialog()
{
    const LoadingInfoV2 *page = _page(m_curDocID);
    if (!page || !KNuboDlgHelper::isSupportDownloadApproval())
        return;
    request::call("getFileInfoV5",
                  {{"fileId", page->cloudFileInfo.fileId}, {"reqKeyExtend", "filePermApproval"}, {"widthLink", "true"}},
                  this, "onGetFileInfoForPermApproval");
}

void KZephWindowLoadingWidgetV2::onGetFileInfoForPermApproval(bool ok, const QString &, const NuboIpcResult &result)
{
    if (!cloudProxy())
        return;
    const auto fail = [this](const char *why) { _showServiceErrorToast(formatText(why, functionName())); };
    const QJsonObject data = reply::json(result, "response");
    const qint64 fileId = reply::toText(data["fileinfo"]["fileid"]).toLongLong();
    if (!reply::succeeded(ok, result))
        return fail("invalid result in %1");
    if (!reply::has(result, "response"))
        return fail("missing response in %1");
    if (data.isEmpty())
        return fail("empty data object in %1");
    if (fileId <= 0)
        return fail("fileId <=0 in %1");

    const QJsonValue rights = data["user_acl"];
    if (rights["download"].toInt() == 1)
        return _showToast(tr("The file is ready for download. Please click Retry"), true);
    if (rights["read"].toInt() != 1)
        return _showToast(tr("You do not have download permission for the file"), false);
    request::call("filePermissionApproval",
                  {{"fileId", QString::number(fileId)},
                   {"templateType", "download"},
                   {"callFrom", "syncAssistant"},
                   {"permCheck", "true"},
                   {"linkId", reply::toText(data["fileinfo"]["link_id"])}},
                  this, "onGetFilePermissionApproval");
}

void KZephWindowLoadingWidgetV2::onGetFilePermissionApproval(bool ok, const QString &, const NuboIpcResult &result)
{
    if (!cloudProxy())
        return;
    const auto fail = [this](const char *why) { _showServiceErrorToast(formatText(why, functionName())); };
    const QJsonObject data = reply::json(result, "response");
    const QString fileId = reply::text(result, "fileId");
    KWindowModal *modal = KWindowModal::instance();
    if (!reply::succeeded(ok, result))
        return fail("invalid result in %1");
    if (!modal)
        return fail("kwindowmodal not found in %1");
    if (!reply::has(result, "response"))
        return fail("missing response in %1");
    if (!reply::has(result, "fileId"))
        return fail("missing fileId in %1");
    if (data.isEmpty() || fileId.toLongLong() < 1)
        return fail("empty data object or invalid fileId in %1");
    if (!data["allow"].toBool()) {
        const QString reason = data["fail_reason"].toString();
        return reason.isEmpty() ? fail("rpc return reason is empty in %1") : _showToast(reason, false);
    }

    request::Arguments arguments{{"action", "FilePermissionApproval"}, {"type", "download"}, {"fileId", fileId}};
    if (reply::has(result, "cid"))
        arguments["cid"] = reply::text(result, "cid");
    if (QString name; modal->createModalServer(this, &name, this, "onDownloadApprovalResult",
                                               KWindowModal::kConnectTimeoutMsec, true, true)) {
        arguments["modalConnectName"] = name;
    }
    request::call("showDownloadApproval", arguments);
}

void KZephWindowLoadingWidgetV2::onDownloadApprovalResult(const QString &result)
{
    if (!result.isEmpty() && QApplication::activeWindow())
        _showToast(JsonHelper::convertStringToQJson(result).value("text").toString(), true);
}

void KZephWindowLoadingWidgetV2::_showToast(const QString &text, bool success)
{
    if (text.isEmpty())
        return;
    auto *toast = new KLiteToastWidget(this, Qt::Tool);
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setImmutableRelatedWindow(this);
    // The toast answers what the page says, which has to stay readable under it.
    toast->setKeepsContentInSight(true);
    toast->setDefaultText(text);
    toast->setDefaultIcon(
        KDrawHelper::loadIcon(success ? "reminder_surface_success_l_24" : "reminder_surface_abnormal_l_24"));
    toast->show(this, Qt::AlignCenter);
}

void KZephWindowLoadingWidgetV2::_showServiceErrorToast(const QString &logText)
{
    loading::kPageLog.info("%1", logText);
    _showToast(tr("Service error, try again later"), false);
}
