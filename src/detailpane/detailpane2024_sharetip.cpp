// The bubble at the share button that says, once, that sharing can turn the document into an online one.

#include "detailpane/detailpane2024.h"

#include "config/dvxmgr.h"
#include "core/addinsettings.h"
#include "core/featureswitches.h"
#include "detailpane/panegroup.h"
#include "widgets/litebutton.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"
#include "widgets/litetooltip.h"

#include <QBoxLayout>

namespace knubodlg {

namespace {

constexpr int kPopupDelayMs = 300;
constexpr int kCountdownSeconds = 5;
constexpr int kSecondMs = 1000;

} // namespace

void KTabDetailPane2024::offerShareTooltip()
{
    if (!delegate() || !delegate()->isShareUnifiedSupported() || !KNuboDlgHelper::isShareUnifiedTooltipEnabled()
        || KNuboDlgHelper::hasShownShareUnifiedTooltip()) {
        return;
    }
    showShareUnifiedTooltip();
    KNuboDlgHelper::setShownShareUnifiedTooltip();
}

void KTabDetailPane2024::showShareUnifiedTooltip()
{
    auto *tip = new KLiteToolTip(this);
    m_shareTooltip = tip;
    tip->setWindowFlags(tip->windowFlags() & ~(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus));
    tip->applyThemeClass("TabDetailPane2024::ShareTooltip");
    tip->setPopupDirection(KLiteToolTip::Direction::Below);
    tip->presetPopupAnchor(m_shareButton, Qt::AlignLeft);
    tip->setAnchorOffset(KLiteStyle::dpiScaledPoint(150, 0));
    tip->setArrowVisible(true);
    tip->setArrowIcon(KDrawHelper::loadIcon("share_tips_arrow"));
    tip->setArrowSize(KLiteStyle::dpiScaledSize(12, 4));
    tip->setPopupAnimationEnabled(true);
    tip->setActivatePolicy(KLiteToolTip::ActivatePolicy::KeepFocus);
    tip->setAttribute(Qt::WA_DeleteOnClose);
    tip->setContentsMargins(KLiteStyle::dpiScaledMargins(16, 8, 10, 8));

    auto *content = new KLiteWidget(tip);
    m_shareTooltipLabel = new KLiteLabel(shareTooltipText(), content);
    m_shareTooltipLabel->applyThemeClass("TabDetailPane2024::ShareTooltipText");
    makeRow(content)->addWidget(m_shareTooltipLabel);
    tip->setContentWidget(content);

    connect(tip, &QObject::destroyed, this, &KTabDetailPane2024::stopShareTooltipTimer);
    QTimer::singleShot(kPopupDelayMs, this, &KTabDetailPane2024::startShareTooltipCountdown);
}

void KTabDetailPane2024::startShareTooltipCountdown()
{
    if (!isVisible()) {
        closeShareTooltip();
    } else if (m_shareTooltip) {
        m_shareTooltip->popup(m_shareButton, false);
        m_shareTooltipSeconds = 0;
        m_shareTooltipTimer.start(kSecondMs);
    }
}

void KTabDetailPane2024::onShareUnifiedTooltipTimeout()
{
    ++m_shareTooltipSeconds;
    if (m_shareTooltipLabel)
        m_shareTooltipLabel->setText(shareTooltipText());
    if (m_shareTooltipSeconds < kCountdownSeconds)
        m_shareTooltipTimer.start();
    else
        closeShareTooltip();
}

void KTabDetailPane2024::closeShareTooltip()
{
    stopShareTooltipTimer();
    if (m_shareTooltip)
        m_shareTooltip->close();
}

void KTabDetailPane2024::stopShareTooltipTimer()
{
    m_shareTooltipTimer.stop();
}

QString KTabDetailPane2024::shareTooltipText() const
{
    QString text = KNubodlgDvxMgr::instance()->shareTooltipText();
    if (text.isEmpty())
        text = tr("Can be converted to online document in sharing");
    return text + QStringLiteral("\uFF08%1s\uFF09").arg(qMax(0, kCountdownSeconds - m_shareTooltipSeconds));
}

} // namespace knubodlg
