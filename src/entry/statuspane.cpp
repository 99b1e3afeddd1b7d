// The host drives the pane under its tabs through these exports. One pane serves the whole application.

#include "config/dvxmgr.h"
#include "config/log.h"
#include "controls/helper.h"
#include "core/currentwindow.h"
#include "core/featureswitches.h"
#include "core/requests.h"
#include "detailpane/statuspanel.h"
#include "entry/export.h"
#include "os/windows.h"
#include "runtime/switches.h"
#include "shell/mainwindow.h"
#include "shell/tab.h"
#include "tabpane/doctabstatuspane.h"
#include "widgets/litestyle.h"

using knubodlg::IZephTabStatusPane;

namespace {

void moveToCurrentWindow(QWidget *pane)
{
    KZephMainWindow *window = currentMainWindow();
    if (!pane || !window || pane->parentWidget() == window)
        return;
    // A pane that refuses to hide is in the middle of a rename; moved now, its native window would stay on the screen.
    pane->hide();
    if (pane->isVisible())
        return;
    // Passing the flags keeps the pane a window of its own; setParent() without them would turn it
    // into a child widget inside the main window.
    pane->setParent(window, pane->windowFlags());
    pane->setWindowFlags(knubodlg::KZephDocTabStatusPane::kWindowFlags);
    os::leaveTopMostBand(pane);
}

/// Asks the pane in use; false or null when there is none.
template <class Question>
auto askPane(Question question, const std::source_location &where = std::source_location::current())
{
    // Both branches need one type, so the fallback is a value-initialised result of the question:
    // false for bool, null for a pointer. The location is a default argument, evaluated where
    // askPane() is called, so it names the export and not this helper.
    const auto ask = [&](KNuboDlg &dlg) {
        IZephTabStatusPane *pane = dlg.statusPane();
        return pane ? question(*pane) : std::invoke_result_t<Question, IZephTabStatusPane &>();
    };
    return withSingleton(ask, where);
}

} // namespace

// "TabPanel2024" decides who is asked: KNubodlgDvxMgr when it is supported, the helper's switch
// otherwise. The answer is not cached, and it selects which of the two pane members statusPane()
// looks at.
bool KNuboDlg::useStatusPanel2024()
{
    return nxl::kcmc::support("TabPanel2024") ? KNubodlgDvxMgr::instance()->isNewDetailPaneEnabled()
                                              : KNuboDlgHelper::isTabPanel2024Enabled();
}

IZephTabStatusPane *KNuboDlg::statusPane() const
{
    // Null also while a pane is being destroyed.
    return dynamic_cast<IZephTabStatusPane *>((useStatusPanel2024() ? m_panel2024 : m_classicPane).data());
}

void KNuboDlg::ensureStatusPane()
{
    KZephMainWindow *window = currentMainWindow();
    // An existing pane is kept even if it belongs to another main window; moveToCurrentWindow()
    // brings it over later. Without a main window no pane is made, so callers still have to check
    // statusPane() afterwards.
    if (statusPane() || !window)
        return;
    if (!useStatusPanel2024()) {
        m_classicPane = new knubodlg::KZephDocTabStatusPane(window);
        return;
    }
    auto *panel = new knubodlg::MainTabStatusPanel(window);
    // Asked separately, because useStatusPanel2024() can be true through KNubodlgDvxMgr while this
    // switch is off. The margins are left alone then.
    if (KNuboDlgHelper::isTabPanel2024Enabled())
        panel->setLayoutMargins(KLiteStyle::dpiScaledMargins(1, 1, 1, 1));
    m_panel2024 = panel;
}

// Creates the pane on demand, but only to show it: a request to hide when there is no pane does
// nothing.
void KNuboDlg::setStatusPaneVisible(bool visible, bool delayed, const QString &mode, int widgetType, KZephTab *tab,
                                    bool autoShow)
{
    if (visible)
        ensureStatusPane();
    IZephTabStatusPane *pane = statusPane();
    if (!pane)
        return;
    if (!visible) {
        pane->hidePane();
        return;
    }

    // Moving hides the pane, so it comes before the settings and the show call. A pane that
    // refuses to move still gets the new mode, type and tab where it is.
    moveToCurrentWindow(pane->widget());
    pane->setShowMode(mode);
    pane->setWidgetType(widgetType);
    pane->setAutoShow(autoShow);
    if (delayed)
        pane->showPane(tab);
    else
        pane->showPaneNow(tab);
}

// Two notice types are handled here and need no pane; any other goes to the pane. For those, true
// says that there was a pane to receive the notice, not that it acted on it. A notice without a
// "type" takes this last way too.
bool KNuboDlg::officeSpaceNotify(const StringMap &notice)
{
    const QString type = notice["type"];
    if (type == "readOnlyCheck")
        return readOnlyCheck(notice);
    if (type == "jumpToCurFileLocation")
        return jumpToCurFileLocation(notice);

    IZephTabStatusPane *pane = statusPane();
    if (pane)
        pane->officeSpaceNotify(notice);
    return pane != nullptr;
}

bool KNuboDlg::jumpToCurFileLocation(const StringMap &notice)
{
    // Only the file id is required; a missing group id is sent as an empty string.
    if (notice["fileId"].isEmpty())
        return false;
    tyx::nubo::GetCloudFileInfoArg argument;
    argument.groudId = notice["groupId"].toStdString();
    argument.fileId = notice["fileId"].toStdString();
    // The answer arrives in onJumpToFileLocation(), named here by a string that has to follow any
    // renaming of the method. The true below means only that the question was sent.
    request::send("getCloudFileInfo", argument, this, "onJumpToFileLocation");
    return true;
}

void KNuboDlg::onJumpToFileLocation(bool ok, const QString &, const GetCloudFileInfoResult &result)
{
    const tyx::nubo::CloudFileRecord &file = result.fileInfo;
    // The command needs both the readable path and the path of ids. If the request failed or
    // either is empty, the start page stays where it is.
    if (reply::succeeded(ok, result) && !file.path.empty() && !file.idPath.empty()) {
        const QString command = formatText("loadCloudFiles&%1&%2&%3", file.path, file.idPath, file.id);
        knubodlg::helper::navigateStartPage(nullptr, command, true);
    }
}

KNUBO_EXPORT KZephTab *componentLabelPanel_getTab()
{
    return askPane([](IZephTabStatusPane &pane) { return pane.getTab().data(); });
}

KNUBO_EXPORT bool componentLabelPanel_isVisible()
{
    // The pane object can exist without a widget, which counts as not visible.
    return askPane([](IZephTabStatusPane &pane) { return pane.widget() && pane.widget()->isVisible(); });
}

KNUBO_EXPORT bool componentLabelPanel_supportRename()
{
    // Renaming is refused during an upload, and also when there is no pane.
    return askPane([](IZephTabStatusPane &pane) { return !pane.isUploading(); });
}

KNUBO_EXPORT bool componentLabelPanel_officeSpaceNotify(const KNuboDlg::StringMap &notice)
{
    return withSingleton([&](KNuboDlg &dlg) { return dlg.officeSpaceNotify(notice); });
}

KNUBO_EXPORT void componentLabelPanel_setVisible(bool visible, bool delayed, const QString &mode, int widgetType,
                                                 KZephTab *tab, bool autoShow)
{
    withSingleton([&](KNuboDlg &dlg) { dlg.setStatusPaneVisible(visible, delayed, mode, widgetType, tab, autoShow); });
}
