// The widget tree of the 2024 pane.

#include "detailpane/detailpane2024.h"

#include "config/dvxmgr.h"
#include "controls/navigatepathwidget.h"
#include "detailpane/panegroup.h"
#include "detailpane/renamewidget.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>

namespace knubodlg {

namespace {

using Pane = KTabDetailPane2024;

// Like the other lengths in this file, in unscaled units; px and the dpiScaled functions convert
// them where they are applied.
constexpr int kRowWidth = KPaneGroupWidget::kRowWidth;
constexpr int kButtonHeight = KPaneGroupWidget::kButtonHeight;
constexpr int kCardSeparatorLength = 272;
constexpr QMargins kCardMargins{8, 8, 8, 8};
constexpr char kShareButtonTheme[] = "TabDetailPane2024::ShareButton";

int px(int length)
{
    return KLiteStyle::px(length);
}

QWidget *makeSaveRow(const char *spyName, QWidget *parent)
{
    QWidget *row = makeNamed(spyName, parent);
    row->setFixedSize(KLiteStyle::dpiScaledSize(kRowWidth, 24));
    // Hidden from the start, so that an empty row is never seen before the save state is known.
    row->hide();
    return row;
}

template <typename Label>
Label *makeClockLabel(const char *spyName, QWidget *row)
{
    auto *label = makeNamed<Label>(spyName, row, kRecentTimeTheme);
    // The icon is 12 wide with margins of 2 on both sides, 16 in all, and a gap of 8 follows. The
    // location row has an icon of 16 and a gap of 8 too, so both texts start 24 units from the
    // row's margin.
    setLabelIcon(label, "clock", 12, 8);
    // As wide as the icons above it, so that the texts start in one line.
    label->setIconMargins(KLiteStyle::dpiScaledMargins(2, 2, 2, 0));
    return label;
}

KLiteButton *makeFooterButton(const char *spyName, const char *icon, const QString &text, int width, QWidget *row)
{
    auto *button = makeNamed<KLiteButton>(spyName, row, kShareButtonTheme);
    // A minimum and not a fixed width, so a longer translation or a configured text can widen the
    // button.
    button->setMinimumWidth(px(width));
    button->setFixedHeight(px(28));
    button->setIcon(KDrawHelper::loadIcon(icon, button));
    button->setText(text);
    return button;
}

KLiteContentLabel *makeButtonLabel(const char *spyName, const char *icon, const QString &text, QWidget *button)
{
    auto *label = makeNamed<KLiteContentLabel>(spyName, button, kCardButtonTheme);
    label->setFixedHeight(px(kButtonHeight));
    setLabelIcon(label, icon, 16, 8);
    label->setText(text);
    return label;
}

QWidget *makeDiskCard(const char *spyName, QWidget *container)
{
    auto *card = makeNamed<KPaneGroupWidget>(spyName, container);
    // emptiedLayout relies on this layout being a QBoxLayout, so a card has to get it here, before
    // it is first laid out.
    makeColumn(card, kCardMargins, Qt::AlignLeft | Qt::AlignTop);
    // A card stays hidden until it is known to apply to the document.
    card->hide();
    return card;
}

/// Removes the items of the widget's layout. The widgets among them stay.
QBoxLayout *emptiedLayout(QWidget *widget)
{
    // The cast is not checked: the widget must already have a layout, and it must be a QBoxLayout,
    // as makeRow and makeColumn give.
    auto *layout = static_cast<QBoxLayout *>(widget->layout());
    // takeAt hands the item over to the caller, so it has to be deleted here. Deleting an item
    // frees spacings and stretches but not the widget it stands for, which remains a child of its
    // parent.
    while (QLayoutItem *item = layout->takeAt(0))
        delete item;
    return layout;
}

/// Fills a card with `upper` and, if `withLower`, a separator and `lower`, which are hidden otherwise.
void layOutCard(QWidget *card, const QWidgetList &upper, QWidget *separator, const QWidgetList &lower, bool withLower)
{
    // Starts from nothing each time, so calling it twice does not leave rows or gaps doubled.
    QBoxLayout *column = emptiedLayout(card);
    for (QWidget *row : upper)
        column->addWidget(row);

    // Out of the layout, the separator is still a child of the card and would be painted at its
    // old place if it were not hidden.
    separator->setVisible(withLower);
    if (withLower) {
        column->addSpacing(px(4));
        column->addWidget(separator, 0, Qt::AlignHCenter);
        column->addSpacing(px(4));
    }
    // Rows put back into the layout are not shown by this: one that was hidden by an earlier call
    // stays hidden until something shows it. That also lets single rows remain hidden in a card
    // that has its lower part.
    for (QWidget *row : lower) {
        if (withLower)
            column->addWidget(row);
        else
            row->hide();
    }
    // Tells the layout around the card that its size hint may have changed.
    card->updateGeometry();
}

} // namespace

QWidget *KTabDetailPane2024::createDocumentCard()
{
    auto *card = new KPaneGroupWidget(this);
    // Made as a child of the pane, but adding it to the column below moves it under the card, as
    // Qt's layouts take over the parent of what they hold.
    m_renameWidget = new KTabPaneRenameWidget(this, this);
    KLiteUi::setSpyName(m_renameWidget, "tab_detail_pane_widget_rename");

    QBoxLayout *column = makeColumn(card, kCardMargins, Qt::AlignTop);
    column->addWidget(m_renameWidget);
    column->addSpacing(px(2));
    column->addWidget(createLocationRow(card));
    column->addSpacing(px(2));
    column->addWidget(createSaveInfo(card));
    column->addSpacing(px(8));
    column->addWidget(createStarShareRow(card));
    return card;
}

QWidget *KTabDetailPane2024::createLocationRow(QWidget *card)
{
    m_locationRow = makeNamed("tab_detail_pane_widget_path", card);
    m_locationRow->setFixedWidth(px(kRowWidth));
    m_locationRow->setMinimumHeight(px(20));
    // The path may be 40 high, and the row's margins add 2 above and 2 below: 44. A larger path
    // needs both limits raised.
    m_locationRow->setMaximumHeight(px(44));

    m_locationIcon = makeNamed<KLiteLabel>("tab_detail_pane_lbl_path_icon", m_locationRow);
    m_locationIcon->setFixedSize(KLiteStyle::dpiScaledSize(16, 20));
    m_locationIcon->setContentsMargins(KLiteStyle::dpiScaledMargins(2, 4, 0, 0));
    // Needs m_locationIcon, so it cannot be called before the label is made.
    updateLocationIcon();

    m_pathWidget = makeNamed<NavigatePathWidget>("tyx_tab_detail_pane_widget_path", m_locationRow,
                                                 "TabDetailPane2024::NavigatePathWidget");
    m_pathWidget->setLayoutMargins({});
    m_pathWidget->setFillFromLeft(true);
    m_pathWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pathWidget->setMaximumHeight(px(40));
    m_pathWidget->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 3, 0, 3));
    // Events of the path widget now pass through the pane's eventFilter first, as do those of the
    // move button.
    m_pathWidget->installEventFilter(this);
    connect(m_pathWidget, &QAbstractButton::clicked, this, &Pane::onOpenLocationPath);

    QBoxLayout *row = makeRow(m_locationRow, {8, 2, 8, 2});
    // Kept at the top, so the icon stays beside the first line when the path takes more than one.
    row->addWidget(m_locationIcon, 0, Qt::AlignLeft | Qt::AlignTop);
    row->addSpacing(px(8));
    row->addWidget(m_pathWidget);
    row->addWidget(createMoveToContainer(m_locationRow), 0, Qt::AlignRight | Qt::AlignTop);
    return m_locationRow;
}

QWidget *KTabDetailPane2024::createMoveToContainer(QWidget *row)
{
    m_moveToContainer = makeNamed("tab_detail_pane_widget_moveto", row);
    // Made to measure: 8 before the separator, 8 after it and 20 for the button leave 1 for the
    // separator, 37 in all. The height is the button's 20 and the top margin of 2.
    m_moveToContainer->setFixedSize(KLiteStyle::dpiScaledSize(37, 22));

    m_moveToButton = makeNamed<KLiteButton>("tyx_tab_detail_pane_btn_moveto", m_moveToContainer, kShareButtonTheme);
    m_moveToButton->setFixedSize(KLiteStyle::dpiScaledSize(20, 20));
    m_moveToButton->setIcon(KDrawHelper::loadIcon("panel_moveto", this));
    m_moveToButton->setIconSize(KLiteStyle::dpiScaledSize(12, 12));
    m_moveToButton->installEventFilter(this);
    connect(m_moveToButton, &QAbstractButton::clicked, this, &Pane::onMoveToClicked);

    QBoxLayout *line = makeRow(m_moveToContainer, {0, 2, 0, 0}, Qt::AlignLeft | Qt::AlignVCenter);
    line->addSpacing(px(8));
    line->addWidget(makeSeparator(Qt::Vertical, 12, m_moveToContainer));
    line->addSpacing(px(8));
    line->addWidget(m_moveToButton);
    line->addStretch();
    return m_moveToContainer;
}

QWidget *KTabDetailPane2024::createSaveInfo(QWidget *card)
{
    m_saveInfo = makeNamed("tab_detail_pane_widget_save_info", card);
    m_saveInfo->setFixedWidth(px(kRowWidth));

    m_saveTimeRow = makeSaveRow("tyx_tab_detail_pane_widget_save_info", m_saveInfo);
    m_saveTimeLabel = makeClockLabel<KLiteClickableContentLabel>("tyx_tab_detail_pane_lbl_save_time", m_saveTimeRow);
    // Both the label and the clickable part inside it refuse the focus, so a click on the time
    // does not take the keyboard away from where it was.
    m_saveTimeLabel->setFocusPolicy(Qt::NoFocus);
    m_saveTimeLabel->clickableLabel()->setFocusPolicy(Qt::NoFocus);
    connect(m_saveTimeLabel->clickableLabel(), &KLiteClickableLabel::labelClicked, this, &Pane::onHistoryClicked);
    makeRow(m_saveTimeRow, {8, 2, 8, 2})->addWidget(m_saveTimeLabel);

    m_notSavedRow = makeSaveRow("tab_detail_pane_widget_no_save", m_saveInfo);
    m_notSavedLabel = makeClockLabel<KLiteContentLabel>("tyx_tab_detail_pane_lbl_unsafe", m_notSavedRow);
    m_notSavedLabel->setText(tr("File not saved"));
    // Not kept in a member: the row owns the button, and nothing changes it after this function.
    auto *save = makeNamed<KLiteButton>("tyx_tab_detail_pane_btn_safe", m_notSavedRow, "TabDetailPane2024::SaveButton");
    save->setFixedSize(KLiteStyle::dpiScaledSize(60, 24));
    save->setText(tr("Save Now"));
    connect(save, &QAbstractButton::clicked, this, &Pane::onSaveClicked);

    QBoxLayout *row = makeRow(m_notSavedRow, {8, 0, 8, 0});
    row->addWidget(m_notSavedLabel);
    row->addSpacing(px(10));
    row->addWidget(save);
    row->addStretch(1);

    // The column closes up around hidden rows, so with one of the two shown the block is a single
    // row high.
    QBoxLayout *column = makeColumn(m_saveInfo, {}, Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(m_saveTimeRow);
    column->addWidget(m_notSavedRow);
    return m_saveInfo;
}

QWidget *KTabDetailPane2024::createStarShareRow(QWidget *card)
{
    m_starShareRow = makeNamed("tab_detail_pane_widget_save_convenient", card);
    m_starShareRow->setFixedSize(KLiteStyle::dpiScaledSize(kRowWidth, 28));

    m_starButton =
        makeFooterButton("tyx_tab_detail_pane_btn_star", "panel_star_unmark", tr("Star"), 64, m_starShareRow);
    connect(m_starButton, &QAbstractButton::clicked, this, &Pane::onStarClicked);
    // A configured text takes the place of the translated one. onShareClicked reports the text
    // read from the button, so the report names what the user saw.
    const QString shareText = KNubodlgDvxMgr::instance()->textValue(KNubodlgDvxMgr::kShareText, tr("Share send"));
    m_shareButton =
        makeFooterButton("tyx_tab_detail_pane_btn_share_send", "panel_share", shareText, 90, m_starShareRow);
    connect(m_shareButton, &QAbstractButton::clicked, this, &Pane::onShareClicked);

    QBoxLayout *row = makeRow(m_starShareRow);
    row->setSpacing(px(10));
    // Both buttons have the stretch 1, so the separator stays near the middle, and each button
    // keeps its own size in the centre of its half.
    row->addWidget(m_starButton, 1, Qt::AlignCenter);
    row->addWidget(makeSeparator(Qt::Vertical, 16, m_starShareRow), 0, Qt::AlignCenter);
    row->addWidget(m_shareButton, 1, Qt::AlignCenter);
    return m_starShareRow;
}

QWidget *KTabDetailPane2024::createDiskGroups()
{
    m_diskGroups = makeNamed("tab_detail_pane_widget_disk_group", this);
    m_diskGroups->setFixedWidth(px(KPaneGroupWidget::kWidth));

    QBoxLayout *column = makeColumn(m_diskGroups, {}, Qt::AlignLeft | Qt::AlignTop);
    // The gap above the cards belongs to the group, so it disappears when the whole group is
    // hidden.
    column->addSpacing(px(8));
    column->addWidget(createLocalCard());
    column->addWidget(createCloudCard());
    return m_diskGroups;
}

QWidget *KTabDetailPane2024::createLocalCard()
{
    // Assigned before anything else, because createBackupButton and the lines after it use it as
    // the parent.
    m_localCard = makeDiskCard("tab_detail_pane_widget_local_disk_group", m_diskGroups);
    createBackupButton();
    m_localSeparator = makeSeparator(Qt::Horizontal, kCardSeparatorLength, m_localCard);
    m_localConvertButton = createConvertButton("tyx_tab_detail_pane_lbl_loacl2web", m_localCard);
    // Laid out with everything in it at first, so each widget has its place. The separator and the
    // convert button must exist by now, as layOutCard uses them either way.
    layOutLocalCard(true);
    return m_localCard;
}

QWidget *KTabDetailPane2024::createCloudCard()
{
    m_cloudCard = makeDiskCard("tab_detail_pane_widget_cloud_disk_group", m_diskGroups);
    m_downloadButton =
        makeCardButton("tyx_tab_detail_pane_btn_download", m_cloudCard, "panel_download", tr("Download to local"));
    connect(m_downloadButton, &QAbstractButton::clicked, this, &Pane::onDownloadClicked);
    // Adds no layout to the card itself. It only makes the button, which layOutCloudCard puts in
    // its place at the end.
    createAssociationButton();
    m_cloudSeparator = makeSeparator(Qt::Horizontal, kCardSeparatorLength, m_cloudCard);
    m_cloudConvertButton = createConvertButton("tyx_tab_detail_pane_lbl_cloud2web", m_cloudCard);
    createLocalEditButton();
    m_returnButton = makeCardButton("tyx_tab_detail_pane_btn_return_to_collaboration", m_cloudCard,
                                    "panel_return_colla", tr("Return to collaboration"));
    connect(m_returnButton, &QAbstractButton::clicked, this, &Pane::onReturnToCollaborationClicked);
    // All five buttons and the separator have to be made before this call, which uses each of
    // them.
    layOutCloudCard(true);
    return m_cloudCard;
}

// Called once for each card, since one widget cannot be in both. The spy name is what tells the
// two apart, as text, icon and slot are the same.
KLiteButton *KTabDetailPane2024::createConvertButton(const char *spyName, QWidget *card)
{
    const QString text =
        KNubodlgDvxMgr::instance()->textValue(KNubodlgDvxMgr::kConvertWebText, tr("Convert to web document"));
    KLiteButton *button = makeCardButton(spyName, card, "panel_convert_web", text);
    connect(button, &QAbstractButton::clicked, this, &Pane::onConvertToWebClicked);
    return button;
}

void KTabDetailPane2024::createAssociationButton()
{
    m_associationButton = makeCardButton("tab_detail_pane_widget_association_group", m_cloudCard);
    m_associationButton->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 0, 0, 0));
    connect(m_associationButton, &QAbstractButton::clicked, this, &Pane::onAssociateClicked);

    m_associationLabel = makeButtonLabel("tab_detail_pane_lbl_association_desc", "panel_association",
                                         tr("View associated local documents"), m_associationButton);
    m_associationSubLabel =
        makeNamed<KLiteContentLabel>("tab_detail_pane_lbl_association_sub_desc", m_associationButton, kSubTitleTheme);
    m_associationSubLabel->setFixedHeight(px(20));
    setLabelIcon(m_associationSubLabel, "panel_association_ok", 12, 5);
    m_associationSubLabel->setTextMargins(KLiteStyle::dpiScaledMargins(0, 0, 0, 1));
    m_associationSubLabel->setText(tr("Cloud sync enabled"));

    // Only creates the layout. layOutAssociation fills it, and would have nothing to fill if this
    // were left out.
    makeRow(m_associationButton);
    layOutAssociation();
}

void KTabDetailPane2024::layOutAssociation()
{
    constexpr int kGap = 18;
    // The title's icon of 16 and its gap of 8, so that the second line starts under the title's
    // text.
    constexpr int kIndent = 24;
    constexpr int kTwoLineHeight = 56;

    // In a wordy language the state has no room beside the title, and goes below it.
    m_associationSubLabel->setContentsMargins({});
    // The margins are cleared first, because an indent left from a two-line layout would count
    // towards the size hint and could keep the labels on two lines for good. For example, at a
    // scale of 1, labels of 150 and 100 need 150 + 18 + 100 = 268.
    const int needed = m_associationLabel->sizeHint().width() + px(kGap) + m_associationSubLabel->sizeHint().width();
    // An exact fit still counts as one line. The contents rectangle leaves out the button's left
    // margin of 8, which the labels cannot use.
    const bool oneLine = needed <= m_associationButton->contentsRect().width();

    QBoxLayout *layout = emptiedLayout(m_associationButton);
    // Turning the existing layout round avoids replacing it, which Qt does not allow while the
    // widget still has one.
    layout->setDirection(oneLine ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    layout->addWidget(m_associationLabel, 0, Qt::AlignVCenter);
    if (oneLine)
        layout->addSpacing(px(kGap));
    else
        m_associationSubLabel->setContentsMargins(px(kIndent), 0, 0, 0);
    layout->addWidget(m_associationSubLabel, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    // The button has a fixed height, so it has to follow the number of lines. The card learns of
    // the new size through the layout.
    m_associationButton->setFixedHeight(px(oneLine ? kButtonHeight : kTwoLineHeight));
}

void KTabDetailPane2024::createLocalEditButton()
{
    m_localEditButton = makeCardButton("tyx_tab_detail_pane_btn_loacl_edit", m_cloudCard);
    m_localEditButton->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 0, 0, 0));
    connect(m_localEditButton, &QAbstractButton::clicked, this, &Pane::onEditWithLocalClicked);

    QBoxLayout *row = makeRow(m_localEditButton);
    row->addWidget(makeButtonLabel("tyx_tab_detail_pane_lbl_loacl_edit", "panel_local_edit",
                                   tr("Edit using local mode"), m_localEditButton),
                   0, Qt::AlignLeft | Qt::AlignTop);
    // Takes up the rest of the row, so the label keeps its own width at the left.
    row->addStretch();
}

void KTabDetailPane2024::layOutLocalCard(bool withConversion)
{
    // Only the backup button is unconditional. Without conversion the separator and the convert
    // button are hidden.
    layOutCard(m_localCard, {m_backupButton}, m_localSeparator, {m_localConvertButton}, withConversion);
}

void KTabDetailPane2024::layOutCloudCard(bool withModes)
{
    // The download and association buttons always keep their place at the top. `withModes` decides
    // on the separator and on all three buttons below it together.
    layOutCard(m_cloudCard, {m_downloadButton, m_associationButton}, m_cloudSeparator,
               {m_cloudConvertButton, m_localEditButton, m_returnButton}, withModes);
}

QWidget *KTabDetailPane2024::createWarningBlock()
{
    // Three widgets lie inside each other: the block adds the gap of 8 above, the ground carries
    // the theme, and the row holds the label and the button. The gap is therefore outside the
    // themed area and goes away when the block is hidden.
    m_warningBlock = makeNamed<KLiteWidget>("tab_detail_pane_widget_cloud_error", this);
    auto *ground = new KLiteWidget(m_warningBlock);
    ground->applyThemeClass("TabDetailPane2024::WarnningWidget");
    auto *row = new KLiteWidget(ground);

    // Sets m_warningLabel, which is added to the line further down.
    createWarningLabel(row);
    m_retryButton = makeNamed<KLiteButton>("tab_detail_pane_btn_retry_upload", row, kViewButtonTheme);
    m_retryButton->setFixedHeight(px(20));
    m_retryButton->setContentsMargins(KLiteStyle::dpiScaledMargins(6, 0, 6, 0));
    m_retryButton->setText(tr("Retry"));
    // Shown only when there is something to retry. While it is hidden, the label has the full
    // width of the line.
    m_retryButton->hide();
    connect(m_retryButton, &QAbstractButton::clicked, this, &Pane::onRetryUploadClicked);

    QBoxLayout *line = makeRow(row, {12, 0, 12, 0});
    line->setSpacing(px(8));
    line->addWidget(m_warningLabel, 1);
    // Stays level with the first line when the message wraps to several.
    line->addWidget(m_retryButton, 0, Qt::AlignTop);

    QBoxLayout *inner = makeColumn(ground);
    inner->addSpacing(px(8));
    inner->addWidget(row);
    inner->addSpacing(px(8));

    QBoxLayout *outer = makeColumn(m_warningBlock);
    outer->addSpacing(px(8));
    outer->addWidget(ground);
    return m_warningBlock;
}

void KTabDetailPane2024::createWarningLabel(QWidget *row)
{
    m_warningLabel =
        makeNamed<KLiteContentLabel>("tab_detail_pane_lbl_cloud_error", row, "TabDetailPane2024::WarnningLabel");
    m_warningLabel->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 2, 0, 2));
    m_warningLabel->setMinimumHeight(px(22));
    // May grow in both directions, so a long message can take the width beside the button and as
    // many lines as it is given.
    m_warningLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setLabelIcon(m_warningLabel, "warnning", 16, 8);
    m_warningLabel->setIconMargins(KLiteStyle::dpiScaledMargins(0, 1, 0, 0));
    // Icon and text both start at the top. Centred, the icon would drift down beside a message of
    // several lines.
    m_warningLabel->setIconAlignment(Qt::AlignTop);
    m_warningLabel->setTextContentAlignment(Qt::AlignTop);

    // The delegates escape whatever comes from outside, and set a name in bold.
    KLiteLabel *text = m_warningLabel->textLabel();
    // Set outright rather than left to Qt's guess, so each message is read as markup. A text that
    // reaches this label unescaped would have its angle brackets and ampersands taken for markup.
    text->setTextFormat(Qt::RichText);
    // File names and paths can be long and have no spaces, and breaking only between words would
    // let them run out of the label.
    text->setWrapAnywhere(true);
    // Text that does not fit even after wrapping is cut with an ellipsis.
    text->setMultiLinesTextAutoElide(true);
}

} // namespace knubodlg
