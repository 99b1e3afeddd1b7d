/*
 * Tells which file did not fit into the company's space and, when accepted, opens the application
 * page with the details of that attempt. reload() supplies both the text and the values for the
 * page's address, so it comes before the dialog is shown; moveToScrenCenter() follows it, as the
 * text decides the size.
 */
#include "shell/spacetransfinitedlg.h"

#include "shell/application.h"
#include "shell/cloudsvrproxy.h"
#include "shell/domainmgr.h"
#include "widgets/placement.h"

#include <QScreen>
#include <QUrl>
#include <QUrlQuery>

KSpaceTransfiniteDlg::KSpaceTransfiniteDlg(QWidget *parent)
    : KLiteContentDlg(parent, IconType::Warning)
{
    // Closing destroys the dialog, so it has to be created with new, and a pointer kept to it
    // dangles afterwards.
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
    // Over the middle of the window that it belongs to, where that is now, as Qt centres a dialog on its parent; a
    // dialog of no window goes to the middle of its screen.
    const QRect room = parentWidget() ? placement::windowRoomOf(parentWidget()) : screen()->availableGeometry();
    // move() places the frame, not the inner area, so the size to centre includes the frame.
    QRect place(QPoint(), frameGeometry().size());
    place.moveCenter(room.center());
    move(place.topLeft());
}

void KSpaceTransfiniteDlg::openApplicationPage() const
{
    const KZephApplication *application = KZephApplication::instance();
    // Without these services accepting just closes the dialog.
    if (!application || !application->cloudSvrProxy() || !application->getDomainMgr())
        return;
    QUrl url(application->getDomainMgr()->getDomainUrl("plus") + "/apply");
    url.setQuery(QUrlQuery{{"comp_id", QString::number(m_info.companyId)},
                           {"scene", m_info.scene},
                           {"position", m_info.position},
                           {"action", m_info.action}});
    application->cloudSvrProxy()->openPaymentPage(url.toString(), tr("Apply for Space"), false, nullptr);
}
