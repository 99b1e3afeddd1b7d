#include "account/logintipwidgetxa.h"

#include "controls/panelook.h"
#include "core/helper.h"
#include "core/requests.h"

#include "runtime/dirs.h"
#include "runtime/guard.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/cloudcollectinfomgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/pluginmanager.h"
#include "widgets/litebutton.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QUrl>

using namespace KDrawHelper;

namespace {

constexpr char kThemeClass[] = "KZephLoginTipWidgetXa";
constexpr char kDownloadPage[] = "https://www.knubo.example/download";
constexpr char kSupportAddress[] = "support@knubo.example";

/// False without the host's collect-info manager.
bool report(const QString &item)
{
    const KZephApplication *application = KZephApplication::instance();
    KZephCloudCollectInfoMgr *manager = application ? application->getCloudCollectInfoMgr() : nullptr;
    if (manager)
        manager->sendNuboCheckFailedCollectInfo({item});
    return manager != nullptr;
}

QString link(const QString &target, const QString &text)
{
    return QString(R"(<a href="%1" style="color:#417FF9;text-decoration:none;">%2</a>)").arg(target, text);
}

void startDiagnosticTool()
{
    const QString plugin = "kdiagnostictool";
    const KPluginManager *plugins = KPluginManager::getInstance();
    const QString folder = plugins ? plugins->getPluginPath(plugin) : QString();
    const QString launcher = nxl::dirs::launchExePath();
    if (QFileInfo::exists(folder) && QFileInfo::exists(launcher)) {
        nxl::guard::KProcess::StartDetach(launcher, {"Run", "/InstanceId=kdiagnostictool",
                                                     folder + '/' + nxl::getLibFileName(plugin), "/from=loginTip"});
    }
}

} // namespace

KZephLoginTipWidgetXa::KZephLoginTipWidgetXa(QWidget *anchor)
    : KZephLoginTipBase(anchor)
{
    if (const KZephCloudSvrProxy *proxy = cloudProxy())
        connect(proxy, &KZephCloudSvrProxy::startNuboCheck, this, &KZephLoginTipWidgetXa::onStartNuboCheck);
    knubodlg::connectSkinChanged(this, &KZephLoginTipWidgetXa::onSkinChanged);
    initUi();
    onSkinChanged();
}

void KZephLoginTipWidgetXa::initUi()
{
    setAttribute(Qt::WA_DeleteOnClose);
    addShadow(26, QColor::fromRgbF(0, 0, 0, 0.3), 8);
    setFixedWidth(KLiteStyle::px(484));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(50, 67, 50, 50));
    layout->addLayout(createTitleRow());

    addHint(12, tr("It may be caused by the security software. Please disable it and try again."));
    const QLabel *diagnose =
        addHint(10, tr("Please try using %1 tool to help you.").arg(link("diagnose", tr("diagnose network"))));
    const QLabel *reinstall =
        addHint(10, nxl::uwp::isUwpVersion()
                        ? tr("Or you can try to reinstall TYX.")
                        : tr("Or you can try to reinstall TYX by clicking %1.").arg(link(kDownloadPage, tr("here"))));
    const QLabel *contact = addHint(9, tr("If the issue still exist, please contact us at '%1'.")
                                           .arg(link(QString("mailto:") + kSupportAddress, kSupportAddress)));
    connect(diagnose, &QLabel::linkActivated, this, &KZephLoginTipWidgetXa::onDiagnoseToolClick);
    connect(reinstall, &QLabel::linkActivated, this, &KZephLoginTipWidgetXa::onDownloadBtnClick);
    connect(contact, &QLabel::linkActivated, this, &KZephLoginTipWidgetXa::onConnectLinkActivated);
}

QLayout *KZephLoginTipWidgetXa::createTitleRow()
{
    auto *icon = new QLabel;
    icon->setPixmap(loadPixmap("LoginTipWarning", 24, 24));

    auto *closeButton = new KLiteButton;
    closeButton->setFixedSize(KLiteStyle::dpiScaledSize(16, 16));
    closeButton->setIcon(loadIcon("LoginTipClose;LoginTipClose-hover;LoginTipClose-down;LoginTipClose-disable"));
    closeButton->setAccessibleName(tr("Close"));
    connect(closeButton, &KLiteButton::clicked, this, &KZephLoginTipWidgetXa::onCloseBtnClicked);

    auto *row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignCenter);
    row->addSpacing(KLiteStyle::px(15));
    row->addWidget(createText(tr("The service encountered a problem"), 314, 24, 16));
    row->addSpacing(KLiteStyle::px(15));
    row->addWidget(closeButton, 0, Qt::AlignTop);
    return row;
}

QLabel *KZephLoginTipWidgetXa::createText(const QString &text, int width, int minimumHeight, int pixelSize)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(KLiteStyle::px(pixelSize));
    label->setFont(font);
    label->setWordWrap(true);
    label->setFixedWidth(KLiteStyle::px(width));
    label->setMinimumHeight(KLiteStyle::px(minimumHeight));
    m_texts << label;
    return label;
}

QLabel *KZephLoginTipWidgetXa::addHint(int spaceAbove, const QString &text)
{
    auto *bullet = new QLabel;
    bullet->setFixedSize(KLiteStyle::dpiScaledSize(12, 20));
    m_bullets << bullet;
    QLabel *label = createText(text, 372, 20, 14);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(KLiteStyle::dpiScaledMargins(0, spaceAbove, 0, 0));
    row->addWidget(bullet, 0, Qt::AlignTop);
    row->addWidget(label);
    static_cast<QBoxLayout *>(layout())->addLayout(row);
    return label;
}

void KZephLoginTipWidgetXa::onSkinChanged()
{
    const QColor textColor = getColorFromTheme(kThemeClass, Prop_Text, "#666666");
    for (QLabel *text : qAsConst(m_texts))
        KNuboDlgHelper::setPaletteColor(text, QPalette::WindowText, textColor);
    for (QLabel *bullet : qAsConst(m_bullets))
        bullet->setPixmap(loadPixmap("LoginTipIndex", 12, 12));
    loadPointer(16);
    update();
}

void KZephLoginTipWidgetXa::paintEvent(QPaintEvent *)
{
    const QRect bubble = rect() - KLiteStyle::dpiScaledMargins(27, 48, 27, 27);

    QPainter painter(this);
    drawPanel(&painter, bubble, getColorFromTheme(kThemeClass, Prop_Background, Qt::white),
              getColorFromTheme(kThemeClass, Prop_Border, QColor(202, 69, 74)), {AllCorners, KLiteStyle::dpiScaled(4)});
    // The pointer covers the border's one pixel, so that it opens into the bubble.
    const int pointerTop = bubble.top() + 1 - qRound(m_pointer.height() / m_pointer.devicePixelRatio());
    painter.drawPixmap(KLiteStyle::px(m_placement == LoginTipPlacement::StartPage ? 397 : 367), pointerTop, m_pointer);
}

void KZephLoginTipWidgetXa::showTip(LoginTipPlacement placement)
{
    report("nubo_error_show");
    m_placement = placement;
    emit sigLoginTipDlgShow(true);

    const QPoint shadow = KLiteStyle::dpiScaledPoint(26, -26);
    showUnderAnchor(placement == LoginTipPlacement::HeaderBar ? KLiteStyle::dpiScaledPoint(30, -10) + shadow : shadow);
}

void KZephLoginTipWidgetXa::closeEvent(QCloseEvent *event)
{
    // One change of page gives two reasons to close.
    if (!std::exchange(m_closed, true))
        emit sigLoginTipDlgShow(false);
    KZephLoginTipBase::closeEvent(event);
}

void KZephLoginTipWidgetXa::closeTip()
{
    if (isVisible())
        close();
}

void KZephLoginTipWidgetXa::onCloseBtnClicked()
{
    report("click_close");
    close();
}

void KZephLoginTipWidgetXa::onDownloadBtnClick()
{
    report("click_download");
    QDesktopServices::openUrl(QUrl(kDownloadPage));
    close();
}

void KZephLoginTipWidgetXa::onConnectLinkActivated(const QString &link)
{
    if (nxl::guard::KProcess::checkUrl(link))
        zullite::gotoUri(link);
    close();
}

void KZephLoginTipWidgetXa::onDiagnoseToolClick()
{
    report("click_diagnose_network");
    startDiagnosticTool();
    close();
}

void KZephLoginTipWidgetXa::onLoginStatusChanged()
{
    if (cloudProxy() && cloudProxy()->isLoggedIn() && report("login_success_close"))
        close();
}

void KZephLoginTipWidgetXa::on_centralArea_pageChanged(KZephPage *)
{
    if (isVisible() && report("click_tab_close"))
        close();
}

void KZephLoginTipWidgetXa::onStartNuboCheck()
{
    if (isVisible() && report("login_again_close"))
        close();
}

void KZephLoginTipWidgetXa::onMainWinStackedWidgetChanged(QWidget *)
{
    close();
}
