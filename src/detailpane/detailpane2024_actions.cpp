// The buttons of the 2024 pane: each makes room in the host's window, reports, and leaves the rest to the delegate.

#include "detailpane/detailpane2024.h"

#include "controls/helper.h"
#include "controls/navigatepathwidget.h"
#include "core/currentwindow.h"
#include "runtime/zullite.h"
#include "shell/tab.h"
#include "shell/tabbar.h"
#include "shell/tyxsubpage.h"

#include <QApplication>

namespace knubodlg {

namespace {

/// A button that is hidden under the pointer never hears that the pointer has left it.
void clearHover(QWidget *widget)
{
    // Qt paints the hover look from this attribute and normally clears it on a leave event.
    // Without this, the button would still look hovered when the pane is shown again.
    widget->setAttribute(Qt::WA_UnderMouse, false);
}

// Paints at once instead of queueing an update, so the button's current look reaches the screen
// before the slower work that follows in the slot. A null sender fails the cast and nothing is
// painted.
void repaintButton(QObject *sender)
{
    if (auto *button = qobject_cast<QWidget *>(sender))
        button->repaint();
}

} // namespace

// If there is no window or no tab bar, `current` is null, so a delegate that has a tab still gets
// it activated. Without a delegate nothing happens.
void KTabDetailPane2024::activateTabIfNotCurrent()
{
    const KZephMainWindow *window = currentMainWindow();
    const KZephTab *current = window && window->tabBar() ? window->tabBar()->currentTab() : nullptr;
    if (delegate() && delegate()->tab() != current)
        activateTab();
}

void KTabDetailPane2024::reportOtherOperation(const QString &action)
{
    dataReport("filetagattribute_otheroperation", {{"action", action}, {"usertype", helper::getUserType()}});
}

// The report and the hiding happen even without a delegate; only the save itself depends on one.
void KTabDetailPane2024::onSaveClicked()
{
    dataReport("filetagattribute_save_click");
    activateTabIfNotCurrent();
    hidePane();
    if (delegate())
        delegate()->save();
}

void KTabDetailPane2024::onShareClicked()
{
    if (!delegate() || !KZephApplication::instance())
        return;
    dataReport("filetagattribute_share_click", {{"integritycheckvalue", itemValue(itemkey::kFileIcv)},
                                                {"fileid", itemValue(itemkey::kFileId)},
                                                {"name", m_shareButton->text()}});
    // Hover is cleared before the pane is hidden, since no leave event can be counted on after
    // that. The main window is made active before the delegate starts sharing.
    activateTabIfNotCurrent();
    clearHover(m_shareButton);
    hidePane();
    QApplication::setActiveWindow(currentMainWindow());
    delegate()->shareLink("filetagattribute_share");
}

void KTabDetailPane2024::onStarClicked()
{
    if (!delegate() || delegate()->checkOwnerAccount())
        return;
    // The checks above come first, so a refused click leaves m_starred as it was. The local copy
    // keeps the wanted state for the report and the delegate, even if m_starred is updated while
    // the tab is activated or the pane is hidden.
    const bool star = m_starred = !m_starred;
    dataReport(star ? "filetagattribute_addstar_click" : "filetagattribute_cancelstar_click");
    activateTabIfNotCurrent();
    clearHover(m_starButton);
    hidePane();
    delegate()->setStar(star);
}

void KTabDetailPane2024::onOpenLocationPath()
{
    if (!delegate())
        return;
    if (helper::isOpenFolderByExplorer())
        activateTabIfNotCurrent();
    hidePane();
    // The path widget keeps a hover state of its own, so clearHover would not be enough here.
    m_pathWidget->setHovered(false);

    // Opening a location can run code that destroys the pane. The report is a member call, so it
    // is made only if the guarded pointer is still set. It has to come last because isLocal is
    // filled in by the delegate's call.
    const QPointer self(this);
    bool isLocal = false;
    delegate()->openLocationPath(&isLocal);
    if (self)
        dataReport("filetagattribute_location_click", {{"location_type", isLocal ? "local" : "cloud"}});
}

void KTabDetailPane2024::onHistoryClicked()
{
    // The click does nothing, not even a report, where the collaboration service is supported.
    if (!delegate() || zullite::isSupported(zullite::CollaborationService))
        return;
    dataReport("filetagattribute_history_click", {{"name", "viewall"}, {"usertype", helper::getUserType()}});
    activateTabIfNotCurrent();
    hidePane();
    delegate()->showHistory();
}

void KTabDetailPane2024::onMoveToClicked()
{
    dataReport("filetagattribute_move");
    hidePane();
    if (delegate())
        delegate()->moveToFolder();
}

void KTabDetailPane2024::onDownloadClicked()
{
    if (!delegate() || delegate()->checkOwnerAccount())
        return;
    reportOtherOperation("click_download_file");
    clearHover(m_downloadButton);
    hidePane();
    activateTabIfNotCurrent();
    delegate()->download();
}

void KTabDetailPane2024::onConvertToWebClicked()
{
    if (!delegate() || !KZephApplication::instance())
        return;
    repaintButton(sender());
    dataReport("filetagattribute_convertonlinefile", {{"action", "click_filetagattribute_convertonlinefile"}});
    activateTabIfNotCurrent();
    // One slot serves the convert buttons of both cards, and it clears both rather than finding
    // out which was clicked.
    clearHover(m_localConvertButton);
    clearHover(m_cloudConvertButton);
    hidePane();
    QApplication::setActiveWindow(currentMainWindow());
    delegate()->convertToOnlineDocument();
}

void KTabDetailPane2024::onEditWithLocalClicked()
{
    if (!delegate())
        return;
    clearHover(m_localEditButton);
    hidePane();
    activateTabIfNotCurrent();
    // Without a sub page neither the report nor the command is sent.
    if (KZephSubPage *page = delegate()->subPage()) {
        reportOtherOperation("click_local_edit");
        page->execCommand("TP_OpenTYX");
    }
}

void KTabDetailPane2024::onReturnToCollaborationClicked()
{
    if (!delegate())
        return;
    repaintButton(sender());
    activateTabIfNotCurrent();
    hidePane();

    const QPointer self(this);
    // A page of another type fails the cast and gets no call, but the click is still reported as
    // long as the pane lives.
    if (auto *page = qobject_cast<KZephTyxSubPage *>(delegate()->subPage()))
        page->knubodlgCall("backToCollaboration", {{"filePath", itemValue(itemkey::kFilePath)}, {"source", "tabpane"}});
    if (self)
        reportOtherOperation("click_return_to_cooperative");
}

void KTabDetailPane2024::onAssociateClicked()
{
    if (!delegate())
        return;
    hidePane();

    const QPointer self(this);
    // Read before the call, which may change the source or destroy the pane. For a RoamingCloud
    // document the report is click_view_localfile, for others click_view_drivefile.
    const bool inCloud = delegate()->fileSrc() == FileSrcType::RoamingCloud;
    delegate()->openRelatedLocalFile();
    if (self)
        reportOtherOperation(inCloud ? "click_view_localfile" : "click_view_drivefile");
}

void KTabDetailPane2024::onRetryUploadClicked()
{
    if (!delegate())
        return;
    activateTabIfNotCurrent();
    clearHover(m_retryButton);
    hidePane();
    delegate()->retryCloudSync();
}

} // namespace knubodlg
