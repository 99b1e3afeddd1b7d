#include "controls/statuswidgets.h"

#include "controls/helper.h"
#include "controls/keyboard.h"
#include "controls/panelook.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QTimer>

using namespace KDrawHelper;

namespace knubodlg {

namespace {

constexpr char kTipThemeClass[] = "KCloudFileTipInfoWidget";
constexpr int kTipHideDelayMsec = 200;
constexpr int kTipShadowAlpha = 80;
constexpr int kTipLineHeight = 22;
constexpr QSize kTipCardSize(240, 60);
constexpr QSize kTipIconSize(16, 20);
constexpr QRgb kTipTextColor = qRgb(79, 93, 121);
constexpr QRgb kTipLinkColor = qRgb(65, 127, 249);

void paintCard(QWidget *widget, const char *themeClass, const QRect &rect, qreal radius)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    drawBackGround(&painter, themeClass, option, rect, {AllCorners, KLiteStyle::dpiScaled(radius)});
}

/// The background of a message row, which leaves a gap to the row above.
void paintRowPanel(QWidget *widget, const char *themeClass)
{
    paintCard(widget, themeClass, widget->rect() - KLiteStyle::dpiScaledMargins(0, 4, 0, 0), 2);
}

} // namespace

void KCloudFileInfoIconLabel::enterEvent(QEvent *event)
{
    emit sigEnterEvent();
    QLabel::enterEvent(event);
}

void KCloudFileInfoIconLabel::leaveEvent(QEvent *event)
{
    emit sigLeaveEvent();
    QLabel::leaveEvent(event);
}

// The labels of these widgets exist from the start, so that they keep a text that is set before the first show.

KCloudFileTipInfoWidget::KCloudFileTipInfoWidget(QWidget *parent)
    : KLiteUiDelayInit(parent)
    , m_margin(qRound(KLiteStyle::dpiScaled(10)))
    , m_leadIn(new KLiteLabel(this))
    , m_title(new KLiteClickableLabel(this))
    , m_middle(new KLiteLabel(this))
    , m_body(new KLiteLabel(this))
{
    // A window from the start: as a child it would appear together with its parent.
    KLiteStyle::stylizePopup(this, style(), true, m_margin, kTipShadowAlpha,
                             Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    leaveKeyboardToDocument(this);
    connectSkinChanged(this, &KCloudFileTipInfoWidget::onSkinChanged);
}

void KCloudFileTipInfoWidget::initUi()
{
    auto *firstLine = new QHBoxLayout;
    resetLayout(firstLine);
    for (KLiteLabel *label : std::initializer_list<KLiteLabel *>{m_leadIn, m_title, m_middle}) {
        label->setFixedHeight(KLiteStyle::px(kTipLineHeight));
        label->setAlignment(Qt::AlignCenter);
        firstLine->addWidget(label);
    }
    firstLine->addStretch();
    m_title->setUnderlineMode(KLiteClickableLabel::UnderlineMode::OnHover);
    connect(m_title, &KLiteClickableLabel::labelClicked, this, &KCloudFileTipInfoWidget::onSyncClicked);
    m_body->setFixedHeight(KLiteStyle::px(kTipLineHeight));
    m_body->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(26, 18, 26, 18));
    layout->setSpacing(0);
    layout->addLayout(firstLine);
    layout->addWidget(m_body);
    onSkinChanged();
    fitTexts();
}

void KCloudFileTipInfoWidget::setTexts(const QString &leadIn, const QString &title, const QString &middle,
                                       const QString &body)
{
    m_leadIn->setText(leadIn);
    m_title->setText(title);
    m_middle->setText(middle);
    m_body->setText(body);
    if (layout())
        fitTexts();
}

/// The card widens for a language whose texts would be cut off.
void KCloudFileTipInfoWidget::fitTexts()
{
    for (KLiteLabel *label : findChildren<KLiteLabel *>())
        label->setFixedWidth(label->text().isEmpty() ? 0 : label->sizeHint().width());
    const int textWidth = qMax(m_leadIn->width() + m_title->width() + m_middle->width(), m_body->width());
    const QSize card = KLiteStyle::dpiScaledSize(kTipCardSize).grownBy(QMargins() + m_margin);
    setFixedSize(card.expandedTo(QSize(textWidth, 0).grownBy(layout()->contentsMargins())));
}

void KCloudFileTipInfoWidget::delayHide()
{
    QTimer::singleShot(kTipHideDelayMsec, this, &KCloudFileTipInfoWidget::onHideTimeout);
}

void KCloudFileTipInfoWidget::onHideTimeout()
{
    const QSize iconSize = KLiteStyle::dpiScaledSize(kTipIconSize);
    const QRect iconRect(QPoint(0, -iconSize.height()), iconSize);
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    if (!rect().contains(pointer) && !iconRect.contains(pointer))
        hide();
}

void KCloudFileTipInfoWidget::onSyncClicked()
{
    const QPointer alive(this);
    emit sigSyncClicked();
    if (alive)
        hide();
}

void KCloudFileTipInfoWidget::onSkinChanged()
{
    const auto linkColor = [](const char *name) { return getColorFromTheme(kTipThemeClass, name, kTipLinkColor); };
    setFont(getFontFromTheme(kTipThemeClass, "font12"));
    for (KLiteLabel *label : {m_leadIn, m_middle, m_body})
        helper::applyTextColor(label, getColorFromTheme(kTipThemeClass, "tip", kTipTextColor));
    helper::setLabelPalette(m_title, linkColor("clicktip_normal"), linkColor("clicktip_hover"),
                            linkColor("clicktip_click"));
}

void KCloudFileTipInfoWidget::leaveEvent(QEvent *)
{
    hide();
}

void KCloudFileTipInfoWidget::paintEvent(QPaintEvent *)
{
    paintCard(this, kTipThemeClass, rect() - (QMargins() + m_margin),
              getHintFromTheme(kTipThemeClass, Prop_BorderRadius));
}

KDriveDataProgressingWidget::KDriveDataProgressingWidget(QWidget *parent)
    : KLiteUiDelayInit(parent)
    , m_icon(new QLabel(this))
    , m_text(new KLiteLabel(this))
{
    connectSkinChanged(this, &KDriveDataProgressingWidget::onSkinChanged);
}

void KDriveDataProgressingWidget::initUi()
{
    m_icon->setFixedSize(KLiteStyle::dpiScaledSize(16, 16));
    m_text->setFont(paneFont("font12"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(10, 9, 12, 5));
    layout->setSpacing(0);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addSpacing(KLiteStyle::px(4));
    layout->addWidget(m_text, 1);
    onSkinChanged();
}

void KDriveDataProgressingWidget::setText(const QString &text)
{
    m_text->setText(text);
}

void KDriveDataProgressingWidget::onSkinChanged()
{
    helper::applyTextColor(m_text, paneMessageColor());
    m_icon->setPixmap(loadPixmap("label_panel_syncing", 16, 16));
}

void KDriveDataProgressingWidget::paintEvent(QPaintEvent *)
{
    paintRowPanel(this, "KDriveDataProgressingWidget");
}

KErrorTipWidget::KErrorTipWidget(QWidget *parent)
    : KLiteUiDelayInit(parent)
{
}

void KErrorTipWidget::paintEvent(QPaintEvent *)
{
    paintRowPanel(this, "KErrorTipWidget");
}

} // namespace knubodlg
