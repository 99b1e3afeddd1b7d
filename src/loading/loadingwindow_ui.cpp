// The widgets of the local page, the cloud page and the light window.

#include "loading/loadingwindow.h"

#include "controls/thinscrollbarstyle.h"
#include "core/featureswitches.h"
#include "core/helper.h"
#include "loading/looks.h"
#include "loading/pagefacts.h"
#include "opening/defaulttipswidget.h"
#include "opening/loadingtipsproxy.h"
#include "opening/ringsprogressbar.h"
#include "services/dralvexutil.h"

#include "shell/filefilter.h"
#include "shell/gaussianblur.h"
#include "widgets/drawhelper.h"
#include "widgets/litebutton.h"
#include "widgets/litestyle.h"
#include "widgets/perfproxy.h"
#include "widgets/placement.h"

#include <QFileInfo>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

using Window = KZephWindowLoadingWidgetV2;
using loading::kThemeClass;

namespace {

// These lengths are unscaled. They go through px() where they are used, directly or inside
// tightLayout and addCentred, so they must not be scaled beforehand.
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 12;
constexpr int kSpacingAboveButtons = 24;
constexpr int kTipsHeight = 134;
constexpr int kSpaceAbovePage = 155;
constexpr int kSpaceBelowTips = 10;
constexpr int kDotsIntervalMs = 500;
constexpr char kFileNameText[] = "fileNameText";

// What a widget remembers of its look, to get it again in another skin.
constexpr char kColorProperty[] = "loadingColor";
constexpr char kCancelStyleProperty[] = "loadingCancelStyle";
constexpr int kScrollBarThickness = 6;

/// A thin bar over the window's own background, rather than the system's bar with arrows.
void styleScrollBar(QScrollBar *bar)
{
    // A bar that already has the thin style keeps it and only gets new colours, which lets
    // onSkinChanged call this again and again.
    auto *style = qobject_cast<KThinScrollBarStyle *>(bar->style());
    if (!style) {
        style = new KThinScrollBarStyle(nullptr, kScrollBarThickness);
        // setStyle() does not take ownership, so the style is made a child of the bar and goes
        // with it.
        style->setParent(bar);
        bar->setStyle(style);
    }
    style->setBackgroundColor(KDrawHelper::getColorFromTheme(kThemeClass, KDrawHelper::Prop_Background));
    style->setDarkMode(KDrawHelper::isDarkSkin());
    style->updateHandleColors();
    bar->update();
}

int px(int length)
{
    return KLiteStyle::px(length);
}

// Takes spacing unscaled. The widget must not have a layout yet, because the new one installs
// itself on it.
template <typename Layout>
Layout *tightLayout(QWidget *widget, int spacing = 0)
{
    auto *layout = new Layout(widget);
    layout->setContentsMargins({});
    layout->setSpacing(px(spacing));
    return layout;
}

// A null widget is skipped together with the spacing before it. setupUi counts on that for its
// local version button, which it makes only in some cases.
void addCentred(QBoxLayout *layout, QWidget *widget, int spacingBefore = 0)
{
    if (!widget)
        return;
    if (spacingBefore > 0)
        layout->addSpacing(px(spacingBefore));
    layout->addWidget(widget, 0, Qt::AlignCenter);
}

/// The column of everything that the window shows. A scroll area gives a column whose height depends on its width
/// (a notice with wrapped hints) its preferred height, the room above the page included, and would scroll at once.
class ScrolledColumn : public QVBoxLayout
{
public:
    using QVBoxLayout::QVBoxLayout;
    bool hasHeightForWidth() const override { return false; }
};

/// Room that the window gives up first when it is short.
QSpacerItem *shrinkingSpace(int height)
{
    // Maximum makes the height an upper bound: the space can shrink to nothing but does not grow
    // past it.
    return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Maximum);
}

// The animation and the ring get the same frame, so swapping one for the other does not move the
// page.
void sizeAsPicture(QWidget *widget)
{
    const int side = px(KZephRingsProgressBarV2::kFrameSize);
    widget->setFixedSize(side, side);
}

void sizeAsButton(QWidget *button)
{
    button->setMinimumWidth(px(kButtonWidth));
    button->setFixedHeight(px(kButtonHeight));
}

/// A style sheet leaves a button no wider than its text.
void padText(QPushButton *button)
{
    QFont font = button->font();
    font.setPixelSize(px(14));
    // At a scale of 1, a text 100 wide gives 100 + 24 = 124, while one 40 wide gives 64 and falls
    // back to the minimum of 80.
    const int width = QFontMetrics(font).horizontalAdvance(button->text()) + 2 * px(kButtonGap);
    button->setMinimumWidth(std::max(px(kButtonWidth), width));
}

KLiteButton *createLiteButton(QWidget *parent, const QString &text, const QString &themeClass)
{
    auto *button = new KLiteButton(parent, KLiteButton::SizeType::Custom);
    button->setText(text);
    button->setThemeClassName(themeClass);
    return button;
}

QPixmap smallIcon(const QIcon &icon)
{
    return icon.pixmap(KLiteStyle::dpiScaledSize(16, 16));
}

// The label is made exactly as wide as the shortened name, which keeps the icon right beside it in
// the centred row. The text has to be set first, as the width is measured from it.
void showName(QLabel *label, const QString &name)
{
    label->setText(loading::elidedName(name));
    label->setFixedWidth(label->fontMetrics().size(Qt::TextSingleLine, label->text()).width());
}

QString newDocumentName(int widgetType, const QString &otherwise)
{
    switch (widgetType) {
    case KZephPluginWidget::Writer:
        return Window::tr("newdoc.doc");
    case KZephPluginWidget::Spreadsheet:
        return Window::tr("newdoc.xls");
    case KZephPluginWidget::Presentation:
        return Window::tr("newdoc.ppt");
    default:
        return otherwise;
    }
}

/// Empty when no component of the suite opens such files.
QString componentOf(const QString &suffix)
{
    // Tried in this order, so a suffix that two types support goes to the one listed first.
    const std::pair<KFileFilter::Type, const char *> components[] = {{KFileFilter::Writer, "tyx"},
                                                                     {KFileFilter::Presentation, "zov"},
                                                                     {KFileFilter::Spreadsheet, "ygo"},
                                                                     {KFileFilter::Pdf, "pdf"}};
    for (const auto &[type, name] : components) {
        if (KFileFilter::instance()->isSupportExt(type, suffix))
            return name;
    }
    return {};
}

} // namespace

// Builds what both kinds of window share: a scroll area with a column that holds the space above,
// a stretch and the stack of pages. The caller adds what belongs below the stack.
QVBoxLayout *KZephWindowLoadingWidgetV2::_createMainLayout()
{
    // Until a page lays them out, the member widgets wait here: showing one must not make it a window of its own.
    auto *store = new QWidget(this);
    store->hide();
    for (QLabel *label : {&m_localTextLabel, &m_localFileNameLabel, &m_localFileIconLabel, &m_localAnimLabel,
                          &m_cloudTextLabel, &m_cloudFileNameLabel, &m_cloudFileIconLabel, &m_cloudAnimLabel}) {
        // The labels are members, not heap objects. They are destroyed before the base class
        // deletes its child widgets, and leave their parent as they go, so they are not deleted
        // twice.
        label->setParent(store);
        label->setTextFormat(Qt::PlainText);
    }
    m_cancelButton.setParent(store);
    sizeAsPicture(&m_localAnimLabel);
    sizeAsPicture(&m_cloudAnimLabel);

    // However long a text from outside is, it does not push the host's window wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    // In a short window the room above the page goes first, then the tips; what is still too tall scrolls.
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    // The inner widget follows the size of the viewport, without which the stretches would have no
    // room to share out.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(new QWidget);
    // Has to come after setWidget(), which turns background filling on for the widget it is given.
    for (QWidget *pane : {m_scrollArea->viewport(), m_scrollArea->widget()})
        pane->setAutoFillBackground(false); // the window paints its own background
    // The filters let eventFilter refit the window when the contents ask for a new layout or the
    // viewport changes its size.
    m_scrollArea->widget()->installEventFilter(this);
    m_scrollArea->viewport()->installEventFilter(this);
    styleScrollBar(m_scrollArea->verticalScrollBar());
    tightLayout<QVBoxLayout>(this)->addWidget(m_scrollArea);

    auto *layout = new ScrolledColumn(m_scrollArea->widget());
    m_stackedLayout = new QStackedLayout;
    // Switching pages changes which one counts for the height, so the fit is worked out anew each
    // time.
    connect(m_stackedLayout, &QStackedLayout::currentChanged, this, &Window::_fitWindow);
    m_spaceAbovePage = shrinkingSpace(px(kSpaceAbovePage));
    layout->addSpacerItem(m_spaceAbovePage);
    layout->addStretch();
    layout->addLayout(m_stackedLayout);
    return layout;
}

// Prepares the frame, the tips and the animations only. The pages are added by _initLocalUI and
// _initCloudFileUI, each of which builds its page once.
void KZephWindowLoadingWidgetV2::setupFirstUi()
{
    m_openKind = OpenKind::Component;
    _initLoadingtipsUi(_createMainLayout());
    m_cloudAnimation = _createFrameAnimation();
    m_localAnimation = _createFrameAnimation();
}

void KZephWindowLoadingWidgetV2::_initLoadingtipsUi(QVBoxLayout *mainLayout)
{
    m_tipsStack = new QStackedWidget(this);
    m_tipsStack->setFixedHeight(px(kTipsHeight));
    m_tipsArea = new QWidget(this);
    QVBoxLayout *area = tightLayout<QVBoxLayout>(m_tipsArea);
    area->addWidget(m_tipsStack);
    area->addSpacing(px(kSpaceBelowTips));
    // Answers the stretch above the pages, so the free height is split evenly and the page sits in
    // the middle.
    mainLayout->addStretch();
    mainLayout->addWidget(m_tipsArea);

    m_tipsDefaultWidget = new KLoadingtipsDefaultWidgetV2(this);
    m_tipsPluginWidget = new QWidget(this);
    for (QWidget *tips : {static_cast<QWidget *>(m_tipsDefaultWidget), m_tipsPluginWidget}) {
        m_tipsStack->addWidget(tips);
        // Hidden after being added, because a stacked widget shows the first page it gets.
        // addLoadingtips decides later which of the two appears.
        tips->hide();
    }
}

void KZephWindowLoadingWidgetV2::_fitWindow()
{
    // Only the page on show counts: a taller one behind it must neither push it down nor make the window scroll.
    for (int index = 0; index < m_stackedLayout->count(); ++index) {
        QWidget *page = m_stackedLayout->widget(index);
        // With an Ignored policy a page adds nothing to the size that the stack asks for.
        const auto counts = index == m_stackedLayout->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        if (page && page->sizePolicy().verticalPolicy() != counts)
            page->setSizePolicy(counts, counts);
    }
    _fitTips();
}

/// The tips keep their place while the page fits beside them, and give it up before the page would have to scroll.
void KZephWindowLoadingWidgetV2::_fitTips()
{
    QLayout *layout = m_scrollArea->widget()->layout();
    if (!m_tipsArea || !layout)
        return;
    // A layout leaves hidden widgets out of its minimum, so the height of hidden tips is added by
    // hand. The sum is then the same in both states, and the tips do not flicker on and off.
    int needed = layout->minimumSize().height();
    if (m_tipsArea->isHidden())
        needed += m_tipsArea->minimumSizeHint().height() + std::max(layout->spacing(), 0);
    const bool fits = m_scrollArea->viewport()->height() >= needed;
    // Leaves when nothing has to change. Say the page needs 300 and the tips 144: a viewport of
    // 400 is under 444, so visible tips are hidden, and on the next call the sum is 444 again and
    // they stay hidden.
    if (m_tipsArea->isHidden() != fits)
        return;
    m_tipsArea->setVisible(fits);
    // The space above the page balances the tips below it, and goes with them: the page stays in the middle.
    m_spaceAbovePage->changeSize(0, fits ? px(kSpaceAbovePage) : 0, QSizePolicy::Minimum, QSizePolicy::Maximum);
    // A spacer's new size takes effect only once its layout has been invalidated.
    layout->invalidate();
}

// Tries up to three times to put the dialog clear of the listed widgets: as things stand, then
// with room made below the page, then with the dialog's own minimum height dropped too. The window
// needs its scroll area for the second and third tries.
void KZephWindowLoadingWidgetV2::placeQuestion(QWidget *dialog)
{
    const QList<const QWidget *> essential{m_progressStack,       &m_cloudAnimLabel, &m_cloudFileIconLabel,
                                           &m_cloudFileNameLabel, &m_localAnimLabel, &m_localFileIconLabel,
                                           &m_localFileNameLabel, m_styleStack};
    if (placement::placeClearOfContent(dialog, this, essential) || !m_scrollArea)
        return;
    // Only where the page has given all it can, the question gives up the blank height of its kind too.
    _giveRoomTo(dialog);
    if (placement::placeClearOfContent(dialog, this, essential))
        return;
    // Lets adjustSize() in _giveRoomTo shrink the dialog to what its contents need.
    dialog->setMinimumHeight(0);
    _giveRoomTo(dialog);
    placement::placeClearOfContent(dialog, this, essential);
}

// Reserves a strip at the foot of the column for the dialog, as high as the dialog plus its gap
// where the page leaves that much. The strip is one spacer, made on first use, and is folded up
// again when the dialog is destroyed.
void KZephWindowLoadingWidgetV2::_giveRoomTo(QWidget *dialog)
{
    QLayout *layout = m_scrollArea->widget()->layout();
    if (!m_questionRoom) {
        m_questionRoom = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout->addItem(m_questionRoom);
    }
    // All that the page needs, without the tips, which give way before the page would scroll.
    m_questionRoom->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Needed so that the minimum below is worked out without the room that an earlier call had
    // given.
    layout->invalidate();
    int needed = layout->minimumSize().height();
    // The reverse of the sum in _fitTips: tips that are on show are in the minimum and are taken
    // out.
    if (m_tipsArea && !m_tipsArea->isHidden())
        needed -= m_tipsArea->minimumSizeHint().height() + std::max(layout->spacing(), 0);
    // Brings the dialog to its final size before its height is read.
    dialog->adjustSize();
    const int wanted = dialog->frameGeometry().height() + placement::dialogGap();
    const int room = std::clamp(wanted, 0, m_scrollArea->viewport()->height() - needed);
    m_questionRoom->changeSize(0, room, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->invalidate();
    // The reserved room raises the height that the column needs, which can leave too little for
    // the tips.
    _fitTips();
    // Applies the layout now instead of at the next event, since placeQuestion measures the
    // widgets right after this returns.
    layout->activate();

    // placeQuestion can call this twice for one dialog; the second time the handler is already
    // connected.
    if (std::exchange(m_roomedQuestion, dialog) == dialog)
        return;
    // Through the column that holds the room: a question that goes with the window finds it gone already.
    QWidget *column = m_scrollArea->widget();
    connect(dialog, &QObject::destroyed, column, [this, column, dialog] {
        if (m_roomedQuestion && m_roomedQuestion != dialog)
            return; // a later question has the room now
        m_questionRoom->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        column->layout()->invalidate();
    });
}

// Listens to the viewport, the column and the button column, and only reacts: the event is passed
// on in every case, so the widgets still handle it themselves.
bool KZephWindowLoadingWidgetV2::eventFilter(QObject *watched, QEvent *event)
{
    const bool resized = event->type() == QEvent::Resize && m_scrollArea && watched == m_scrollArea->viewport();
    const bool relaid = event->type() == QEvent::LayoutRequest;
    if (relaid && watched == m_buttonColumn)
        _fitButtonColumn();
    else if (resized || (relaid && m_scrollArea && watched == m_scrollArea->widget()))
        _fitWindow();
    return QWidget::eventFilter(watched, event);
}

// Adds a new page to the stack and returns its layout, with center set to the page. The opening
// stretch is in place; the caller has to add the closing one after its own widgets, or the
// contents sink to the bottom.
QVBoxLayout *KZephWindowLoadingWidgetV2::_createCenterLayout(QWidget *&center)
{
    center = new QWidget(this);
    m_stackedLayout->addWidget(center);
    auto *layout = new QVBoxLayout(center);
    layout->setContentsMargins({}); // the stretches around the page are its margins, and give way in a short window
    layout->setSpacing(0);
    layout->addStretch();
    return layout;
}

// The property names both the font and the colour. _setLabelColor remembers it on the label, which
// is how onSkinChanged finds the colour again.
void KZephWindowLoadingWidgetV2::_initTextLabel(QLabel *label, const QString &property)
{
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(KDrawHelper::getFontFromTheme(kThemeClass, property));
    _setLabelColor(label, property);
}

// Laying the two labels out here takes them from the hidden store of _createMainLayout and makes
// them children of the row.
QWidget *KZephWindowLoadingWidgetV2::_createNameRow(QLabel *iconLabel, QLabel *nameLabel)
{
    _initTextLabel(nameLabel, kFileNameText);
    iconLabel->setFixedSize(KLiteStyle::dpiScaledSize(16, 16));
    auto *row = new QWidget(this);
    row->setFixedWidth(px(280));
    auto *layout = tightLayout<QHBoxLayout>(row, 7);
    layout->addStretch();
    addCentred(layout, iconLabel);
    addCentred(layout, nameLabel);
    layout->addStretch();
    return row;
}

QWidget *KZephWindowLoadingWidgetV2::_createStatusRow(QLabel *textLabel)
{
    auto *row = new QWidget(this);
    row->setObjectName("statusTextWidget");
    m_loadingTextLabel = new QLabel(row);
    m_loadingDotsLabel = new QLabel(row);
    // The labels on either side have the same fixed width, so the text between them stays centred
    // and does not move when the dots change.
    m_loadingTextLabel->setFixedWidth(px(20));
    m_loadingDotsLabel->setFixedWidth(px(20));

    auto *layout = tightLayout<QHBoxLayout>(row);
    for (QLabel *label : {m_loadingTextLabel, textLabel, m_loadingDotsLabel}) {
        _initTextLabel(label, KDrawHelper::Prop_Text);
        layout->addWidget(label);
    }
    return row;
}

void KZephWindowLoadingWidgetV2::_initLocalUI()
{
    if (m_localCenterWidget)
        return;

    QVBoxLayout *layout = _createCenterLayout(m_localCenterWidget);
    addCentred(layout, &m_localAnimLabel);
    // In the ring style the ring takes the place of the animation, whose label stays in the layout
    // but hidden.
    if (_isRingStyle()) {
        initProgressStack();
        addCentred(layout, m_progressStack);
        m_localAnimLabel.hide();
    }
    addCentred(layout, _createNameRow(&m_localFileIconLabel, &m_localFileNameLabel), 16);
    _initTextLabel(&m_localTextLabel, KDrawHelper::Prop_Text);
    m_localTextLabel.setText(tr("Opening file..."));
    addCentred(layout, &m_localTextLabel, 8);
    layout->addStretch();
}

// Builds the cloud page from top to bottom: picture, name, status and buttons. The optional
// buttons are not made here but by their own methods on first use, so those methods rely on the
// layouts and flags left behind.
void KZephWindowLoadingWidgetV2::_initCloudFileUI()
{
    if (m_cloudCenterWidget)
        return;

    QVBoxLayout *layout = _createCenterLayout(m_cloudCenterWidget);
    initProgressStack();
    addCentred(layout, &m_cloudAnimLabel);
    m_cloudAnimLabel.hide();
    addCentred(layout, m_progressStack);
    addCentred(layout, _createNameRow(&m_cloudFileIconLabel, &m_cloudFileNameLabel), 16);
    addCentred(layout, _createStatusRow(&m_cloudTextLabel), 8);
    m_buttonColumn = _initButtonColumn();
    addCentred(layout, m_buttonColumn, kSpacingAboveButtons);
    // The cached version's button goes in after this spacing, which the page keeps with or without it.
    m_offersCloudCache = m_openKind == OpenKind::Component;
    // _openCloudCacheButton counts on this item when it works out where its button goes.
    if (m_offersCloudCache)
        layout->addSpacing(px(kSpacingAboveButtons));
    m_cloudCenterLayout = layout;
    layout->addStretch();

    m_loadingTextTimer = new QTimer(this);
    m_loadingTextTimer->setInterval(kDotsIntervalMs);
    connect(m_loadingTextTimer, &QTimer::timeout, this, &Window::onRefreshLoadingText);
    if (m_offersDiagnosis || m_buttonsStacked)
        connect(this, &Window::retryStatusChanged, this, &Window::onRetryStatusChanged);

    // Done last, because the status text and button state need the labels, the buttons and the
    // flags set above.
    _showStatus(m_curDocID, tr("Loading"));
    _setOptionButtonState(m_curDocID);
}

// The button is created hidden, and whoever asked for it decides when it shows. index is its place
// in m_sideButtonLayout at the time of the call.
QPushButton *KZephWindowLoadingWidgetV2::_addSideButton(const QString &text, void (Window::*onClick)(), int index)
{
    auto *button = new QPushButton(text, this);
    button->hide();
    sizeAsButton(button);
    // Comes after sizeAsButton, whose minimum width it raises for a long text.
    padText(button);
    _setButtonStyle(button, true);
    connect(button, &QPushButton::clicked, this, onClick);
    m_sideButtonLayout->insertWidget(index, button, 0, Qt::AlignCenter);
    _orderButtonFocus();
    return button;
}

QWidget *KZephWindowLoadingWidgetV2::_initButtonColumn()
{
    sizeAsButton(&m_cancelButton);
    connect(&m_cancelButton, &QPushButton::clicked, this, &Window::onOptionButtonClicked);
    m_offersDiagnosis = KNuboDlgDralvexUtil::isCloudDiagnosticToolEnabled();
    m_offersApproval = KNuboDlgHelper::isSupportDownloadApproval();
    // These three flags are read once, here. The methods that create buttons later go by them, so
    // the arrangement cannot change halfway.
    m_buttonsStacked = KNuboDlgDralvexUtil::isSupportCloudLoadErrPageContentBtn();

    auto *column = new QWidget(this);
    auto *layout = tightLayout<QVBoxLayout>(column, m_buttonsStacked ? kButtonGap : 0);
    if (m_buttonsStacked) {
        addCentred(layout, &m_cancelButton);
        // When stacked, the side buttons go straight into the column. Otherwise they share a row
        // with the cancel button, and the column holds that row.
        m_sideButtonLayout = layout;
    } else {
        auto *row = new QWidget(column);
        m_sideButtonLayout = tightLayout<QHBoxLayout>(row, kButtonGap);
        addCentred(m_sideButtonLayout, &m_cancelButton);
        addCentred(layout, row);
    }
    layout->addStretch();
    // Set before the call below, since _fitButtonColumn returns at once without it.
    m_buttonColumn = column;
    _fitButtonColumn();
    // A button that appears or goes makes the column ask for a new layout, and eventFilter answers
    // by fitting its height.
    column->installEventFilter(this);
    return column;
}

// Makes the button on first use and returns the same one afterwards. If diagnosis is not offered
// or the button layout does not exist yet, nothing is made, so callers have to allow for null.
QPushButton *KZephWindowLoadingWidgetV2::_diagnosticButton()
{
    if (m_diagnosticButton || !m_offersDiagnosis || !m_sideButtonLayout)
        return m_diagnosticButton;
    // Under the cancel button, or to its left.
    const int cancel = m_sideButtonLayout->indexOf(&m_cancelButton);
    // The place is looked up rather than fixed, because an approval row may already stand before
    // the cancel button. In a row with cancel at 0, the new button takes 0 and pushes cancel to 1.
    m_diagnosticButton =
        _addSideButton(tr("net diagnostic"), &Window::onDiagnosticToolClick, m_buttonsStacked ? cancel + 1 : cancel);
    return m_diagnosticButton;
}

// Exists only in the stacked arrangement. It goes under the diagnostic button if there is one, or
// else directly under cancel.
QPushButton *KZephWindowLoadingWidgetV2::_openOnlineButton()
{
    if (m_openOnlineButton || !m_buttonsStacked || !m_sideButtonLayout)
        return m_openOnlineButton;
    // The lowest of the stacked buttons.
    QWidget *above = m_diagnosticButton ? static_cast<QWidget *>(m_diagnosticButton) : &m_cancelButton;
    m_openOnlineButton =
        _addSideButton(tr("open online"), &Window::onOpenOnlineBtnClick, m_sideButtonLayout->indexOf(above) + 1);
    return m_openOnlineButton;
}

QWidget *KZephWindowLoadingWidgetV2::_createApprovalRow()
{
    if (m_approvalRow || !m_offersApproval || !m_buttonColumn)
        return m_approvalRow;
    m_approvalRow = new QWidget(this);
    // Its two buttons are not hidden themselves, so showing or hiding the row is enough for both.
    m_approvalRow->hide();
    m_approvalRetryButton = createLiteButton(m_approvalRow, tr("Retry"), "KLiteButton_Text_Assist");
    m_applyDownloadButton = createLiteButton(m_approvalRow, tr("Apply to download"), "KLiteButton_Text_Major");
    connect(m_approvalRetryButton, &KLiteButton::clicked, this, &Window::onOptionButton);
    connect(m_applyDownloadButton, &KLiteButton::clicked, this, &Window::onShowDownloadApprovalDialog);

    auto *layout = tightLayout<QHBoxLayout>(m_approvalRow, kButtonGap);
    layout->addStretch();
    for (KLiteButton *button : {m_approvalRetryButton, m_applyDownloadButton}) {
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setMinimumWidth(px(kButtonWidth));
        layout->addWidget(button);
    }
    layout->addStretch();
    // Above the other buttons.
    static_cast<QBoxLayout *>(m_buttonColumn->layout())->insertWidget(0, m_approvalRow, 0, Qt::AlignCenter);
    _orderButtonFocus();
    return m_approvalRow;
}

KLiteButton *KZephWindowLoadingWidgetV2::_openCloudCacheButton()
{
    if (m_openCloudCacheButton || !m_offersCloudCache || !m_cloudCenterLayout)
        return m_openCloudCacheButton;
    m_openCloudCacheButton = createLiteButton(this, tr("view local cached version"), "KLiteButton_Status_Highlight");
    m_openCloudCacheButton->hide();
    connect(m_openCloudCacheButton, &KLiteButton::clicked, this, &Window::onOpenCloudCacheVersion);
    // Under the buttons and the spacing that waits for it.
    const int column = m_cloudCenterLayout->indexOf(m_buttonColumn);
    // At column + 1 is the spacing that _initCloudFileUI left, and + 2 is the place after it,
    // ahead of the closing stretch.
    m_cloudCenterLayout->insertWidget(column + 2, m_openCloudCacheButton, 0, Qt::AlignCenter);
    _orderButtonFocus();
    return m_openCloudCacheButton;
}

/// Tab goes through the buttons in the same order, whichever of them was made first.
void KZephWindowLoadingWidgetV2::_orderButtonFocus()
{
    // Buttons that do not exist yet are skipped, which is why each method that makes one calls
    // this again.
    QWidget *previous = &m_cancelButton;
    for (QWidget *button :
         std::initializer_list<QWidget *>{m_diagnosticButton, m_approvalRetryButton, m_applyDownloadButton,
                                          m_openOnlineButton, m_openCloudCacheButton}) {
        if (button) {
            setTabOrder(previous, button);
            previous = button;
        }
    }
}

/// The column keeps the height of one button while it shows none, and grows with the buttons that show.
void KZephWindowLoadingWidgetV2::_fitButtonColumn()
{
    if (!m_buttonColumn)
        return;
    // At a scale of 1, an empty column keeps 30, and two stacked buttons give 30 + 12 + 30 = 72.
    const int height = std::max(px(kButtonHeight), m_buttonColumn->layout()->minimumSize().height());
    if (m_buttonsStacked)
        m_buttonColumn->setMinimumHeight(height);
    else // side by side, at the height of their row
        m_buttonColumn->setFixedHeight(height);
}

// Builds the light window in one go, with its own picture stack, text and button in place of those
// of the cloud page, and starts the animation right away. It has no tips.
void KZephWindowLoadingWidgetV2::setupUi(QWidget *owner, const QString &fileName, const QString &suffix,
                                         const QVariantMap &options)
{
    m_openKind = OpenKind::Web;
    m_secondUi = true;
    m_ownerWidget = owner;
    m_filePath = options["filePath"].toString();

    QVBoxLayout *mainLayout = _createMainLayout();
    mainLayout->addStretch();
    // Takes the height that the tips would have, to balance the space above the page, and shrinks
    // like it.
    mainLayout->addSpacerItem(shrinkingSpace(px(kTipsHeight) + px(kSpaceBelowTips)));

    m_styleRing = new KZephRingsProgressBarV2(this);
    m_styleRing->setProgress(loading::kFullRingFrame);
    sizeAsPicture(m_styleRing);
    m_styleStack = new QStackedWidget(this);
    m_styleStack->addWidget(&m_cloudAnimLabel);
    m_styleStack->addWidget(m_styleRing);

    m_styleTextLabel = new QLabel(tr("loading"), this);
    m_styleButton = new QPushButton(this);
    m_styleButton->setFixedSize(px(kButtonWidth), px(kButtonHeight));
    connect(m_styleButton, &QPushButton::clicked, this, &Window::onOptionChanged);
    _updateOptionButton(OptionState::Cancel);

    // The local version is offered only when the options carry both the cooperation flag and a
    // path to open.
    if (options["cooperationStatusFromDb"].toBool() && !m_filePath.isEmpty()) {
        m_viewLocalButton = createLiteButton(this, tr("View local version"), "KLiteButton_Status_Highlight");
        m_viewLocalButton->hide();
        connect(m_viewLocalButton, &KLiteButton::clicked, this, &Window::onOpenLocalFileButtonClick);
    }

    QVBoxLayout *layout = _createCenterLayout(m_cloudCenterWidget);
    addCentred(layout, m_styleStack);
    addCentred(layout, _createNameRow(&m_cloudFileIconLabel, &m_cloudFileNameLabel), 16);
    addCentred(layout, _createStatusRow(m_styleTextLabel), 8);
    addCentred(layout, m_styleButton, kSpacingAboveButtons);
    addCentred(layout, m_viewLocalButton, kSpacingAboveButtons);
    layout->addStretch();

    const QString component = componentOf(suffix);
    const bool known = !component.isEmpty();
    // With the name "report" and a known suffix "docx", the label reads "report.docx" and the icon
    // is that of the component. An unknown suffix is used for the icon but not added to the name.
    m_cloudFileIconLabel.setPixmap(smallIcon(KDrawHelper::loadFileIconByType(known ? component : suffix)));
    showName(&m_cloudFileNameLabel, loading::fileNameFromPath(known ? fileName + '.' + suffix : fileName));

    m_cloudAnimation = _createFrameAnimation();
    startAnimation();
}

void KZephWindowLoadingWidgetV2::_updateOptionButton(OptionState mode)
{
    // None is stored but leaves the button as it looks, so the next real state sets text and style
    // again.
    if (std::exchange(m_optionState, mode) == mode || mode == OptionState::None)
        return;
    m_styleButton->setText(mode == OptionState::Cancel ? tr("Cancel") : tr("Retry"));
    _setButtonStyle(m_styleButton, mode == OptionState::Cancel);
}

void KZephWindowLoadingWidgetV2::_setButtonStyle(QPushButton *button, bool cancelStyle)
{
    // Remembered so that onSkinChanged can build the same sheet with the colours of the new skin.
    button->setProperty(kCancelStyleProperty, cancelStyle);
    loading::setSheetWhenShown(button, cancelStyle ? loading::cancelButtonSheet() : loading::retryButtonSheet());
}

void KZephWindowLoadingWidgetV2::_setLabelColor(QLabel *label, const QString &property)
{
    label->setProperty(kColorProperty, property);
    KNuboDlgHelper::setPaletteColor(label, QPalette::WindowText, KDrawHelper::getColorFromTheme(kThemeClass, property));
}

// Can be called before the local page is built: the labels are filled then but stay hidden. An
// empty path changes nothing.
void KZephWindowLoadingWidgetV2::setLocalFileInfo(const QString &path, bool bNewCreate)
{
    if (path.isEmpty())
        return;
    m_localTextLabel.setText(bNewCreate ? tr("Creating file...") : tr("Opening file..."));

    QString name = loading::fileNameFromPath(path);
    // A name without a suffix would give no type for the icon, so the page's widget type supplies
    // a whole name. A type not listed in newDocumentName keeps the name it had.
    if (const LoadingInfoV2 *page = _page(m_curDocID); page && QFileInfo(name).suffix().isEmpty())
        name = newDocumentName(page->docWidgetType, name);
    m_localFileIconLabel.setPixmap(smallIcon(KDrawHelper::loadIcon(QFileInfo(name))));
    if (bNewCreate)
        m_localFileNameLabel.setText(name);
    else
        showName(&m_localFileNameLabel, name);

    // Before the page exists the labels still wait in the hidden store. For a new file the name is
    // set but neither label is shown.
    const bool named = m_localCenterWidget && !bNewCreate;
    m_localFileIconLabel.setVisible(named);
    m_localFileNameLabel.setVisible(named);
}

void KZephWindowLoadingWidgetV2::setCloudFileName(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString name = loading::fileNameFromPath(path);
    m_cloudFileIconLabel.setPixmap(smallIcon(KDrawHelper::loadIcon(QFileInfo(name))));
    showName(&m_cloudFileNameLabel, name);
}

void KZephWindowLoadingWidgetV2::addLoadingtips(const LoadingInfoV2 &record, bool bNewCreate)
{
    const PerfProxy scope("KZephWindowLoadingWidgetV2::addLoadingtips");
    KZephLoadingTipsProxyV2 *proxy = KZephLoadingTipsProxyV2::instance();
    if (!proxy)
        return;
    LogModule{"KZephLoadingTipsProxy"}.info("bNewCreate%1", bNewCreate);
    // Recorded before the check for the tips stack, so an opening counts even in a window that has
    // no tips.
    proxy->recordStartOpenFile(record);
    if (!m_tipsStack)
        return;

    if (!proxy->isAllEnable() || bNewCreate) {
        m_tipsDefaultWidget->hide();
        m_tipsPluginWidget->hide();
        return;
    }
    QWidget *tips = m_tipsDefaultWidget;
    // The plugin's tips are preferred; the default ones appear when its library cannot be loaded.
    if (proxy->loadDll()) {
        tips = m_tipsPluginWidget;
        proxy->ensurePluginWidget(tips, m_widgetType, false);
    }
    m_tipsStack->setCurrentWidget(tips);
    tips->show();
}

void KZephWindowLoadingWidgetV2::onStopLoadingTips()
{
    if (KZephLoadingTipsProxyV2 *proxy = KZephLoadingTipsProxyV2::instance())
        proxy->ensureStopCarousel(m_tipsPluginWidget);
}

void KZephWindowLoadingWidgetV2::onSkinChanged()
{
    if (m_scrollArea)
        styleScrollBar(m_scrollArea->verticalScrollBar());
    // Finds the labels by the property that _setLabelColor left on them, wherever they sit below
    // this widget, and leaves the others alone. The buttons are found in the same way through
    // _setButtonStyle.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (const QVariant property = label->property(kColorProperty); property.isValid())
            _setLabelColor(label, property.toString());
    }
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (const QVariant cancelStyle = button->property(kCancelStyleProperty); cancelStyle.isValid())
            _setButtonStyle(button, cancelStyle.toBool());
    }
}

void KZephWindowLoadingWidgetV2::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The blurred background covers the whole widget when it can be drawn. Otherwise the theme's
    // background is painted, which the transparent scroll area lets through.
    if (m_blurSupport && m_blurSupport->drawBackground(&painter, rect()))
        return;
    QStyleOption option;
    option.initFrom(this);
    KDrawHelper::drawBackGround(&painter, kThemeClass, option, rect());
}
