#include "tabpane/uploadfailure.h"

#include "controls/failurecauses.h"
#include "controls/upgrade.h"
#include "core/currentuser.h"
#include "core/helper.h"
#include "core/requests.h"
#include "services/retryuploadtaskmgr.h"
#include "services/veskermgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/privilegeresource.h"
#include "tabpane/filepane.h"

namespace knubodlg {

namespace {

using Pane = KZephTabFilePane;
using Kind = UploadFailHandleType;

constexpr qint64 kMiB = 1024 * 1024;

QString aboveCeilingText()
{
    return Pane::tr("The file exceeds the %1 upload limit. The current version is not synchronized to the cloud. "
                    "Please delete the content and try again.")
        .arg(gigabytesText(topFileSizeLimit()));
}

UploadFailure fileSizeLimitText(qint64 fileSize)
{
    if (cloudProxy()->getVipType() == VipType::NoAccount)
        return {Pane::tr("Account was logged out. Please log in again.")};
    if (fileSize / kMiB >= topFileSizeLimit())
        return {.text = aboveCeilingText(), .kind = Kind::FileSizeCeiling};

    const QString limit = limitText(KNuboDlgHelper::getFileSizeLimitMB());
    const QString text =
        Pane::tr("The file exceeds the %1 upload limit, and the current version is not synchronized to the cloud.");
    return {.text = text.arg(limit), .kind = Kind::UpgradeFileSize};
}

UploadFailure spaceFullText(qint64 fileSize)
{
    KPrivilegePayInfo offer;
    KPrivilegeResource::getPayInfo("cloud_space", "pc_cloud_space", KNuboDlgHelper::getUserTotalSize() + fileSize,
                                   offer, {});
    if (offer.kind == KPrivilegePayInfo::Upgrade) {
        return {.text =
                    Pane::tr("Your TYX cloud space is full and the current version is not synchronized to the cloud."),
                .kind = Kind::ExpandSpace};
    }
    return {.text = Pane::tr("Please try to clean up the cloud space after the current cloud version is synchronized."),
            .kind = Kind::ManageStorage};
}

/// The limit that the upload ran into has been raised since.
std::optional<UploadFailure> raisedLimitText(bool isFileSizeLimit)
{
    const auto *retry = KNubodlgRetryUploadTaskMgr::instance();
    const auto size = [](qint64 bytes) { return KNuboDlgHelper::formatFileSize(bytes, false, 2); };
    if (isFileSizeLimit && retry->isFileSizeLimitIncreased()) {
        const QString text = Pane::tr("Uploading large files within %1 is supported. Please try uploading");
        return UploadFailure{.text = text.arg(size(retry->getFileSizeLimit())), .kind = Kind::UpgradeFileSize};
    }
    if (!isFileSizeLimit && retry->addedTotalSpace() > 0) {
        const QString text = Pane::tr("Cloud space has been increased by %1. Please try uploading again");
        return UploadFailure{.text = text.arg(size(retry->addedTotalSpace())), .kind = Kind::ExpandSpace};
    }
    return std::nullopt;
}

UploadFailure uploadLimitErrorText(const CloudItemData &item)
{
    UploadFailure failure{item.errorMessage()};
    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (!proxy)
        return failure;
    if (!proxy->isLoggedIn()) {
        const bool repairable = isSyncProcessDown();
        return repairable ? failure : UploadFailure{Pane::tr("The account has been logged out. Please log in again.")};
    }

    const bool isFileSizeLimit = item.error() == UploadError::FileSizeLimit;
    if (const auto raised = raisedLimitText(isFileSizeLimit))
        return *raised;
    if (KNubodlgVeskErMgr::instance()->canShowTip(int(item.error())) && !isCompanyFile(item)) {
        getLimitGuideTip(isFileSizeLimit ? LimitKind::FileSize : LimitKind::SpaceFull, failure.text, failure.kind);
        return failure;
    }
    return isFileSizeLimit ? fileSizeLimitText(item.fileSize()) : spaceFullText(item.fileSize());
}

UploadFailure limitFailure(const CloudItemData &item)
{
    if (item.errorMessage().isEmpty())
        return {Pane::tr("sync failed"), Pane::tr("Please save again")};

    const QString owner = item.value(itemkey::kGroupCreatorName);
    if (owner.isEmpty() || item.errorMessage() != Pane::tr("The cloud space of this team owner is full"))
        return uploadLimitErrorText(item);

    const QString boldOwner = QStringLiteral("<font style=\"font-weight:bold\">%1</font>").arg(owner.toHtmlEscaped());
    const QString text =
        Pane::tr("The file occupies %1 space, the other side cloud space is insufficient, cannot upload");
    return {.text = text.arg(boldOwner), .format = Qt::RichText};
}

UploadFailure explainedFailure(const CloudItemData &item)
{
    switch (item.error()) {
    case UploadError::FileSizeLimit:
    case UploadError::SpaceFull:
        return limitFailure(item);
    case UploadError::NoRights:
        return {Pane::tr(
            "You do not have enough operation rights. The current version cannot be synchronized to the cloud.")};
    default:
        return {item.errorMessage()};
    }
}

} // namespace

UploadFailure uploadFailureOf(const CloudItemData &item)
{
    UploadFailure failure = explainedFailure(item);
    if (!failure.text.isEmpty())
        return failure;

    if (item.fileSize() / kMiB >= topFileSizeLimit()) {
        failure.text = aboveCeilingText();
        failure.subText =
            Pane::tr("Uploading files over %1 is currently not supported.").arg(gigabytesText(topFileSizeLimit()));
    } else {
        failure.text = cloudStateText(item);
    }
    if (failure.text.isEmpty())
        failure.text = Pane::tr("Unable to connect to the server, please check the network.");
    return failure;
}

QString cloudStateText(const CloudItemData &item)
{
    if (isCloudStateUnknown(item))
        return Pane::tr("Cloud state cannot be queried temporarily, please retry later.");
    return {};
}

} // namespace knubodlg
