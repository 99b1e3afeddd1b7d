/*
 * Turns the error of a failed upload or backup into rich text and a handle type. Both entry points
 * pack their record into a Cause and go through failureOf, where quota errors get an explanation
 * and other codes a plain sentence; if that leaves the text empty, one is guessed from the record.
 * Quota explanations go from the most specific to the most general: a limit raised since the
 * sign-in, then the membership guide, then the texts for file size or space. Messages from the
 * sync process are escaped before they enter a failure, because panes show its text as rich text.
 */
#include "delegates/failuretexts.h"

#include "controls/failurecauses.h"
#include "controls/globalresource.h"
#include "controls/upgrade.h"
#include "core/currentuser.h"
#include "core/helper.h"
#include "core/requests.h"
#include "core/textcompare.h"
#include "delegates/documentdelegate.h"
#include "runtime/zullite.h"
#include "services/enterpriseinfoconfig.h"
#include "services/retryuploadtaskmgr.h"
#include "services/veskermgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/privilegeresource.h"

#include <algorithm>

namespace knubodlg {

namespace {

using HandleType = UploadFailHandleType;
using helper::KNuboGlobalResource;

constexpr qint64 kMiB = 1024 * 1024;
// Package sizes come in megabytes; dividing by this gives the gigabytes that the text names.
constexpr qint64 kMiBPerGiB = 1024;

/// A failure as the sync process reports it.
struct Cause
{
    UploadError code;
    // Still unescaped, and possibly empty, which the quota and the plain path each handle in their
    // own way.
    QString message;
    QString creator;
    // In bytes, while the limits it is compared with are in megabytes.
    qint64 fileSize;
    QString groupCorpId;
};

QString mustShrinkText(const QString &limit)
{
    return DocumentTabStatusDelegate::tr(
               "The file exceeds the %1 upload limit. The current version is not synchronized to the cloud. "
               "Please delete the content and try again.")
        .arg(limit);
}

// The largest size that an upgrade can give decides the text; when it is 0, the account's own
// limit takes its place. With an account limit of 200 MB and an upgradable limit of 500 MB, a file
// of 300 MB gets the upgrade offer, and one of 500 MB is told that more than 500 MB is not
// supported. With an upgradable limit of 0, the file of 300 MB is told the same about 200 MB.
QString companyFileSizeText(qint64 megabytes, qint64 accountLimit)
{
    const KEnterpriseInfoConfig *config = KEnterpriseInfoConfig::instance();
    const qint64 upgradable = config->upgradableFileSizeLimit();
    if (const qint64 limit = upgradable == 0 ? accountLimit : upgradable; limit <= megabytes)
        return DocumentTabStatusDelegate::tr("Uploading files over %1 is currently not supported")
            .arg(limitText(limit));

    const KEnterpriseUpgradablePackageInfo package = config->fileLimitUpgradablePackageInfo().second;
    return DocumentTabStatusDelegate::tr(
               "Exceeding the %1 limit, upgrading to %2 can increase the upload file size limit to %3, and you "
               "can also enjoy all the options in the package.")
        .arg(limitText(accountLimit), package.spkgDesc.toHtmlEscaped(), limitText(qint64(package.value)));
}

// Changes the failure in place. The logged-out case returns before the handle type is set, so the
// caller's stays; the other cases offer the size upgrade unless the pay service reports a size
// above its top package.
void fileSizeLimitText(qint64 fileSize, Failure &failure)
{
    if (!cloudProxy()->isLoggedIn()) {
        failure.text = DocumentTabStatusDelegate::tr("Account was logged out. Please log in again.");
        return;
    }

    // Rounds down, so a file of 200.9 MB counts as 200 in the comparisons below.
    const qint64 megabytes = fileSize / kMiB;
    const qint64 accountLimit = KNuboDlgHelper::getFileSizeLimitMB();
    failure.handleType = HandleType::UpgradeFileSize;
    // A company account whose configuration has not arrived yet falls through to the texts for
    // personal accounts.
    if (KNuboDlgHelper::isCompanyAccount() && KEnterpriseInfoConfig::instance()->isConfigReady()) {
        failure.text = companyFileSizeText(megabytes, accountLimit);
    } else if (megabytes < topFileSizeLimit()) {
        failure.text =
            DocumentTabStatusDelegate::tr(
                "The file exceeds the %1 upload limit, and the current version is not synchronized to the cloud.")
                .arg(limitText(accountLimit));
    } else {
        KPrivilegePayInfo offer;
        KPrivilegeResource::getPayInfo("cloudSyncButton", kacctoutsdk::kFileSizeLimitPrivilege, fileSize, offer, {});
        // Replaces the whole failure, and with it the upgrade handle type set above, since no
        // package would be large enough.
        if (offer.kind == KPrivilegePayInfo::AboveTopPackage)
            failure = {mustShrinkText(formatPaySize(offer.amount, false, 2)), HandleType::FileSizeCeiling};
        else
            failure.text = mustShrinkText(gigabytesText(topFileSizeLimit()));
    }
}

// Chooses by who can act: another company's space needs that company's administrator, an ordinary
// member needs their own, and anyone else may be offered a package. The last text also serves
// while the configuration is not ready.
QString companySpaceText(const QString &groupCorpId)
{
    if (groupCorpId != cloudProxy()->userValue("companyID").toString()) {
        return KNuboGlobalResource::translate("The file is in the enterprise space is insufficient, please contact the "
                                              "administrator of the enterprise expansion space.");
    }

    const KEnterpriseInfoConfig *config = KEnterpriseInfoConfig::instance();
    if (config->isConfigReady()) {
        // A text set in the company's policy goes before the built-in ones; it is escaped for the
        // rich text.
        if (const QString banner = config->cloudTagPanelPolicy().text; !banner.isEmpty())
            return banner.toHtmlEscaped();
        if (config->roleId() == kOrdinaryMemberRole) {
            return KNuboGlobalResource::translate(
                "Enterprise space is insufficient to synchronize to the cloud. Contact the administrator to expand the "
                "capacity. Important files are not lost.");
        }
        // A package value of 2048 with a channel amount of 3 is announced as 2048 / 1024 * 3 = 6
        // GB.
        if (config->hasUpgradablePackage()) {
            return KNuboGlobalResource::translate("Enterprise space is insufficient to synchronize to the cloud. Buy a "
                                                  "package and enjoy %1 GB of space and 100+ benefits")
                .arg(config->upgradablePackageInfo().value / kMiBPerGiB * config->channelAmount());
        }
    }
    return KNuboGlobalResource::translate("Enterprise space is insufficient to synchronize to the cloud. Expand to "
                                          "enjoy more cloud space, important files do not lose.");
}

Failure spaceFullText(qint64 fileSize, const QString &groupCorpId)
{
    if (KNuboDlgHelper::isCompanyAccount())
        return {companySpaceText(groupCorpId), HandleType::EnterpriseSpace};

    // The pay service is asked about the user's total size with this file added, so the offer has
    // to cover the file as well. Only an upgrade offer leads to the expansion text; any other
    // answer advises cleaning up.
    KPrivilegePayInfo offer;
    KPrivilegeResource::getPayInfo("pc_cloud_space", "cloud_space", KNuboDlgHelper::getUserTotalSize() + fileSize,
                                   offer, {});
    if (offer.kind == KPrivilegePayInfo::Upgrade) {
        return {KNuboGlobalResource::translate(
                    "Your TYX cloud space is full and the current version is not synchronized to the cloud."),
                HandleType::ExpandSpace};
    }
    return {KNuboGlobalResource::translate(
                "Please try to clean up the cloud space after the current cloud version is synchronized."),
            HandleType::ManageStorage};
}

/// Whether the limit has been raised since the sign-in, so that another try is all that is needed.
bool explainRaisedLimit(LimitKind limit, Failure &failure)
{
    // The handle types match those of the ordinary quota texts, so only the wording changes when a
    // raise is known. A raise of the other kind does not count: more space does not explain a file
    // that is too large.
    const KNubodlgRetryUploadTaskMgr *retry = KNubodlgRetryUploadTaskMgr::instance();
    if (limit == LimitKind::SpaceFull && retry->addedTotalSpace() >= 1) {
        failure = {DocumentTabStatusDelegate::tr("Cloud space has been increased by %1. Please try uploading again")
                       .arg(KNuboDlgHelper::formatFileSize(retry->addedTotalSpace(), false, 2)),
                   HandleType::ExpandSpace};
        return true;
    }
    if (limit == LimitKind::FileSize && retry->isFileSizeLimitIncreased()) {
        failure = {DocumentTabStatusDelegate::tr("Uploading large files within %1 is supported. Please try uploading")
                       .arg(KNuboDlgHelper::formatFileSize(retry->getFileSizeLimit(), false, 2)),
                   HandleType::UpgradeFileSize};
        return true;
    }
    return false;
}

/// The guide to a membership, which is shown a few times a day and not for a company's files.
bool showLimitGuide(LimitKind limit, const QString &groupCorpId, Failure &failure)
{
    const bool fileSize = limit == LimitKind::FileSize;
    const int tip = fileSize ? KNubodlgVeskErMgr::kFileSizeTip : KNubodlgVeskErMgr::kSpaceFullTip;
    KNubodlgVeskErMgr *tips = KNubodlgVeskErMgr::instance();
    // Both conditions come before the guide is fetched, so a refusal leaves the failure untouched
    // for the texts that follow.
    if (!tips->canShowTip(tip) || isCompanyFile({{itemkey::kGroupCorpId, groupCorpId}}))
        return false;

    getLimitGuideTip(limit, failure.text, failure.handleType);
    // Reported only once a guide has been chosen, with the key of the matching tip, because each
    // report counts as a showing.
    tips->reportTipShow(tip, (fileSize ? tips->getFileSizeTipInfo() : tips->getSpaceFullTipInfo()).mkKey);
    return true;
}

// Starts from the escaped message, so there is something to show whenever explainQuota has nothing
// better. An empty message ends here with a general text and without a quota explanation.
Failure quotaFailure(const Cause &cause)
{
    if (cause.message.isEmpty())
        return {DocumentTabStatusDelegate::tr("sync failed")};

    Failure failure{cause.message.toHtmlEscaped()};
    // Compares with the translated sentence, so it matches only when the message arrives in the
    // interface language. The space is then the team owner's, and the user's own limits would
    // explain nothing.
    if (cause.message == DocumentTabStatusDelegate::tr("The cloud space of this team owner is full")) {
        if (!cause.creator.isEmpty()) {
            // The name is escaped before the markup goes around it; escaping afterwards would show
            // the tags as text.
            const QString name =
                QString("<font style=\"font-weight:bold\">%1</font>").arg(cause.creator.toHtmlEscaped());
            failure.text = DocumentTabStatusDelegate::tr(
                               "The file occupies %1 space, the other side cloud space is insufficient, cannot upload")
                               .arg(name);
        }
    } else if (!zullite::isSupported(zullite::CollaborationService)) {
        // Only the file size code maps to its own kind; a full enterprise space is treated like
        // any full space, and spaceFullText tells the two apart by the account.
        explainQuota(cause.code == UploadError::FileSizeLimit ? LimitKind::FileSize : LimitKind::SpaceFull,
                     cause.fileSize, cause.groupCorpId, failure);
    }
    return failure;
}

/// Empty when neither the code nor the message says anything.
QString plainFailureText(const Cause &cause)
{
    const bool collaborationService = zullite::isSupported(zullite::CollaborationService);
    if (cause.code == UploadError::NoRights) {
        return collaborationService
                   ? DocumentTabStatusDelegate::tr("Check file no permission.")
                   : DocumentTabStatusDelegate::tr("You do not have enough operation rights. The current version "
                                                   "cannot be synchronized to the cloud.");
    }
    // The empty string is deliberate input for failureOf, which then guesses a text from the
    // record.
    if (cause.code == UploadError::FileNotFound)
        return collaborationService ? DocumentTabStatusDelegate::tr("File not found.") : QString();
    // A known English message is swapped for its translation, whatever its case; a different
    // message with the same code is shown as it came.
    if (cause.code == UploadError::NameCheckFailed && equalsAnyCase(cause.message, "Failed to check file name"))
        return DocumentTabStatusDelegate::tr("Failed to check file name");
    return cause.message.toHtmlEscaped();
}

// Tries size first, then the state manager, and blames the network last, so the result is never
// empty. With a top limit of 1024 MB, a file one byte short of it divides to 1023 and passes,
// while exactly 1024 MB is told to shrink.
QString guessFailureText(const CloudItemData &record)
{
    if (record.fileSize() / kMiB >= topFileSizeLimit())
        return mustShrinkText(gigabytesText(topFileSizeLimit()));
    const QString state = stateManagerText(record);
    return state.isEmpty() ? DocumentTabStatusDelegate::tr("Unable to connect to the server, please check the network.")
                           : state;
}

Failure failureOf(const Cause &cause, const CloudItemData &record)
{
    Failure failure = isQuotaError(cause.code) ? quotaFailure(cause) : Failure{plainFailureText(cause)};
    if (failure.text.isEmpty())
        failure.text = guessFailureText(record);
    return failure;
}

} // namespace

bool isQuotaError(UploadError error)
{
    return error == UploadError::FileSizeLimit || error == UploadError::SpaceFull
           || error == UploadError::EnterpriseSpaceFull;
}

// The handle type is set after failureOf, which builds a new failure. Neither of the two codes is
// a quota error, so no quota handle type is overwritten here.
Failure uploadFailure(const CloudItemData &record, const QString &groupCorpId)
{
    Failure failure = failureOf({record.error(), record.errorMessage(), record.value(itemkey::kGroupCreatorName),
                                 record.fileSize(), groupCorpId},
                                record);
    if (record.error() == UploadError::FileLocked || record.error() == UploadError::FileUnreadable)
        failure.handleType = HandleType::FileInaccessible;
    return failure;
}

// Reads the backup's own error, message and creator, which the record keeps beside those of the
// upload; the file size is common to both.
Failure backupFailure(const CloudItemData &status, const QString &groupCorpId)
{
    return failureOf({status.backupError(), status.value(itemkey::kBackupErrorMessage),
                      status.value(itemkey::kBackupGroupCreatorName), status.fileSize(), groupCorpId},
                     status);
}

// Returning early leaves the failure as the caller filled it, so callers must put a usable text
// there first.
void explainQuota(LimitKind limit, qint64 fileSize, const QString &groupCorpId, Failure &failure)
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (!proxy)
        return;
    if (!proxy->isLoggedIn()) {
        // While the sync process is down, a missing login does not show that the user signed out,
        // so the existing text stays.
        if (!isSyncProcessDown())
            failure.text = DocumentTabStatusDelegate::tr("The account has been logged out. Please log in again.");
        return;
    }

    // The order matters: when a raised limit explains the failure, the guide is not tried and none
    // of its daily showings is used up.
    if (explainRaisedLimit(limit, failure) || showLimitGuide(limit, groupCorpId, failure))
        return;
    if (limit == LimitKind::FileSize)
        fileSizeLimitText(fileSize, failure);
    else
        failure = spaceFullText(fileSize, groupCorpId);
}

QString stateManagerText(const CloudItemData &record)
{
    if (isCloudStateUnknown(record))
        return DocumentTabStatusDelegate::tr("Cloud state cannot be queried temporarily, please retry later.");
    return {};
}

QString formatPaySize(qint64 bytes, bool keepTrailingZeros, int precision)
{
    // The pay service counts in terabytes at most, and an amount below zero is none.
    return KNuboDlgHelper::formatFileSize(quint64(std::max<qint64>(bytes, 0)), keepTrailingZeros, precision,
                                          KNuboDlgHelper::SizeUnitCeiling::Terabytes);
}

} // namespace knubodlg
