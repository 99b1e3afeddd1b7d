/*
 * Fills the rows of a detail pane from its delegate and turns clicks in them into calls on that
 * delegate. A change arrives as a list of item keys; the updaters registered for those keys redraw
 * their rows, after which the title row and the limit guide see the same list. The rows for the
 * location, last save and warning are shown by their updaters but hidden again by resetContent(),
 * so it has to run between documents. Many click handlers hide the pane and post a report before
 * the delegate acts.
 */
#include "detailpane/classicpane.h"

#include "controls/helper.h"
#include "controls/labeltagswidget.h"
#include "controls/navigatepathwidget.h"
#include "core/currentuser.h"
#include "core/featureswitches.h"
#include "detailpane/limitguidepane.h"
#include "detailpane/titlerow.h"
#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/subpage.h"
#include "widgets/litecontentlabel.h"

#include <QTimer>

namespace knubodlg {

namespace {

// Shared by saving, uploading a local file and uploading a new one, so the event name does not
// tell them apart.
constexpr char kUploadEvent[] = "filetagattribute_upload_click";
constexpr char kShareEvent[] = "filetagattribute_share_click";

} // namespace

KTabDetailPane::KTabDetailPane(QWidget *parent)
    : KBaseTabDetailPane(parent)
{
    buildRows();
    m_updaters.add(itemkey::kFileStateErrorString, [this] { updateWarning(); });
    m_updaters.add(itemkey::kRecentDataTime, [this] { updateRecentSave(); });
    m_updaters.add(itemkey::kFileSrc, [this] { updateActionRows(); });
    m_updaters.add(itemkey::kFilePath, [this] { updateLocation(); });
    m_updaters.add(itemkey::kLocalFilePath, [this] { updateLocation(); });
}

// Binding

void KTabDetailPane::resetContent()
{
    m_titleRow->reset();
    // The updaters skip empty values instead of clearing their rows, so an old path, time or
    // warning would stay visible if it were not hidden here.
    for (QWidget *row : std::initializer_list<QWidget *>{
             m_notSavedRow, m_labelTags, m_locationRow, m_computerIcon, m_cloudIcon, m_cloudDocumentRow, m_moveControl,
             m_recentSaveRow, m_associateRow, m_warningRow, m_limitGuide, m_shareRow}) {
        if (row)
            row->hide();
    }
    m_path->setPath({});
}

void KTabDetailPane::disconnectDelegate()
{
    // Drops just the delegate's links to the title row; setDelegate() has already undone those to
    // the pane.
    if (delegate())
        delegate()->disconnect(m_titleRow);
}

void KTabDetailPane::connectDelegate(TabStatusDelegate *newDelegate)
{
    if (!newDelegate)
        return;
    connect(newDelegate, &TabStatusDelegate::sigRenameError, m_titleRow, &TabStatusRenamePane::onRenameError);
    connect(newDelegate, &TabStatusDelegate::sigRenameState, m_titleRow, &TabStatusRenamePane::onRenameState);
}

void KTabDetailPane::showEvent(QShowEvent *event)
{
    // This only schedules the edit, so cancelling a leftover edit below does not close the one
    // that rename mode is about to open.
    scheduleMenuRename();
    if (m_titleRow->isEditing())
        m_titleRow->onRenameCancelClicked();
    for (KLiteClickableLabel *label : {m_uploadNewLabel, m_uploadLabel}) {
        if (label)
            label->setText(uploadText());
    }
    KBaseTabDetailPane::showEvent(event);
}

bool KTabDetailPane::canHideOnLeave()
{
    return !m_titleRow->isEditing();
}

void KTabDetailPane::tryFinishRename()
{
    m_titleRow->tryFinishRename();
}

void KTabDetailPane::officeSpaceNotify(const QMap<QString, QString> &notice)
{
    // File state notices go to the title row even without a delegate; other notices are dropped
    // when there is none.
    if (isFileStateNotice(notice))
        m_titleRow->officeSpaceNotify(notice);
    else if (delegate())
        delegate()->handleNotice(notice);
}

// The rows. Those of the location, the last save and the warning stay, once shown, until the next document.

void KTabDetailPane::updateState(const QList<QString> &changedKeys)
{
    // The row updaters and isPreview() use delegate() unchecked and rely on this test.
    if (!delegate())
        return;
    m_updaters.run(changedKeys);
    m_titleRow->updateState(changedKeys);
    m_limitGuide->onCustomDataChanged(changedKeys);
}

bool KTabDetailPane::isPreview() const
{
    const KZephSubPage *subPage = delegate()->subPage();
    const KZephApplication *application = KZephApplication::instance();
    return subPage && application && application->isOpenPreview(subPage->widgetType());
}

void KTabDetailPane::updateLocation()
{
    const LocationInfo location = delegate()->locationInfo();
    // Returning here also skips the move control, so that is first shown only along with a
    // location.
    if (location.path.isEmpty() || !isElementShown(PaneElement::Location))
        return;
    m_locationRow->show();
    m_cloudIcon->setVisible(location.isCloud);
    m_computerIcon->setVisible(!location.isCloud);
    m_path->setPath(shownLocation(location.path, staticMetaObject));
    // A path that cannot be opened stays readable: the attribute lets clicks pass through instead
    // of greying the row out.
    m_path->setAttribute(Qt::WA_TransparentForMouseEvents, !isElementEnabled(PaneElement::Location));

    m_moveControl->setVisible(isElementShown(PaneElement::MoveTo));
    m_moveControl->setAttribute(Qt::WA_TransparentForMouseEvents, !isElementEnabled(PaneElement::MoveTo));
    // Clears Qt's hover mark, which could otherwise remain from an earlier showing and paint the
    // button as hovered.
    if (m_moveButton)
        m_moveButton->setAttribute(Qt::WA_UnderMouse, false);
}

void KTabDetailPane::updateActionRows()
{
    const std::pair<QWidget *, PaneElement> rows[] = {{m_notSavedRow, PaneElement::NotSavedRow},
                                                      {m_associateRow, PaneElement::AssociateRow},
                                                      {m_cloudDocumentRow, PaneElement::CloudDocumentRow},
                                                      {m_shareRow, PaneElement::ShareRow}};
    // The delegate decides whether a row is seen, the preview whether it works: in a preview an
    // allowed row is visible but disabled.
    const bool preview = isPreview();
    for (const auto &[row, element] : rows) {
        if (row) {
            row->setVisible(isElementShown(element));
            row->setEnabled(!preview);
        }
    }

    const bool guided = KNuboDlgHelper::isTabPanelWithUploadGuide() && !KNuboDlgHelper::hasCompanyId();
    m_uploadNewLabel->setVisible(guided);
    if (m_shareLabel)
        m_shareLabel->setVisible(guided);
}

void KTabDetailPane::updateRecentSave()
{
    const QString text = recentSaveText(*this, staticMetaObject);
    if (text.isEmpty() || !isElementShown(PaneElement::RecentSaveTime))
        return;
    m_timeLabel->setText(text);
    m_timeLabel->setAttribute(Qt::WA_TransparentForMouseEvents, !isElementEnabled(PaneElement::RecentSaveTime));
    m_recentSaveRow->show();
    m_recentSaveRow->setEnabled(!isPreview());
}

void KTabDetailPane::updateWarning()
{
    const QString text = itemValue(itemkey::kFileStateErrorString);
    if (text.isEmpty() || !isElementShown(PaneElement::WarningText))
        return;
    m_warningRow->show();
    m_warningLabel->setText(text);
    m_warningLabel->setIcon(warningIcon(text));
}

// The actions. Each reports before it acts where it can: what it starts may run a dialog, and outlive the pane.

void KTabDetailPane::onAddLabelTagClicked()
{
    if (!delegate())
        return;
    hidePane();
    delegate()->openLabelTagsDialog();
}

void KTabDetailPane::onAssociatePathClicked()
{
    if (!delegate())
        return;
    hidePane();
    delegate()->openCloudLocation();
}

void KTabDetailPane::onHistoryClicked()
{
    if (!delegate() || zullite::isSupported(zullite::CollaborationService))
        return;
    activateTab();
    hidePane();
    dataReport("filetagattribute_history_click", {{"name", "viewall"}, {"usertype", helper::getUserType()}});
    delegate()->showHistory();
}

void KTabDetailPane::onMovePathClicked()
{
    if (!delegate())
        return;
    hidePane();
    dataReport("filetagattribute_move");
    delegate()->moveToFolder();
}

void KTabDetailPane::onOpenLocationPath()
{
    if (!delegate())
        return;
    if (helper::isOpenFolderByExplorer())
        activateTab();
    hidePane();
    bool isLocal = false;
    // The kind of location is known only after the call, so this report has to come last. The call
    // may destroy the pane, and the weak pointer tells whether dataReport() can still be used.
    const QPointer<QWidget> alive(this);
    delegate()->openLocationPath(&isLocal);
    if (alive)
        dataReport("filetagattribute_location_click", {{"location_type", isLocal ? "local" : "cloud"}});
}

void KTabDetailPane::onSaveClicked()
{
    if (!delegate())
        return;
    activateTab();
    hidePane();
    dataReport(kUploadEvent);
    delegate()->save();
}

void KTabDetailPane::onUpCloudClicked()
{
    hidePane();
    if (!delegate())
        return;
    dataReport(kUploadEvent);
    delegate()->uploadLocalFile();
}

void KTabDetailPane::onUploadToCloud()
{
    hidePane();
    if (!delegate())
        return;
    dataReport(kUploadEvent);
    delegate()->uploadNewFile();
}

void KTabDetailPane::onShareLocalFile()
{
    dataReport(kShareEvent);
    if (!delegate())
        return;
    activateTab();
    hidePane();
    delegate()->shareLocalFile();
}

void KTabDetailPane::onShareFileClicked()
{
    if (!delegate())
        return;
    activateTab();
    hidePane();
    // This event has no entry in commonFieldsOf(), so it gets status and file_src by default, and
    // the check value and file id must be passed explicitly.
    dataReport(kShareEvent,
               {{"integritycheckvalue", itemValue(itemkey::kFileIcv)}, {"fileid", itemValue(itemkey::kFileId)}});
    delegate()->shareLink({});
}

void KTabDetailPane::onStarClicked(bool star)
{
    // Reported before setStar() answers, so attempts that it turns down are reported too. After a
    // successful change, adding a star hides the pane while removing one leaves it open.
    dataReport(star ? "filetagattribute_addstar_click" : "filetagattribute_cancelstar_click");
    if (!delegate() || !delegate()->setStar(star))
        return;
    activateTab();
    if (star)
        hidePane();
}

// The chosen action is not looked at: whichever it is, the same folder move starts, with no report
// and without hiding the pane here.
void KTabDetailPane::onMenuClicked(QAction *)
{
    if (delegate())
        delegate()->moveToFolder();
}

void KTabDetailPane::onMenuRenameTimeout()
{
    // Asked again because rename mode may have ended during the delay.
    if (isRenameMode())
        m_titleRow->clickTitle();
}

} // namespace knubodlg
