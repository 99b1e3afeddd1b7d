/*
 * Handles the user's answers to an agreement and reports each show and click to telemetry. The
 * record set beforehand drives everything: its name gives the kind, and with the stored rejections
 * it decides what the cancel button does. The outcome reaches the caller as the dialog's accept or
 * reject. For a kind without an easy way out, cancelling first opens a second dialog over a mask,
 * whose result either rejects this one or returns to it.
 */
#include "account/loginprotocoldlg.h"

#include "config/log.h"
#include "config/telemetry.h"
#include "core/currentuser.h"

#include "runtime/guard.h"
#include "runtime/settings.h"
#include "widgets/hittest.h"
#include "widgets/litecontentdlg.h"
#include "widgets/litemaskwidget.h"
#include "widgets/litestyle.h"

#include <QDate>
#include <QDesktopServices>
#include <QUrl>

namespace {

constexpr int kCaptionHeight = 46;
constexpr int kMaskAlpha = 120;
constexpr int kGraceDays = 30;
constexpr int kWarmTipsLift = 62;

// The first two equal QDialog::Rejected and QDialog::Accepted; Closed has a value of its own, so
// that the close button can be told from a refusal.
enum WarmTipsResult { Disagree = 0, ReadAgain = 1, Closed = 3 };

} // namespace

KNuboLoginProtocolDlg::KNuboLoginProtocolDlg(QWidget *parent)
    : KLiteUiDelayInit(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
}

ProtocolType KNuboLoginProtocolDlg::getProtocolType() const
{
    return protocolTypeNamed(field("name"));
}

bool KNuboLoginProtocolDlg::isAffect() const
{
    // A record without "is_affect" counts as needing consent; an empty record does not.
    return !m_record.isEmpty() && m_record.value("is_affect", 1).toInt() != 0;
}

bool KNuboLoginProtocolDlg::isFirstRemind() const
{
    if (m_record.isEmpty())
        return true;
    const NuboUserInfo user = KNuboDlgHelper::getNuboUserInfo();
    nxl::KTYXCloudSettings settings;
    // Signed out, the user part of the group is empty, so such rejections are kept apart from
    // those of an account.
    settings.beginGroup(rejectRecordGroup(user.signedIn ? user.userId : QString(), field("name")));
    // To count as a repeat, the stored flag must be false and the stored ids must contain this
    // one; a new version with a new id is a first reminder again.
    return settings.value(rejectkey::kFirstShow, true).toBool()
           || !settings.value(rejectkey::kIds).toString().contains(field("id"));
}

bool KNuboLoginProtocolDlg::offersNoMoreReminders() const
{
    return !isFirstRemind() && canStopReminding(getProtocolType());
}

void KNuboLoginProtocolDlg::onOKButtonClicked()
{
    postClickEvent(isAffect() ? "click_agree" : "click_i_know");
    accept();
}

void KNuboLoginProtocolDlg::onCancelButtonClicked()
{
    if (offersNoMoreReminders()) {
        postClickEvent("click_no_remind");
        // Declining further reminders ends in accept, so the caller gets the same result as for
        // agreement; only the telemetry differs.
        accept();
    } else if (getProtocolType() != ProtocolType::Other) {
        postClickEvent("click_later_remind");
        reject();
    } else {
        showWarmTips();
    }
}

void KNuboLoginProtocolDlg::showWarmTips()
{
    // The mask is made once and kept, because the user can go back to the agreement and cancel
    // again. The tips dialog is new each time and deletes itself.
    if (!m_mask) {
        m_mask = new KLiteMaskWidget(this, kMaskAlpha);
        m_mask->setMaskColor(QColor(250, 250, 250, 229));
    }
    m_mask->showMask(cardRect(rect()));

    auto *tips = new KZephMessageContentDlg(m_mask, KLiteContentDlg::IconType::None);
    tips->setAttribute(Qt::WA_DeleteOnClose);
    tips->setTitle(tr("Tips"));
    tips->setContent(
        tr("If you do not agree to the terms of this agreement, TYX will not be able to provide you with the account "
           "service in accordance with the agreement.TYX will provide you with a 30 - day data retention grace "
           "period.Please move the data under the account before %1. If you continue to use the TYX account service "
           "after %1, you are deemed to have accepted this agreement.")
            .arg(QDate::currentDate().addDays(kGraceDays).toString("yyyy-MM-dd")));
    tips->setButtonText(KLiteContentDlg::AcceptButton, tr("Reread the agreement"));
    tips->setButtonText(KLiteContentDlg::RejectButton, tr("Disagree agreement"));
    tips->setCloseButtonResult(Closed);
    connect(tips, &QDialog::finished, this, &KNuboLoginProtocolDlg::onCancelDlgFinished);

    postShowEvent("update_warm_tips_show");
    tips->open();
    // Centre on centre, then lifted; the tips dialog is moved after it opens, when its size is
    // known.
    tips->move(mapToGlobal(rect().center()) - tips->rect().center() - QPoint(0, kWarmTipsLift));
}

void KNuboLoginProtocolDlg::onCancelDlgFinished(int result)
{
    // The mask goes whatever the result, or the agreement would stay covered after "read again" or
    // a close.
    m_mask->hide();
    if (result == Disagree) {
        postClickEvent("click_warm_tips_not_agree");
        reject();
    } else if (result == ReadAgain) {
        postClickEvent("click_warm_tips_read_again");
    } else if (result == Closed) {
        postClickEvent("click_warm_tips_close");
    }
}

void KNuboLoginProtocolDlg::onLinkClicked()
{
    postClickEvent("click_license_name");
    const QUrl url(field("content"));
    // Text without a host, such as a bare file name, is logged and not opened.
    if (!url.isValid() || url.host().isEmpty())
        logInfo("url is invalid");
    else if (nxl::guard::KProcess::checkUrl(field("content")))
        QDesktopServices::openUrl(url);
}

bool KNuboLoginProtocolDlg::event(QEvent *event)
{
    // The frameless window has no title bar, so its top strip stands in for one; events not
    // claimed there go the usual way.
    return KLiteHitTestEvent::claimCaption(event, {0, 0, width(), KLiteStyle::px(kCaptionHeight)})
           || QDialog::event(event);
}

bool KNuboLoginProtocolDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the context menu of the watched widget, here the viewport of the
    // agreement text.
    return event->type() == QEvent::ContextMenu || QDialog::eventFilter(watched, event);
}

void KNuboLoginProtocolDlg::showEvent(QShowEvent *event)
{
    postShowEvent("update_show");
    QDialog::showEvent(event);
}

void KNuboLoginProtocolDlg::postShowEvent(const QString &page) const
{
    postGeneralEvent("login_cloudlicense_update_show", {{"pagename", field("name")}, {"pageshow", page}});
}

void KNuboLoginProtocolDlg::postClickEvent(const QString &button) const
{
    postGeneralEvent("login_cloudlicense_update_click", {{"pagename", field("name")}, {"pageclick", button}});
}
