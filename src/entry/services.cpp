#include "entry/nubodlg.h"

#include "core/currentuser.h"
#include "services/quonapiproxy.h"
#include "services/retryuploadtaskmgr.h"
#include "services/veskermgr.h"

void KNuboDlg::startServices()
{
    using kacctoutsdk::KAccountSdkProxy;

    // The tips outlive this object, so a second initialisation finds them connected.
    const KNubodlgVeskErMgr *tips = KNubodlgVeskErMgr::instance();
    if (const KAccountSdkProxy *sdk = KNuboDlgHelper::accountSdk()) {
        connect(sdk, &KAccountSdkProxy::accountInfoReady, tips, &KNubodlgVeskErMgr::onLoginStatusChanged,
                Qt::UniqueConnection);
        connect(sdk, &KAccountSdkProxy::privilegeInfoChanged, tips, &KNubodlgVeskErMgr::onPrivilegeInfoChanged,
                Qt::UniqueConnection);
    }

    // It has to see the sign-in, to know the limits that later ones are compared with.
    KNubodlgRetryUploadTaskMgr::instance();
}

void KNuboDlg::stopServices()
{
    if (m_quonApi)
        m_quonApi->unInit();
    m_quonApi.reset();
}

KNuboDlgQuon::KNubodlgQuonApiProxy *KNuboDlg::quonApiProxy()
{
    if (!m_quonApi) {
        m_quonApi = std::make_unique<KNuboDlgQuon::KNubodlgQuonApiProxy>();
        m_quonApi->init();
    }
    return m_quonApi.get();
}
