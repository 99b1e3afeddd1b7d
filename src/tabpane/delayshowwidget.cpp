#include "tabpane/delayshowwidget.h"

#include <QApplication>
#include <QLayout>

namespace knubodlg {

namespace {

constexpr int kShowDelayMs = 1000;
constexpr int kHideDelayMs = 100;

} // namespace

KDelayShowWidget::KDelayShowWidget(QWidget *parent)
    : QWidget(parent)
{
    m_showTimer.setSingleShot(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &KDelayShowWidget::onDelayShow);
    connect(&m_hideTimer, &QTimer::timeout, this, &KDelayShowWidget::onDelayHide);
}

void KDelayShowWidget::delayShow()
{
    m_hideTimer.stop();
    m_showTimer.start(kShowDelayMs);
}

void KDelayShowWidget::delayHide()
{
    m_showTimer.stop();
    if (isVisible())
        m_hideTimer.start(kHideDelayMs);
}

void KDelayShowWidget::showNow()
{
    m_showTimer.stop();
    m_hideTimer.stop();
    doShow();
}

void KDelayShowWidget::doShow()
{
    qApp->installEventFilter(this);
    if (initData())
        popUp();
}

void KDelayShowWidget::popUp()
{
    adjustPosition();
    fitToContent();
    show();
}

// adjustSize() would squeeze the pop-up into two thirds of the screen, which a short screen does not have.
void KDelayShowWidget::fitToContent()
{
    if (layout())
        layout()->activate();
    const QSize hint = sizeHint().expandedTo(minimumSize()).boundedTo(maximumSize());
    resize(hint.width(), hasHeightForWidth() ? qMax(hint.height(), heightForWidth(hint.width())) : hint.height());
}

void KDelayShowWidget::doHide()
{
    if (!isCursorInside())
        hide();
}

// A pop-up that stays on top would cover the dialog, and the pointer can no longer leave it.
bool KDelayShowWidget::event(QEvent *event)
{
    if (event->type() == QEvent::WindowBlocked) {
        m_showTimer.stop();
        m_hideTimer.stop();
        hide();
    }
    return QWidget::event(event);
}

bool KDelayShowWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool focusLeft = event->type() == QEvent::ApplicationDeactivate || event->type() == QEvent::ActivationChange;
    if (watched != qApp || !focusLeft)
        return QWidget::eventFilter(watched, event);

    qApp->removeEventFilter(this);
    hide();
    return true;
}

void KDelayShowWidget::onDelayShow()
{
    doShow();
}

void KDelayShowWidget::onDelayHide()
{
    doHide();
}

} // namespace knubodlg
