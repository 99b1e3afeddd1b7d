#include "services/retryuploadtaskmgr.h"

#include "core/currentuser.h"
#include "core/requests.h"
#include "runtime/settings.h"
#include "shell/cloudsvrproxy.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<qint64> fileSizePrivilege()
{
    QMap<QString, kacctoutsdk::_PrivilegeInfo> privileges;
    if (KZephCloudSvrProxy *proxy = cloudProxy())
        proxy->getPrivileges({kacctoutsdk::kFileSizeLimitPrivilege}, privileges);
    if (privileges.isEmpty())
        return std::nullopt;
    return privileges.first().amount;
}

bool isNewRetryUploadSwitchedOn()
{
    nxl::KTYXCloudSettings settings;
    settings.beginGroup("usercenter");
    settings.beginGroup("funcRegSw");
    return settings.value("EnableNewRetryUpload", false).toBool();
}

} // namespace

KNubodlgRetryUploadTaskMgr *KNubodlgRetryUploadTaskMgr::instance()
{
    static KNubodlgRetryUploadTaskMgr manager;
    return &manager;
}

KNubodlgRetryUploadTaskMgr::KNubodlgRetryUploadTaskMgr()
    : m_newRetryUploadEnabled(!KNuboDlgHelper::hasCompanyId() && isNewRetryUploadSwitchedOn())
{
    fetchLoginBaseline();
    if (const KZephCloudSvrProxy *proxy = cloudProxy()) {
        connect(proxy, &KCloudSvrProxy::loginStatusChanged, this, &KNubodlgRetryUploadTaskMgr::slot_loginStatusChanged,
                Qt::UniqueConnection);
    }
}

qint64 KNubodlgRetryUploadTaskMgr::getFileSizeLimit() const
{
    return fileSizePrivilege().value_or(kDefaultFileSizeLimit);
}

bool KNubodlgRetryUploadTaskMgr::isFileSizeLimitIncreased() const
{
    return m_newRetryUploadEnabled && fileSizePrivilege().value_or(m_baselineFileSizeLimit) > m_baselineFileSizeLimit;
}

qint64 KNubodlgRetryUploadTaskMgr::addedTotalSpace() const
{
    if (!m_newRetryUploadEnabled || !cloudProxy())
        return 0;
    return std::max<qint64>(KNuboDlgHelper::getUserTotalSize() - m_baselineTotalSpace, 0);
}

void KNubodlgRetryUploadTaskMgr::fetchLoginBaseline()
{
    resetBaseline();
    if (!cloudProxy())
        return;
    m_baselineFileSizeLimit = getFileSizeLimit();
    m_baselineTotalSpace = KNuboDlgHelper::getUserTotalSize();
}

void KNubodlgRetryUploadTaskMgr::slot_loginStatusChanged()
{
    resetBaseline();
    if (KNuboDlgHelper::getNuboUserInfo().signedIn)
        fetchLoginBaseline();
}

void KNubodlgRetryUploadTaskMgr::resetBaseline()
{
    m_baselineFileSizeLimit = kDefaultFileSizeLimit;
    m_baselineTotalSpace = kDefaultTotalSpace;
}
