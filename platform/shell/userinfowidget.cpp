#include "shell/userinfowidget.h"

#include "shell/accountsdk.h"
#include "shell/application.h"
#include "shell/cloudsvrproxy.h"
#include "shell/looks.h"

#include <QPainter>

namespace {

constexpr int kHeight = 30;
constexpr int kAvatarSize = 22;
constexpr int kGap = 8;
constexpr int kMaxNameWidth = 160;

kacctoutsdk::KAccountSdkProxy *accountSdk()
{
    return KCoreApplication::instance()->getAccountSDK();
}

KCloudSvrProxy *cloudProxy()
{
    const KZephApplication *application = KZephApplication::instance();
    return application ? application->cloudSvrProxy() : nullptr;
}

} // namespace

KZephUserInfoWidget::KZephUserInfoWidget(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &KZephUserInfoWidget::signIn);
    if (const auto *sdk = accountSdk()) {
        connect(sdk, &kacctoutsdk::KAccountSdkProxy::currentAccountChanged, this, &KZephUserInfoWidget::refresh);
        connect(sdk, &kacctoutsdk::KAccountSdkProxy::accountInfoReady, this, &KZephUserInfoWidget::refresh);
    }
    // A sync process on its way tells who is signed in once it runs.
    if (const KCloudSvrProxy *proxy = cloudProxy()) {
        connect(proxy, &KCloudSvrProxy::nuboProcessStateChanged, this, &KZephUserInfoWidget::refresh);
        connect(proxy->nuboEventObject(), &KNuboEventObject::SocketConnected, this, &KZephUserInfoWidget::refresh);
        connect(proxy->nuboEventObject(), &KNuboEventObject::SocketDisConnected, this, &KZephUserInfoWidget::refresh);
    }
    refresh();
}

void KZephUserInfoWidget::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void KZephUserInfoWidget::refresh()
{
    const kacctoutsdk::AccountPtr account = accountSdk() ? accountSdk()->getAccount() : nullptr;
    m_signedIn = account && account->isLogin();
    const KCloudSvrProxy *proxy = cloudProxy();
    // Nobody known yet is no sign-out while the sync process starts.
    m_syncStarting = !m_signedIn && proxy && proxy->isNuboStarting();
    m_name = m_signedIn       ? account->accountInfo().userName
             : m_syncStarting ? tr("Sync process starting…")
                              : tr("Sign in");
    setAccessibleName(m_name);
    setCursor(m_signedIn || m_syncStarting ? Qt::ArrowCursor : Qt::PointingHandCursor);
    updateGeometry();
    update();
}

void KZephUserInfoWidget::signIn()
{
    if (!m_signedIn && !m_syncStarting && accountSdk())
        accountSdk()->login({{"bizSrcDetail", "userinfo"}});
}

QSize KZephUserInfoWidget::sizeHint() const
{
    return {kAvatarSize + 3 * kGap + std::min(fontMetrics().horizontalAdvance(m_name), kMaxNameWidth), kHeight};
}

void KZephUserInfoWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_highlighted || (underMouse() && !m_signedIn && !m_syncStarting))
        looks::fillRounded(painter, rect(), looks::Color::Hover, kHeight / 2);

    const int inset = (height() - kAvatarSize) / 2;
    const QRect avatar(inset, inset, kAvatarSize, kAvatarSize);
    looks::fillRounded(painter, avatar, m_signedIn ? looks::Color::Accent : looks::Color::SecondaryText,
                       kAvatarSize / 2);
    painter.setPen(looks::color(looks::Color::Surface));
    painter.drawText(avatar, Qt::AlignCenter, m_signedIn ? m_name.left(1).toUpper() : "?");

    painter.setPen(looks::color(looks::Color::Text));
    painter.drawText(rect().adjusted(avatar.right() + kGap, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_name, Qt::ElideRight, kMaxNameWidth));
}
