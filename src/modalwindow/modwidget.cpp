/*
 * Implements the tiny frameless dialog that blocks its parent and emits modWidgetActive when it is
 * activated after a move or has come to rest. event() feeds followPosition, which remembers a
 * change of position until an activation or the timer clears it. After onExitWidget nothing is
 * followed any more.
 */
#include "modalwindow/modwidget.h"

#include "modalwindow/modallog.h"

#include <QKeyEvent>

namespace {

// How long the events must pause before a move counts as finished.
constexpr int kQuietMsec = 200;

} // namespace

KModWidget::KModWidget(QWidget *parent, bool windowModal, bool activateAfterMove)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_activateAfterMove(activateAfterMove)
{
    m_changingTimer.setSingleShot(true);
    connect(&m_changingTimer, &QTimer::timeout, this, &KModWidget::onChangingTimeout);

    if (windowModal)
        setWindowModality(Qt::WindowModal);
    // close() therefore also deletes the widget, so whoever keeps a pointer to it needs one that
    // notices.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("server widget");
    resize(1, 1);
    // Its single pixel lies just outside the origin of the screen coordinates.
    move(-1, -1);
    setProperty("NuboModalWidgetHost", true);
}

KModWidget::~KModWidget()
{
    writeModalLog("KModWidget::~KModWidget");
}

void KModWidget::onChangingTimeout()
{
    if (m_exiting || !m_positionChanging)
        return;
    activateWindow();
    m_positionChanging = false;
    emit modWidgetActive();
}

void KModWidget::onExitWidget()
{
    writeModalLog("KModWidget::onExitWidget");
    m_exiting = true;
}

void KModWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return QWidget::keyPressEvent(event);
    // Stopped so that the closing window is not activated again. The close leads to a Destroy
    // event, on which the server ends the exchange.
    m_changingTimer.stop();
    close();
}

bool KModWidget::event(QEvent *event)
{
    if (!m_exiting)
        followPosition(*event);
    return QWidget::event(event);
}

void KModWidget::followPosition(const QEvent &event)
{
    const bool changesPosition = event.type() == QEvent::Move || event.type() == QEvent::ZOrderChange;
    m_positionChanging |= changesPosition;
    if (!m_positionChanging)
        return;

    if (event.type() == QEvent::WindowActivate && isActiveWindow()) {
        m_positionChanging = false;
        emit modWidgetActive();
    } else if (m_activateAfterMove && (changesPosition || event.spontaneous())) {
        // Each further event from the window system restarts the pause: a move at 0 ms and a paint
        // at 150 ms put the time-out at 350 ms.
        m_changingTimer.stop();
        if (m_clientConnected)
            m_changingTimer.start(kQuietMsec);
    }
}
