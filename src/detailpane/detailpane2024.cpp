// What the rows of the 2024 pane show.

#include "detailpane/detailpane2024.h"

#include "controls/navigatepathwidget.h"
#include "controls/panelook.h"
#include "core/currentwindow.h"
#include "detailpane/limitguidepane.h"
#include "detailpane/panegroup.h"
#include "detailpane/renamewidget.h"
#include "shell/tab.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litestyle.h"
#include "widgets/litetooltip.h"

#include <QBoxLayout>
#include <QEvent>

namespace knubodlg {

namespace {

// The width is fixed and only the height follows the content, which is why texts wrap or are
// elided.
constexpr int kPaneWidth = 320;

// Unlike setEnabled(false) this leaves the look of the widget alone. The widget and its children
// then get neither clicks nor hover events, so eventFilter() shows no tip for them either.
void setClickable(QWidget *widget, bool clickable)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
}

struct AssociationTexts
{
    QString title;
    QString state;
};

// The title names the copy on the other side and the state says what ties the two together:
// RoamingCloud offers the local documents, RoamingLocal the cloud ones, both with "Cloud sync
// enabled". Any source not listed gives two empty texts. The function is no member, so it calls
// tr() through the class to stay in its translation context.
AssociationTexts associationTexts(FileSrcType fileSrc)
{
    const QString cloudTitle = KTabDetailPane2024::tr("View associated cloud disk documents");
    const QString roaming = KTabDetailPane2024::tr("Cloud sync enabled");
    switch (fileSrc) {
    case FileSrcType::RoamingCloud:
        return {KTabDetailPane2024::tr("View associated local documents"), roaming};
    case FileSrcType::RoamingLocal:
        return {cloudTitle, roaming};
    case FileSrcType::SyncFolder:
        return {cloudTitle, KTabDetailPane2024::tr("Sync Folder enabled")};
    case FileSrcType::DesktopSync:
        return {cloudTitle, KTabDetailPane2024::tr("Desktop sync enabled")};
    default:
        return {};
    }
}

} // namespace

KTabDetailPane2024::KTabDetailPane2024(QWidget *parent)
    : KBaseTabDetailPane(parent)
{
    applyThemeClass("TabDetailPane2024::DetailPane");
    KDrawHelper::regIconColorGroup(this, "KTabDetailPane2024");
    setFixedWidth(KLiteStyle::px(kPaneWidth));

    QBoxLayout *column = makeColumn(this, {8, 8, 8, 8}, Qt::AlignTop);
    column->addWidget(createDocumentCard());
    column->addWidget(createDiskGroups());
    column->addWidget(createWarningBlock());

    m_limitGuide = new LimitGuidePane(this, this);
    KLiteUi::setSpyName(m_limitGuide, "tab_detail_pane_widget_limit_guide");
    m_limitGuide->setNewStyle(true);
    m_limitGuide->initUi();
    column->addWidget(m_limitGuide);

    registerUpdaters();
    m_shareTooltipTimer.setSingleShot(true);
    connect(&m_shareTooltipTimer, &QTimer::timeout, this, &KTabDetailPane2024::onShareUnifiedTooltipTimeout);
    connectSkinChanged(this, &KTabDetailPane2024::updateLocationIcon);
    // Lets eventFilter() see the window move. Qt drops the filter by itself when the pane or the
    // window is destroyed.
    if (KZephMainWindow *window = currentMainWindow())
        window->installEventFilter(this);
}

KTabDetailPane2024::~KTabDetailPane2024()
{
    // The tooltip would outlive the timer that it stops when it goes.
    delete m_shareTooltip;
}

// Ties item keys to the functions that refresh the rows. An updater is not told which key set it
// off; it reads what it needs from the delegate. So two keys can share one, as the two paths do,
// and running it twice for one change does no harm. A new key has no effect on the rows until it
// is listed here.
void KTabDetailPane2024::registerUpdaters()
{
    const auto on = [this](const char *key, void (KTabDetailPane2024::*updater)()) {
        m_updaters.add(key, std::bind_front(updater, this));
    };
    on(itemkey::kFileSrc, &KTabDetailPane2024::updateFileSrc);
    on(itemkey::kLocalFilePath, &KTabDetailPane2024::updatePath);
    on(itemkey::kFilePath, &KTabDetailPane2024::updatePath);
    on(itemkey::kRecentDataTime, &KTabDetailPane2024::updateRecentSave);
    on(itemkey::kFileStateErrorString, &KTabDetailPane2024::updateError);
    on(itemkey::kIsDirty, &KTabDetailPane2024::updateDirty);
    on(itemkey::kIsAutoSaving, &KTabDetailPane2024::updateDirty);
    on(itemkey::kStarState, &KTabDetailPane2024::updateStar);
    on(itemkey::kIsLoading, &KTabDetailPane2024::updateCloudDisk);
}

// Has to run before another document is shown. Updaters such as updateError() return early on an
// empty value and leave their row as it is, so without the reset a document would inherit the
// warning of the one before.
void KTabDetailPane2024::resetContent()
{
    m_renameWidget->reset();
    // Not every kind of document has something to say about every row.
    for (QWidget *row : QWidgetList{m_locationRow, m_saveTimeRow, m_notSavedRow, m_diskGroups, m_warningBlock,
                                    m_limitGuide, m_retryButton}) {
        row->hide();
    }
    // The star counts as unknown, not as "not starred", until updateStar() has a value.
    showStar(std::nullopt);
    m_starShareRow->show();
    resetBackupRow();
    closeShareTooltip();
}

void KTabDetailPane2024::connectDelegate(TabStatusDelegate *newDelegate)
{
    if (!newDelegate)
        return;
    connect(newDelegate, &TabStatusDelegate::sigQueryBackupComplete, this, &KTabDetailPane2024::onQueryBackupComplete);
    connect(newDelegate, &TabStatusDelegate::sigDataReport, this, &KBaseTabDetailPane::dataReport);
    connect(newDelegate, &TabStatusDelegate::sigRenameError, m_renameWidget, &KTabPaneRenameWidget::onRenameError);
}

// Undoes each connection of connectDelegate(), so the two have to be changed together. Delegates
// are cached and outlive their turn in the pane: a connection left over would bring in signals
// about another tab. It asks delegate() for the old one, so it must run while that is still set.
void KTabDetailPane2024::disconnectDelegate()
{
    const TabStatusDelegate *old = delegate();
    if (!old)
        return;
    disconnect(old, &TabStatusDelegate::sigQueryBackupComplete, this, nullptr);
    disconnect(old, &TabStatusDelegate::sigDataReport, this, nullptr);
    disconnect(old, &TabStatusDelegate::sigRenameError, m_renameWidget, nullptr);
}

bool KTabDetailPane2024::isRenameBlocked()
{
    return isDocumentSyncing(*this);
}

bool KTabDetailPane2024::canRename()
{
    return isDocumentRenamable(*this);
}

void KTabDetailPane2024::tryFinishRename()
{
    m_renameWidget->tryFinishRename();
}

// Notices about the state of the file go to the rename widget, the rest to the delegate. Without a
// delegate both kinds are dropped.
void KTabDetailPane2024::officeSpaceNotify(const QMap<QString, QString> &notice)
{
    if (!delegate())
        return;
    if (isFileStateNotice(notice))
        m_renameWidget->officeSpaceNotify(notice);
    else
        delegate()->handleNotice(notice);
}

void KTabDetailPane2024::updateState(const QList<QString> &changedKeys)
{
    // The updaters use delegate() without a check of their own and rely on this one.
    if (!delegate())
        return;
    m_updaters.run(changedKeys);
    m_renameWidget->updateState(changedKeys);
    m_limitGuide->onCustomDataChanged(changedKeys);
}

// An empty path leaves the row as it is, whereas a location that is not to be shown hides it. When
// hidden, the remaining steps are skipped, so icon, path and move button keep their old values
// until the row is shown again.
void KTabDetailPane2024::updatePath()
{
    const LocationInfo location = delegate()->locationInfo();
    if (location.path.isEmpty())
        return;
    const bool shown = isElementShown(PaneElement::Location);
    m_locationRow->setVisible(shown);
    if (!shown)
        return;

    // Remembered because a change of skin also calls updateLocationIcon(), at a time when there
    // may be no delegate to ask.
    m_cloudLocation = location.isCloud;
    updateLocationIcon();
    m_pathWidget->setPath(shownLocation(location.path, staticMetaObject));
    setClickable(m_pathWidget, isElementEnabled(PaneElement::Location));
    m_moveToContainer->setVisible(isElementShown(PaneElement::MoveTo));
    setClickable(m_moveToContainer, isElementEnabled(PaneElement::MoveTo));
}

void KTabDetailPane2024::updateLocationIcon()
{
    m_locationIcon->setPixmap(KDrawHelper::loadPixmap(m_cloudLocation ? "cloud-sync" : "equipment-computer", 12, 12));
}

void KTabDetailPane2024::updateFileSrc()
{
    // The row serves two messages, this one and "Modify not saved" from updateDirty(); the later
    // call replaces the text.
    if (isElementShown(PaneElement::NotSavedRow))
        showNotSaved(tr("File not saved"));
    else
        m_notSavedRow->hide();
    updateCloudDisk();
}

void KTabDetailPane2024::updateRecentSave()
{
    if (isElementShown(PaneElement::RecentSaveTime))
        showSaveTime(recentSaveText(*this, staticMetaObject), PaneElement::RecentSaveTime);
}

// kIsDirty itself is not read here: isElementShown() decides whether the document counts as
// modified. While an automatic save runs, the line of the save time says so; otherwise the notice
// takes its place.
void KTabDetailPane2024::updateDirty()
{
    if (!isElementShown(PaneElement::ModifiedRow))
        return;
    if (delegate()->itemData().flag(itemkey::kIsAutoSaving))
        showSaveTime(tr("syncing"), PaneElement::ModifiedRow);
    else
        showNotSaved(tr("Modify not saved"));
}

// The element decides only whether the text can be clicked. Whether the row is visible depends on
// the text: an empty one hides it.
void KTabDetailPane2024::showSaveTime(const QString &text, PaneElement element)
{
    m_saveTimeLabel->setText(text);
    setClickable(m_saveTimeLabel, isElementEnabled(element));
    m_saveTimeRow->setVisible(!text.isEmpty());
}

void KTabDetailPane2024::showNotSaved(const QString &text)
{
    m_saveInfo->show();
    m_saveTimeRow->hide();
    m_notSavedLabel->setText(text);
    m_notSavedRow->show();
}

void KTabDetailPane2024::updateError()
{
    const QString text = itemValue(itemkey::kFileStateErrorString);
    if (text.isEmpty() || !isElementShown(PaneElement::WarningText))
        return;

    m_warningLabel->setText(text);
    m_warningLabel->setIcon(warningIcon(text));
    m_warningBlock->show();
    // A missing value converts to 0 and is then compared like any other kind. Only the two kinds
    // named below bring up the retry button.
    const auto kind = UploadFailHandleType(itemValue(itemkey::kUploadFailHandleType).toInt());
    if (kind == UploadFailHandleType::FileSizeCeiling || kind == UploadFailHandleType::FileInaccessible)
        m_retryButton->show();
}

// Three outcomes: an empty value means unknown and greys the button, "0" gives the empty star and
// "1" the filled one.
void KTabDetailPane2024::updateStar()
{
    const QString state = itemValue(itemkey::kStarState);
    showStar(state.isEmpty() ? std::nullopt : std::optional(state.toInt() != 0));
}

void KTabDetailPane2024::showStar(std::optional<bool> starred)
{
    // Where nobody can say, the button is greyed: neither a filled star nor the empty one, which says "not starred".
    m_starButton->setEnabled(starred.has_value());
    // False stands for "not starred" and for "unknown" alike; only the enabled state of the button
    // tells the two apart.
    m_starred = starred.value_or(false);
    m_starButton->setIcon(KDrawHelper::loadIcon(m_starred ? "panel_star_mark" : "panel_star_unmark", this));
}

// Settles which cards and buttons of the disk groups are visible, and then how each card is laid
// out. With neither card shown the whole group is hidden and the buttons are left as they were,
// since the next call that shows a card sets them anew.
void KTabDetailPane2024::updateCloudDisk()
{
    const bool local = isElementShown(PaneElement::LocalCard);
    const bool cloud = isElementShown(PaneElement::CloudCard);
    m_localCard->setVisible(local);
    m_cloudCard->setVisible(cloud);
    m_diskGroups->setVisible(local || cloud);
    if (!local && !cloud)
        return;

    const bool convert = isElementShown(PaneElement::ConvertToOnline);
    const bool editLocally = isElementShown(PaneElement::EditUsingLocal);
    const bool returnToCollaboration = isElementShown(PaneElement::ReturnToCollaboration);
    // Each card has a convert button of its own, and both are set whichever card is visible.
    m_localConvertButton->setVisible(convert);
    m_cloudConvertButton->setVisible(convert);
    m_localEditButton->setVisible(editLocally);
    m_returnButton->setVisible(returnToCollaboration);

    // The two share the first place of the cloud card.
    const bool associated = isElementShown(PaneElement::AssociatedDocuments);
    m_downloadButton->setVisible(!associated);
    m_associationButton->setVisible(associated);
    if (associated)
        updateAssociationTexts();

    // For a pdf both layouts get false, whatever buttons are shown. For a docx with only
    // EditUsingLocal shown, the local card gets false, because it looks at convert alone, and the
    // cloud card gets true.
    const bool pdf = delegate()->suffix() == "pdf";
    if (local)
        layOutLocalCard(!pdf && convert);
    if (cloud)
        layOutCloudCard(!pdf && (convert || editLocally || returnToCollaboration));
}

void KTabDetailPane2024::updateAssociationTexts()
{
    const AssociationTexts texts = associationTexts(delegate()->fileSrc());
    m_associationLabel->setText(texts.title);
    m_associationSubLabel->setText(texts.state);
    layOutAssociation();
}

// One tip, made on first use, serves both anchors, so anchor and text are set again each time. Any
// anchor but the path gets "Move to"; a further anchor would need a text of its own here.
void KTabDetailPane2024::showHoverTip(QWidget *anchor)
{
    if (!m_hoverTip) {
        m_hoverTip = makeNamed<KLiteToolTip>("tyx_tab_detail_pane_tooltip_popup", this);
        m_hoverTip->setAnchorSpacing(KLiteStyle::px(3));
        m_hoverTip->setArrowVisible(true);
        m_hoverTip->setArrowSize(KLiteStyle::dpiScaledSize(12, 5));
        m_hoverTip->setPopupDirection(KLiteToolTip::Direction::Below);
        m_hoverTip->setActivatePolicy(KLiteToolTip::ActivatePolicy::KeepFocus);
    }

    const QString text = anchor == m_pathWidget ? m_pathWidget->plainPathToolTip() : tr("Move to");
    if (text.isEmpty())
        return;
    m_hoverTip->setImmutableRelatedWindow(anchor);
    m_hoverTip->setDefaultText(text);
    m_hoverTip->invalidateHiddenTimeDetection();
    m_hoverTip->popup(anchor, true);
}

// Only watches: the result comes from the base class, so nothing is swallowed here. The tip may
// not exist yet when the mouse leaves, hence the check. A move closes the pane only if it comes
// from the main window that holds the delegate's tab.
bool KTabDetailPane2024::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pathWidget || watched == m_moveToButton) {
        if (event->type() == QEvent::Enter)
            showHoverTip(static_cast<QWidget *>(watched));
        else if (event->type() == QEvent::Leave && m_hoverTip)
            m_hoverTip->hide();
    } else if (event->type() == QEvent::Move && isVisible() && delegate()
               && watched == KZephApplication::findRelativeZephMainWindow(delegate()->tab())) {
        hidePane();
    }
    return KBaseTabDetailPane::eventFilter(watched, event);
}

// Asks for a refit at each paint until both rows have the size of their hints. A limit that keeps
// one of them from reaching its hint would make every paint ask again.
void KTabDetailPane2024::paintEvent(QPaintEvent *event)
{
    // These two rows wrap, so their heights are known only once they have been laid out.
    if (m_renameWidget->size() != m_renameWidget->sizeHint() || m_locationRow->size() != m_locationRow->sizeHint())
        emit sigNotifyAction(NotifyActionType::Refit);
    KBaseTabDetailPane::paintEvent(event);
}

void KTabDetailPane2024::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, because the comment is elided to the width that results.
    KBaseTabDetailPane::resizeEvent(event);
    elideVersionComment();
}

void KTabDetailPane2024::showEvent(QShowEvent *event)
{
    // The rename asked for in the menu begins later, in onMenuRenameTimeout(), so closeEdit()
    // below meets only an edit left over from an earlier showing.
    scheduleMenuRename();
    if (m_renameWidget->isEditing())
        m_renameWidget->closeEdit();
    offerShareTooltip();
    KBaseTabDetailPane::showEvent(event);
}

void KTabDetailPane2024::hideEvent(QHideEvent *event)
{
    closeShareTooltip();
    KBaseTabDetailPane::hideEvent(event);
}

// A request that no longer applies is dropped, not put off until the pane is shown again.
void KTabDetailPane2024::onMenuRenameTimeout()
{
    // Meanwhile the panel may have gone, or moved on to another tab.
    if (isVisible() && isRenameMode())
        m_renameWidget->enterRenameMode();
}

} // namespace knubodlg
