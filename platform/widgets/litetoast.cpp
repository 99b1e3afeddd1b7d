#include "widgets/litetoast.h"

#include "widgets/litebutton.h"
#include "widgets/liteiconview.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVariantAnimation>

namespace {

constexpr int kHoverRecheckMsec = 250;

} // namespace

KLiteToastWidget::KLiteToastWidget(QWidget *parent, Qt::WindowFlags flags)
    : KLiteWidgetContainerWindow(parent, flags)
    , m_icon(new KLiteIconView(this))
    , m_operationButton(new KLiteButton(this))
    , m_closeButton(new KLiteButton(this))
    , m_fade(new QVariantAnimation(this))
    , m_stayTimer(new QTimer(this))
{
    // A window manager would frame it, and a compositor then shows the frame's ground in its clear margin.
    setWindowFlag(Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    contentLayout()->insertWidget(0, m_icon);
    contentLayout()->addWidget(m_operationButton);
    contentLayout()->addWidget(m_closeButton);

    m_operationButton->applyThemeClass("KLiteButton_Link");
    m_operationButton->setCursor(Qt::PointingHandCursor);
    m_operationButton->hide();
    m_closeButton->setIcon(KDrawHelper::loadIcon("close"));
    m_closeButton->setAccessibleName(tr("Close"));
    m_closeButton->hide();
    m_stayTimer->setSingleShot(true);

    connect(m_operationButton, &KLiteButton::clicked, this, &KLiteToastWidget::operationButtonClicked);
    connect(m_closeButton, &KLiteButton::clicked, this, &QWidget::close);
    connect(m_stayTimer, &QTimer::timeout, this, &KLiteToastWidget::onStayed);
    connect(m_fade, &QVariantAnimation::finished, this, &KLiteToastWidget::onFaded);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &opacity) { setWindowOpacity(opacity.toReal()); });
}

void KLiteToastWidget::setMessageType(MessageType type)
{
    static constexpr const char *kIcons[] = {"", "status-info", "status-error", "status-warning", "status-success", ""};
    m_icon->setIcon(KDrawHelper::loadIcon(kIcons[static_cast<int>(type)]));
    m_icon->setLoading(type == MessageType::Waiting);
}

void KLiteToastWidget::setDefaultIcon(const QIcon &icon)
{
    m_icon->setIcon(icon);
}

void KLiteToastWidget::setDefaultCloseBtnVisible(bool visible)
{
    m_closeButton->setVisible(visible);
}

void KLiteToastWidget::setOperationButtonType(OperationButtonType type)
{
    m_operationButton->setVisible(type == OperationButtonType::Link);
}

void KLiteToastWidget::setOperationButtonText(const QString &text)
{
    m_operationButton->setText(text);
}

void KLiteToastWidget::show(QWidget *anchor, Qt::Alignment alignment)
{
    hide();
    presetShowAnchor(anchor ? anchor : relatedWindowWidget(this), alignment);
    show();
}

void KLiteToastWidget::showEvent(QShowEvent *event)
{
    KLiteWidgetContainerWindow::showEvent(event);
    fade(0, 1, m_showUp);
}

void KLiteToastWidget::hideEvent(QHideEvent *event)
{
    m_fade->stop();
    m_stayTimer->stop();
    KLiteWidgetContainerWindow::hideEvent(event);
}

void KLiteToastWidget::fade(qreal from, qreal to, int msec)
{
    m_fade->setStartValue(from);
    m_fade->setEndValue(to);
    m_fade->setDuration(qMax(0, msec));
    m_fade->start();
}

void KLiteToastWidget::onFaded()
{
    const int stay = m_closeButton->isHidden() ? qMax(0, m_stay) : m_stayWithCloseButton;
    if (qFuzzyIsNull(m_fade->endValue().toReal()))
        close();
    else if (stay >= 0)
        m_stayTimer->start(stay);
}

void KLiteToastWidget::onStayed()
{
    if (m_hoverStay && underMouse())
        m_stayTimer->start(kHoverRecheckMsec);
    else
        fade(1, 0, m_showOff);
}
