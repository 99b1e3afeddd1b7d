#include "shell/spacetransfinitedlg.h"

#include "shell/application.h"
#include "shell/cloudsvrproxy.h"
#include "shell/domainmgr.h"

#include <QScreen>
#include <QUrl>
#include <QUrlQuery>

KSpaceTransfiniteDlg::KSpaceTransfiniteDlg(QWidget *parent)
    : KLiteContentDlg(parent, IconType::Warning)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setTitle(tr("The company's space is full"));
    setButtonText(AcceptButton, tr("Apply for Space"));
    setButtonText(RejectButton, tr("Not Now"));
    connect(this, &QDialog::accepted, this, &KSpaceTransfiniteDlg::openApplicationPage);
}

void KSpaceTransfiniteDlg::reload(const SpaceTransfiniteDlgInfo &info)
{
    m_info = info;
    setContent(tr("\"%1\" cannot be uploaded until your administrator adds more space.").arg(info.fileName));
}

void KSpaceTransfiniteDlg::moveToScrenCenter()
{
    adjustSize();
    move(screen()->availableGeometry().center() - rect().center());
}

void KSpaceTransfiniteDlg::openApplicationPage() const
{
    const KZephApplication *application = KZephApplication::instance();
    if (!application || !application->cloudSvrProxy() || !application->getDomainMgr())
        return;
    QUrl url(application->getDomainMgr()->getDomainUrl("plus") + "/apply");
    url.setQuery(QUrlQuery{{"comp_id", QString::number(m_info.companyId)},
                           {"scene", m_info.scene},
                           {"position", m_info.position},
                           {"action", m_info.action}});
    application->cloudSvrProxy()->openPaymentPage(url.toString(), tr("Apply for Space"), false, nullptr);
}
