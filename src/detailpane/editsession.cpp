#include "detailpane/editsession.h"

#include "core/mousehook.h"
#include "detailpane/basedetailpane.h"

namespace knubodlg {

void EditSession::setOpen(bool open)
{
    QWidget *panel = m_pane->parentWidget();
    if (std::exchange(m_open, open) == open || !panel)
        return;
    panel->setWindowModality(open ? Qt::ApplicationModal : Qt::NonModal);

    // An edit can outlast the showing, and a hidden panel has given its hook back.
    if (panel->isVisible()) {
        KNuboDlgMouseHook::unhook();
        KNuboDlgMouseHook::hook(panel, !open);
    }
}

} // namespace knubodlg
