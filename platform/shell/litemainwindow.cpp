#include "shell/litemainwindow.h"

#include "widgets/placement.h"

void KLiteMainWindow::showEvent(QShowEvent *event)
{
    m_firstShown = true;
    QMainWindow::showEvent(event);
    m_keptGeometry = geometry();
}

void KLiteMainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Once the window has its new place too, which a change of both can tell after the size.
    QMetaObject::invokeMethod(this, &KLiteMainWindow::keepDialogsOver, Qt::QueuedConnection);
}

void KLiteMainWindow::keepDialogsOver()
{
    placement::keepDialogsOn(this, m_keptGeometry);
    m_keptGeometry = geometry();
}
