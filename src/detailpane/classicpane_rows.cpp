// The widgets of the classic detail pane, from top to bottom.

#include "detailpane/classicpane.h"

#include "controls/buttons.h"
#include "controls/labeltagswidget.h"
#include "controls/navigatepathwidget.h"
#include "controls/panelook.h"
#include "core/currentuser.h"
#include "core/featureswitches.h"
#include "detailpane/limitguidepane.h"
#include "detailpane/titlerow.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>

using KLiteUi::setSpyName;

namespace knubodlg {

namespace {

// Each of the two names is given to two widgets: the share action of the cloud document row and
// that of the share row, and the upload actions of the not-saved row and the cloud document row. A
// search by name can therefore meet more than one widget in the same pane.
constexpr char kShareSpyName[] = "tyx_tab_detail_pane_btn_share";
constexpr char kUploadSpyName[] = "tyx_tab_detail_pane_lbl_upload";

/// The edition with a collaboration service of its own has no cloud drive to move or upload to.
bool hasCloudDrive()
{
    return !zullite::isSupported(zullite::CollaborationService);
}

// Installs the layout through its constructor, so the widget must not have one yet. The top margin
// is scaled here: callers pass the plain number, as buildLocationRow() does with 10, not a value
// that has already gone through px().
template <typename Layout>
Layout *createLayout(QWidget *widget, int topMargin = 0)
{
    auto *layout = new Layout(widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, KLiteStyle::px(topMargin), 0, 0);
    return layout;
}

// Both distances are plain numbers that are scaled here. The line is made without a parent and
// gets one from the layout that takes it in.
void addSeparator(QVBoxLayout *layout, int above, int below)
{
    layout->addSpacing(KLiteStyle::px(above));
    layout->addWidget(new KSeparatorLine(Qt::Horizontal));
    layout->addSpacing(KLiteStyle::px(below));
}

/// The two share the width; one that is alone takes it all.
void addActionPair(QVBoxLayout *layout, QWidget *left, QWidget *right)
{
    // The inner layout starts without a parent; addLayout() hands it and its two widgets over to
    // the column. A hidden widget gets neither room nor the spacing beside it, which is how a
    // single visible action comes to fill the line.
    auto *line = new QHBoxLayout;
    line->setSpacing(KLiteStyle::px(12));
    line->addWidget(left, 1);
    line->addWidget(right, 1);
    layout->addLayout(line);
}

// The margins place the picture: of the 16 by 20 label, 2 on the left and 4 at the top are kept
// free, which leaves 14 by 16 for a picture of 12 by 12. The label starts hidden, and whoever
// fills the row has to show it.
KLiteLabel *createLocationIcon(const char *spyName, const char *icon)
{
    auto *label = new KLiteLabel;
    setSpyName(label, spyName);
    label->setFixedSize(KLiteStyle::dpiScaledSize(16, 20));
    label->setContentsMargins(KLiteStyle::dpiScaledMargins(2, 4, 0, 0));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->hide();

    // The lambda keeps the pointer to the icon name, not a copy of the text, so the name has to
    // live as long as the label; a string literal does. The direct call below draws the first
    // picture without waiting for a change of skin.
    const auto paint = [label, icon] { label->setPixmap(KDrawHelper::loadPixmap(icon, 12, 12)); };
    connectSkinChanged(label, paint);
    paint();
    return label;
}

} // namespace

// The order of the calls is the order on screen. Run it once for a pane: a second run would
// overwrite the pointers to the first rows and try to put a second layout on the same widget. Of
// the build functions, only those for the tags and the recent save hide their row; the other rows
// stay visible until something hides them.
void KTabDetailPane::buildRows()
{
    setSpyName(this, "tab_detail_pane_tetail_total");
    auto *layout = createLayout<QVBoxLayout>(this);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(13, 13, 13, 13));
    // Holds the rows together at the top; otherwise the spare height of a pane taller than its
    // rows would be spread among them.
    layout->setAlignment(Qt::AlignTop);

    m_titleRow = new TabStatusRenamePane(this, this);
    layout->addWidget(m_titleRow);
    layout->addWidget(buildLocationRow());
    layout->addWidget(buildLabelTags());
    layout->addWidget(buildRecentSaveRow());
    layout->addWidget(buildAssociateRow());
    layout->addWidget(buildNotSavedRow());
    // All three conditions must hold, and they are read only here: a switch that changes later
    // does not add the row to a pane already built. Without the row its members stay null and have
    // to be checked before use.
    if (hasCloudDrive() && nxl::kcmc::enable("CloudDocOnline") && nxl::kcmc::enable("CloudDocs"))
        layout->addWidget(buildCloudDocumentRow());
    layout->addWidget(buildWarningRow());

    m_limitGuide = new LimitGuidePane(this, this);
    m_limitGuide->initUi();
    layout->addWidget(m_limitGuide);
    // Does not depend on the cloud document row. A pane may hold both, and then both share actions
    // lead to onShareLocalFile().
    if (KNuboDlgHelper::isTabPanelWithUploadGuide())
        layout->addWidget(buildShareRow());
}

QWidget *KTabDetailPane::buildLocationRow()
{
    m_locationRow = new QWidget(this);
    setSpyName(m_locationRow, "tab_detail_pane_path_widget");
    m_locationRow->setMinimumHeight(KLiteStyle::px(30));
    // With a fixed vertical policy the row takes the height of its size hint, held between 30 and
    // 55. The upper limit is the 45 allowed to the path plus the top margin of 10 set below.
    m_locationRow->setMaximumHeight(KLiteStyle::px(55));
    m_locationRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_computerIcon = createLocationIcon("tab_detail_pane_icon_local_path_label", "equipment-computer");
    m_cloudIcon = createLocationIcon("tab_detail_pane_icon_cloud_path_label", "cloud-sync");

    m_path = new NavigatePathWidget;
    setSpyName(m_path, "tab_detail_pane_path_label_bigger");
    m_path->setFillFromLeft(true);
    m_path->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_path->applyThemeClass("TabDetailPane::NavigatePathWidget");
    m_path->setMaximumHeight(KLiteStyle::px(45));
    m_path->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 3, 0, 3));
    connect(m_path, &QAbstractButton::clicked, this, &KTabDetailPane::onOpenLocationPath);

    auto *layout = createLayout<QHBoxLayout>(m_locationRow, 10);
    // Both icons stand in the layout, but a hidden one takes no room. With either of them shown
    // the path starts at 16 + 2 = 18 before scaling, so it does not jump when the icon changes.
    layout->addWidget(m_computerIcon, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_cloudIcon, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addSpacing(KLiteStyle::px(2));
    layout->addWidget(m_path);
    layout->addWidget(buildMoveControl(), 0, Qt::AlignRight | Qt::AlignTop);
    return m_locationRow;
}

QWidget *KTabDetailPane::buildMoveControl()
{
    m_moveControl = new QWidget;
    m_moveControl->setFixedHeight(KLiteStyle::px(24));
    auto *separator = new KSeparatorLine(Qt::Vertical);
    separator->setFixedSize(KLiteStyle::dpiScaledSize(1, 16));

    // With the button the control is 4 + 1 + 4 + 24 = 33 wide before scaling. Without a cloud
    // drive it is still made, so m_moveControl can be used in every edition, but m_moveButton
    // stays null.
    auto *layout = createLayout<QHBoxLayout>(m_moveControl);
    layout->addSpacing(KLiteStyle::px(4));
    layout->addWidget(separator);
    layout->addSpacing(KLiteStyle::px(4));
    if (hasCloudDrive()) {
        auto *button = new KLiteButtonEx;
        setSpyName(button, "tab_detail_pane_label_moveto");
        button->applyThemeClass("TabDetailPane::MoveButton");
        button->setIcon(KDrawHelper::loadIcon("move"));
        button->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
        button->setFixedSize(KLiteStyle::dpiScaledSize(24, 24));
        connect(button, &QAbstractButton::clicked, this, &KTabDetailPane::onMovePathClicked);
        layout->addWidget(button);
        m_moveButton = button;
    }
    return m_moveControl;
}

QWidget *KTabDetailPane::buildLabelTags()
{
    m_labelTags = new LabelTagsWidget(this);
    // The width is read once, so the pane needs its minimum width before buildRows() runs. If none
    // has been set it is 0, and the tags would be fixed to a width of 0; a later change does not
    // reach them either.
    m_labelTags->setFixedWidth(minimumWidth());
    m_labelTags->hide();
    connect(m_labelTags, &LabelTagsWidget::addClicked, this, &KTabDetailPane::onAddLabelTagClicked);
    return m_labelTags;
}

QWidget *KTabDetailPane::buildRecentSaveRow()
{
    m_timeLabel = new KLiteClickableContentLabel;
    setSpyName(m_timeLabel, "tab_detail_pane_recent2_save_time_label");
    setSpyName(m_timeLabel->iconWidget(), "tab_detail_pane_icon_left_of_save_path");
    setSpyName(m_timeLabel->textLabel(), "tab_detail_pane_right_of_icon_in_detail");
    m_timeLabel->applyThemeClass("TabDetailPane::RecentTime");
    m_timeLabel->setIcon(KDrawHelper::loadIcon("clock"));
    m_timeLabel->setIconMargins(KLiteStyle::dpiScaledMargins(2, 0, 0, 0));
    m_timeLabel->setIconSize(KLiteStyle::dpiScaledSize(12, 12));
    m_timeLabel->setSpacing(KLiteStyle::px(8));
    // A disabled label still shows the time but takes no clicks, so onHistoryClicked() is not
    // reached from it.
    m_timeLabel->setEnabled(nxl::kcmc::support("ComponentLabelPanelRececntSaveEnable"));
    connect(m_timeLabel->clickableLabel(), &KLiteClickableLabel::labelClicked, this, &KTabDetailPane::onHistoryClicked);

    m_recentSaveRow = new QWidget(this);
    setSpyName(m_recentSaveRow, "tab_detail_pane_recent_save_widget_big");
    m_recentSaveRow->setMinimumHeight(KLiteStyle::px(30));
    m_recentSaveRow->hide();
    auto *layout = createLayout<QHBoxLayout>(m_recentSaveRow, 6);
    // The label stays as wide as its content and the stretch takes the rest, so a click beside it
    // does not count as a click on the time.
    layout->addWidget(m_timeLabel, 0, Qt::AlignLeft);
    layout->addStretch();
    return m_recentSaveRow;
}

QWidget *KTabDetailPane::buildAssociateRow()
{
    // The row exists in every edition, so it can be shown and hidden without a null check; without
    // a cloud drive there is simply nothing in it.
    m_associateRow = new QWidget(this);
    auto *layout = createLayout<QVBoxLayout>(m_associateRow);
    if (hasCloudDrive()) {
        auto *link = new KLiteClickableLabel(tr("associate file path"));
        link->applyThemeClass("TabDetailPane::Associate");
        link->setFixedSize(KLiteStyle::dpiScaledSize(204, 20));
        link->setAlignment(Qt::AlignCenter);
        connect(link, &KLiteClickableLabel::labelClicked, this, &KTabDetailPane::onAssociatePathClicked);
        addSeparator(layout, 10, 8);
        layout->addWidget(link, 0, Qt::AlignHCenter);
    }
    return m_associateRow;
}

// Gives the actions their common look and height. The label has no parent until a layout takes it,
// so the caller must add it to one. The slot runs on this pane, and the connection ends with the
// pane or the label.
KLiteClickableLabel *KTabDetailPane::createAction(const char *spyName, const QString &text, Slot slot)
{
    auto *label = new KLiteClickableLabel(text);
    setSpyName(label, spyName);
    label->applyThemeClass("KLiteClickableLabel_Protrude");
    label->setFixedHeight(KLiteStyle::px(30));
    label->setAlignment(Qt::AlignCenter);
    connect(label, &KLiteClickableLabel::labelClicked, this, slot);
    return label;
}

// The condition groups as (ownCloud || hasCompanyId()). A private deployment with a cloud drive
// gets the general wording for every user; if it has the collaboration service instead, ownCloud
// is false and the company id decides. The text is fixed when a label is made, so a later change
// of user needs another call and setText().
QString KTabDetailPane::uploadText()
{
    const bool ownCloud = zullite::isSupported(zullite::PrivateDeployment) && hasCloudDrive();
    return ownCloud || KNuboDlgHelper::hasCompanyId() ? tr("upload to cloud") : tr("Upload to TYX Drive");
}

QWidget *KTabDetailPane::buildNotSavedRow()
{
    auto *notice = new KLiteLabel(tr("document no save"));
    setSpyName(notice, "tyx_tab_detail_pane_lbl_unsafe");
    notice->applyThemeClass("TabDetailPane::NoSaveLabel");
    // The 22 equals what precedes the text of the recent save label, icon margin 2, icon 12 and
    // spacing 8, so the two texts line up.
    notice->setContentsMargins(KLiteStyle::dpiScaledMargins(22, 0, 0, 0));
    // Has the text and the spy name of m_uploadLabel but another slot: onUploadToCloud() here,
    // onUpCloudClicked() there. The two are not interchangeable.
    m_uploadNewLabel = createAction(kUploadSpyName, uploadText(), &KTabDetailPane::onUploadToCloud);

    m_notSavedRow = new QWidget(this);
    auto *layout = createLayout<QVBoxLayout>(m_notSavedRow, 4);
    layout->addWidget(notice, 0, Qt::AlignLeft);
    addSeparator(layout, 14, 9);
    addActionPair(layout, createAction("tyx_tab_detail_pane_btn_safe", tr("save"), &KTabDetailPane::onSaveClicked),
                  m_uploadNewLabel);
    return m_notSavedRow;
}

QWidget *KTabDetailPane::buildCloudDocumentRow()
{
    // Both labels are kept besides the row, so that each can be hidden for itself; the other then
    // widens to the full line.
    m_shareLabel = createAction(kShareSpyName, tr("share"), &KTabDetailPane::onShareLocalFile);
    m_uploadLabel = createAction(kUploadSpyName, uploadText(), &KTabDetailPane::onUpCloudClicked);

    m_cloudDocumentRow = new QWidget(this);
    auto *layout = createLayout<QVBoxLayout>(m_cloudDocumentRow);
    addSeparator(layout, 10, 9);
    addActionPair(layout, m_shareLabel, m_uploadLabel);
    return m_cloudDocumentRow;
}

QWidget *KTabDetailPane::buildWarningRow()
{
    m_warningLabel = new KLiteContentLabel;
    m_warningLabel->applyThemeClass("TabDetailPane::WarnningLabel");
    m_warningLabel->setMinimumHeight(KLiteStyle::px(34));
    m_warningLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_warningLabel->setIcon(KDrawHelper::loadIcon("warnning"));
    m_warningLabel->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    m_warningLabel->setIconAlignment(Qt::AlignTop);
    m_warningLabel->setIconMargins(KLiteStyle::dpiScaledMargins(12, 9, 0, 0));
    m_warningLabel->setSpacing(KLiteStyle::px(8));
    m_warningLabel->setWordWrap(true);
    m_warningLabel->setTextAlignment(Qt::AlignTop);
    m_warningLabel->setTextContentAlignment(Qt::AlignTop);
    m_warningLabel->setTextMargins(KLiteStyle::dpiScaledMargins(0, 8, 16, 8));
    // The delegate has escaped what came from outside.
    m_warningLabel->textLabel()->setTextFormat(Qt::RichText);
    m_warningLabel->textLabel()->setWrapAnywhere(true);
    m_warningLabel->textLabel()->setMultiLinesTextAutoElide(true);

    // Two widgets are nested here: the themed ground wraps the label closely, while the margin of
    // 15 belongs to the outer row. The gap above the warning thus stays free of the ground's theme
    // and vanishes together with the row.
    auto *ground = new KLiteWidget;
    ground->applyThemeClass("TabDetailPane::WarnningWidget");
    createLayout<QVBoxLayout>(ground)->addWidget(m_warningLabel);

    m_warningRow = new KLiteWidget(this);
    createLayout<QVBoxLayout>(m_warningRow, 15)->addWidget(ground);
    return m_warningRow;
}

QWidget *KTabDetailPane::buildShareRow()
{
    // The label is not kept, so this action is shown and hidden only through its row.
    KLiteClickableLabel *share = createAction(kShareSpyName, tr("share"), &KTabDetailPane::onShareLocalFile);
    share->setFixedWidth(KLiteStyle::px(120));

    m_shareRow = new QWidget(this);
    auto *layout = createLayout<QVBoxLayout>(m_shareRow);
    addSeparator(layout, 10, 9);
    layout->addWidget(share, 0, Qt::AlignHCenter);
    return m_shareRow;
}

} // namespace knubodlg
