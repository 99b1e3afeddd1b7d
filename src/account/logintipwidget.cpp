#include "account/logintipwidget.h"

#include "config/domainurl.h"
#include "config/telemetry.h"
#include "core/helper.h"
#include "core/requests.h"
#include "services/quonpluginmgr.h"

#include "shell/cloudsvrproxy.h"
#include "shell/passiveactivator.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace KDrawHelper;

namespace {

constexpr char kThemeClass[] = "KZephLoginTipWidget";
constexpr char kRepairButtonStyle[] =
    "QPushButton{background-color:#417FF9;color:#FFFFFF;border-radius:4px;border:1px;}QPushButton:hover{background-"
    "color:#608DFA;}QPushButton:pressed{background-color:#1F72F1;}";

void report(const QString &item)
{
    postGeneralEvent("login_nubo_diagnosis", {{"type", item}});
}

QString repairItem(int method)
{
    switch (method) {
    case KZephCloudSvrProxy::DiagnosisByUrl:
        return "click_open_from_url";
    case KZephCloudSvrProxy::DiagnosisByQuon:
        return "click_open_from_quon";
    case KZephCloudSvrProxy::DiagnosisByNubo:
        return "click_open_from_nubo";
    default:
        return "click_open_from_kdiagnostictools";
    }
}

QLabel *wrappedLabel(const QString &text, const char *font, const QColor &color)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(getFontFromTheme(kThemeClass, font));
    KNuboDlgHelper::setPaletteColor(label, QPalette::WindowText, color);
    return label;
}

} // namespace

KZephLoginTipWidget::KZephLoginTipWidget(QWidget *parent)
    : KZephLoginTipBase(parent)
{
    new KZephWinPassiveActivator(this, this);
    KQuonPluginMgr::instance()->loadPlugin();

    addShadow(20, QColor(0, 0, 0, 30), 10);
    setFixedSize(KLiteStyle::dpiScaledSize(360, 181));
    loadPointer(18);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(42, 41, 36, 42));
    layout->addLayout(createTitleRow());
    layout->addLayout(createAdvice());
}

QLayout *KZephLoginTipWidget::createTitleRow()
{
    const QMargins topMargin = KLiteStyle::dpiScaledMargins(0, 3, 0, 0);
    auto *icon = new QLabel;
    icon->setPixmap(loadPixmap("KZephWarning", 24, 24));
    icon->setContentsMargins(topMargin);

    QLabel *title = wrappedLabel(tr("Something abnormal happened to login model"), "font-title", "#36425A");
    title->setMinimumHeight(KLiteStyle::px(24));
    title->setContentsMargins(topMargin);

    auto *closeButton = new KZephIconButton;
    closeButton->setIcon(loadIcon("LoginTipClose"));
    closeButton->setContentsMargins(KLiteStyle::dpiScaledMargins(4, 4, 4, 4));
    closeButton->setAccessibleName(tr("Close"));
    connect(closeButton, &KLiteButton::clicked, this, &KZephLoginTipWidget::onCloseBtnClicked);

    auto *row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(KLiteStyle::px(10));
    row->addWidget(title, 1);
    row->addWidget(closeButton, 0, Qt::AlignTop);
    return row;
}

QLayout *KZephLoginTipWidget::createAdvice()
{
    const bool intranet = KNuboDlgHelper::isIntranetDeployment();
    const QString advice = intranet ? tr("An exception occurred while logging in. Please try to restart process.")
                                    : tr("An exception occurred while logging in. Please try diagnostic repair.");

    auto *repair = new QPushButton(tr("Repair Now"), this);
    QFont font = repair->font();
    font.setPixelSize(KLiteStyle::px(12));
    repair->setFont(font);
    repair->setFixedSize(KLiteStyle::dpiScaledSize(80, 24));
    repair->setCursor(Qt::PointingHandCursor);
    repair->setStyleSheet(kRepairButtonStyle);
    repair->setHidden(intranet);
    connect(repair, &QPushButton::clicked, this, &KZephLoginTipWidget::onRepairBtnClicked);

    auto *block = new QVBoxLayout;
    block->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 10, 6, 0));
    block->addWidget(wrappedLabel(advice, "font-content", getColorFromTheme(kThemeClass, "font-content")));
    block->addSpacing(KLiteStyle::px(15));
    block->addWidget(repair, 0, Qt::AlignRight);
    return block;
}

void KZephLoginTipWidget::paintEvent(QPaintEvent *)
{
    const QRect bubble = rect() - KLiteStyle::dpiScaledMargins(21, 26, 21, 21);
    const qreal radius = KLiteStyle::dpiScaled(4);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(getBoundPath(bubble, radius), QColor("#B7BBC4"));
    painter.fillPath(getBoundPath(bubble.adjusted(1, 1, -1, -1), radius), Qt::white);
    painter.drawPixmap(KLiteStyle::dpiScaledPoint(m_placement == LoginTipPlacement::StartPage ? 292 : 290, 18),
                       m_pointer);
}

void KZephLoginTipWidget::showTip(LoginTipPlacement placement, QWidget *anchor)
{
    report("nubo_error_show");
    m_anchor = anchor;
    m_placement = placement;

    const QPoint shadow = KLiteStyle::dpiScaledPoint(20, -20);
    showUnderAnchor(KLiteStyle::dpiScaledPoint(placement == LoginTipPlacement::HeaderBar ? 2 : 0, 5) + shadow);
}

void KZephLoginTipWidget::closeTip()
{
    if (isVisible())
        reportAndClose("login_again_close");
}

void KZephLoginTipWidget::onCloseBtnClicked()
{
    reportAndClose("click_close");
}

void KZephLoginTipWidget::onRepairBtnClicked()
{
    KZephCloudSvrProxy *proxy = cloudProxy();
    if (!proxy)
        return;
    int method = 0;
    const QPointer alive(this);
    const bool started = proxy->startDiagnosis(0, "nubodlg", method, {});
    report(started ? repairItem(method) : "click_open_failed");
    if (alive)
        close();
}

void KZephLoginTipWidget::onLoginStatusChanged()
{
    if (cloudProxy() && cloudProxy()->isLoggedIn())
        reportAndClose("login_success_close");
}

void KZephLoginTipWidget::on_centralArea_pageChanged(KZephPage *)
{
    if (isVisible())
        reportAndClose("click_tab_close");
}

void KZephLoginTipWidget::onMainWinStackedWidgetChanged(QWidget *)
{
    reportAndClose("login_mainwin_stacked_changed_close");
}

void KZephLoginTipWidget::reportAndClose(const QString &item)
{
    report(item);
    close();
}
