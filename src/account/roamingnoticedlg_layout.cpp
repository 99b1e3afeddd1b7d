// How the roaming notice looks.

#include "account/roamingnoticedlg.h"

#include "core/addinsettings.h"
#include "core/helper.h"

#include "widgets/hittest.h"
#include "widgets/litebutton.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QStackedWidget>

using namespace KDrawHelper;
using KNuboDlgHelper::replaceRoamingName;

namespace {

// Unscaled width of the see-through ring around the card, in which the shadow falls. The window
// size, the layout margins and cardRect() all count it in, so the painted card and its contents
// stay aligned when it changes.
constexpr int kShadowWidth = 20;
constexpr char kFaintText[] = "#808080";

class KZephRoamingIconButton : public KLiteButton
{
public:
    explicit KZephRoamingIconButton(const QString &text, const char *themeClass = "KZephRoamingIconButton",
                                    int iconSide = 0)
    {
        applyThemeClass(themeClass);
        setText(text);
        // The default side of 0 leaves no room for an icon, so a button built that way shows text
        // alone until its caller sets another icon size.
        setIconSize(KLiteStyle::dpiScaledSize(iconSide, iconSide));
    }
};

class KZephRoamingModeNoticeNavButton : public KZephRoamingIconButton
{
public:
    explicit KZephRoamingModeNoticeNavButton(const QString &text)
        : KZephRoamingIconButton(text, "KZephRoamingModeNoticeNavButton", 24)
    {
        setCursor(Qt::PointingHandCursor);
    }
};

class KZephRoamingModeNoticeClickLabel : public KZephRoamingIconButton
{
public:
    explicit KZephRoamingModeNoticeClickLabel(const QString &text)
        : KZephRoamingIconButton(text, "KZephRoamingModeNoticeClickLabel")
    {
        setCursor(Qt::PointingHandCursor);
    }
};

class KZephRoamingModeNoticeLowerClickLabel : public KLiteClickableLabel
{
public:
    explicit KZephRoamingModeNoticeLowerClickLabel(const QString &text)
        : KLiteClickableLabel(text)
    {
        applyThemeClass("KZephRoamingModeNoticeLowerClickLabel");
        setUnderlineMode(UnderlineMode::Always);
    }

protected:
    // The faint colour holds only while the label is enabled; a disabled label falls back to the
    // base class's colour.
    QColor textColor() const override { return isEnabled() ? kFaintText : KLiteClickableLabel::textColor(); }
};

class KZephRoamingModeNoticeTextLabel : public QLabel
{
public:
    explicit KZephRoamingModeNoticeTextLabel(const QString &text, int pixelSize = 0)
        : QLabel(text)
    {
        setProperty(ObjectThemeClassName, "KZephRoamingModeNoticeTextLabel");
        setTextFormat(Qt::PlainText);
        // Mouse events pass through the text to the page underneath, by which the notice is
        // dragged.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        KNuboDlgHelper::setPaletteColor(this, QPalette::WindowText, kFaintText);
        // With a size of 0 the label keeps the font it already has. A positive size is given
        // unscaled and converted here.
        if (pixelSize > 0) {
            QFont sized = font();
            sized.setPixelSize(KLiteStyle::px(pixelSize));
            setFont(sized);
        }
    }
};

/// A page of the notice, by which the notice can be dragged.
class KZephRoamingModeNoticePanel : public QWidget
{
public:
    KZephRoamingModeNoticePanel() { setProperty(ObjectThemeClassName, "KZephRoamingModeNoticePanel"); }

protected:
    bool event(QEvent *event) override
    {
        // A hidden page must not claim the caption, hence the visibility test first. A claimed
        // event ends here; the others take the normal path through QWidget.
        return (isVisible() && KLiteHitTestEvent::claimCaption(event, rect())) || QWidget::event(event);
    }
};

// Makes a layout whose gaps are all explicit: spacing is 0, and the margins are given unscaled.
// With a parent the layout is installed on that widget; without one it has to be added to another
// layout, which then takes ownership.
template <typename Layout>
Layout *createBox(int left, int top, int right, int bottom, QWidget *parent = nullptr)
{
    auto *box = new Layout(parent);
    box->setSpacing(0);
    box->setContentsMargins(KLiteStyle::dpiScaledMargins(left, top, right, bottom));
    return box;
}

QLabel *createPicture(const QString &name, int width, int height)
{
    auto *picture = new QLabel;
    picture->setPixmap(loadPixmap(name, width, height));
    // The size is fixed apart from the pixmap, so the page keeps its arrangement even if the
    // picture comes out empty.
    picture->setFixedSize(KLiteStyle::dpiScaledSize(width, height));
    return picture;
}

// The style sheet must hold a %1 for the font size, which is filled with a whole number of scaled
// pixels: at a scale of 1.25, 22 becomes 27.5 and is written as 28.
QLabel *createStyledText(const QString &text, const QString &styleSheet, int pixelSize)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(styleSheet.arg(qRound(KLiteStyle::dpiScaled(pixelSize))));
    return label;
}

KLiteButton *createAnswerButton(const QString &text, const char *themeClass)
{
    auto *button = new KZephRoamingIconButton(text, themeClass);
    // The margins pad the text and set no width, so a longer translation can widen the button. The
    // row shares out the remaining width.
    button->setContentsMargins(KLiteStyle::dpiScaledMargins(18, 8, 18, 8));
    return button;
}

} // namespace

// Builds the whole widget tree. The helpers return widgets and layouts without a parent; they get
// their owner once they are added to the layout installed on the dialog.
void KZephRoamingModeNoticeDlg::initUi()
{
    // Without this attribute the ring outside the card could not show what lies behind the window,
    // and the shadow would have nothing to fade into.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    // The card measures 488 by 434 and the ring adds 20 on each side, so the window is 528 by 474
    // before scaling.
    setFixedSize(KLiteStyle::dpiScaledSize(488 + 2 * kShadowWidth, 434 + 2 * kShadowWidth));

    auto *shadow = new QGraphicsDropShadowEffect(this);
    // The blur is as wide as the ring and the offset below is zero, so the shadow spreads evenly
    // and has room on all four sides.
    shadow->setBlurRadius(KLiteStyle::px(kShadowWidth));
    shadow->setColor(QColor(0, 0, 0, 50));
    shadow->setOffset(0, 0);
    setGraphicsEffect(shadow);

    m_stack = new QStackedWidget;
    // A QStackedWidget starts on the first page added to it, so the introduction has to go in
    // before the details.
    m_stack->addWidget(m_introPanel = createIntroPanel());
    m_stack->addWidget(m_detailPanel = createDetailPanel());

    // The margins include the ring: the content begins 12 below the card's top edge and ends 20
    // above its bottom edge.
    auto *layout = createBox<QVBoxLayout>(kShadowWidth, 12 + kShadowWidth, kShadowWidth, 20 + kShadowWidth, this);
    layout->addLayout(createTopBar());
    // The stretch hands the pages all the height that the top bar leaves.
    layout->addWidget(m_stack, 1);
}

QLayout *KZephRoamingModeNoticeDlg::createTopBar()
{
    auto *back = new KZephRoamingModeNoticeNavButton(tr("Return"));
    back->setIcon(loadIcon("NavReturn;NavReturn-hover;NavReturn-down"));
    connect(back, &KLiteButton::clicked, this, &KZephRoamingModeNoticeDlg::onReturnToIntro);
    // Kept as a member because the button's visibility changes after the bar is built.
    m_returnButton = back;

    // Keeps the bar's height while the other button is hidden.
    auto *blank = new KZephRoamingIconButton(" ");
    // The placeholder has nothing to activate, so the Tab key must not stop at it.
    blank->setFocusPolicy(Qt::NoFocus);

    auto *bar = createBox<QHBoxLayout>(0, 0, 0, 0);
    bar->addWidget(back);
    bar->addStretch();
    bar->addWidget(blank);
    return bar;
}

QWidget *KZephRoamingModeNoticeDlg::createIntroPanel()
{
    auto *panel = new KZephRoamingModeNoticePanel;
    auto *layout = createBox<QVBoxLayout>(0, 0, 0, 0, panel);
    layout->addWidget(createPicture("romingnotice_intro", 260, 153), 0, Qt::AlignHCenter);
    layout->addLayout(createIntroText());
    layout->addLayout(createButtonRow());
    // This gap gives way when the description needs a second line.
    layout->addSpacerItem(new QSpacerItem(0, KLiteStyle::px(36), QSizePolicy::Minimum, QSizePolicy::Maximum));
    // The spacer above is 36 at most and can shrink to nothing. This stretch takes whatever height
    // is left and so holds the agreement row at the bottom of the page.
    layout->addStretch();
    layout->addLayout(createAgreementRow());
    return panel;
}

QLayout *KZephRoamingModeNoticeDlg::createIntroText()
{
    QLabel *title =
        createStyledText(replaceRoamingName(tr("Synchronize Work Environment")),
                         "QLabel {color:rgba(0,0,0,204);font-family:'Microsoft YaHei';font-size:%1px;}", 22);
    QLabel *description = createStyledText(
        replaceRoamingName(tr("\"Synchronize Work Environment\" is enabled by default, files can be accessed across "
                              "different terminal,")),
        "QLabel {color:#4D4D4D;font-family:'Microsoft YaHei';font-size:%1px;}", 14);
    description->setWordWrap(true);

    auto *more = new KZephRoamingModeNoticeClickLabel(tr("More"));
    // The tooltip repeats the sentence together with the link text that ends it. Turning it into
    // rich text lets Qt wrap it, where a plain tooltip would be one long line; the conversion also
    // escapes characters that would read as markup.
    more->setToolTip(Qt::convertFromPlainText(description->text() + more->text(), Qt::WhiteSpaceNormal));
    connect(more, &KLiteButton::clicked, this, &KZephRoamingModeNoticeDlg::onViewCloudBackupDetail);

    auto *row = createBox<QHBoxLayout>(28, 16, 28, 0);
    row->addWidget(description, 1);
    row->addSpacing(KLiteStyle::px(1));
    // Aligned to the bottom so that the link stays beside the last line when the description
    // wraps.
    row->addWidget(more, 0, Qt::AlignBottom);

    auto *block = createBox<QVBoxLayout>(0, 30, 0, 32);
    block->addWidget(title, 0, Qt::AlignHCenter);
    block->addLayout(row);
    return block;
}

QLayout *KZephRoamingModeNoticeDlg::createButtonRow()
{
    KLiteButton *ok = createAnswerButton(tr("OK"), "KZephRoamingModeNoticeCtrlButton");
    KLiteButton *cancel = createAnswerButton(tr("Cancel"), "KZephRoamingModeNoticeCancelButton");
    connect(ok, &KLiteButton::clicked, this, &KZephRoamingModeNoticeDlg::onOkButtonClicked);
    connect(cancel, &KLiteButton::clicked, this, &KZephRoamingModeNoticeDlg::onCancelButtonClicked);

    // Equal stretch makes the answers equally wide as long as their texts fit: 488 less two
    // margins of 100 and the gap of 20 leaves 268, or 134 for each.
    auto *row = createBox<QHBoxLayout>(100, 0, 100, 0);
    row->addWidget(ok, 1);
    row->addSpacing(KLiteStyle::px(20));
    row->addWidget(cancel, 1);
    return row;
}

QLayout *KZephRoamingModeNoticeDlg::createAgreementRow()
{
    auto *privacy = new KZephRoamingModeNoticeLowerClickLabel(tr("Privacy Agreement"));
    auto *service = new KZephRoamingModeNoticeLowerClickLabel(tr("Online-Service Agreements"));
    connect(privacy, &KLiteClickableLabel::labelClicked, this, &KZephRoamingModeNoticeDlg::onPrivacyAgreement);
    connect(service, &KLiteClickableLabel::labelClicked, this, &KZephRoamingModeNoticeDlg::onOnlineServiceAgreements);

    auto *row = createBox<QHBoxLayout>(0, 0, 0, 0);
    row->addStretch();
    // The layout adds no spacing, so the blanks between words come from the strings themselves. A
    // translation has to keep them where its language needs them.
    row->addWidget(new KZephRoamingModeNoticeTextLabel(tr("View ")));
    row->addWidget(privacy);
    row->addWidget(new KZephRoamingModeNoticeTextLabel(tr(" and ")));
    row->addWidget(service);
    row->addStretch();
    return row;
}

QWidget *KZephRoamingModeNoticeDlg::createDetailPanel()
{
    auto *explanation = new KZephRoamingModeNoticeTextLabel(
        replaceRoamingName(tr("\"Synchronize Work Environment\" will upload and save the open documents in the "
                              "cloud,and you can access these documents when log in to your account on other "
                              "terminals such as mobile phones.")),
        14);
    // The text is wrapped within 392 unscaled pixels: the card's 488, less the page's margins of
    // 18 and the label's own of 30 on both sides.
    explanation->setWordWrap(true);
    explanation->setContentsMargins(KLiteStyle::dpiScaledMargins(30, 0, 30, 0));
    auto *settings = new KZephRoamingModeNoticeTextLabel(
        replaceRoamingName(tr("Function Settings: \"TYX Home > Settings > Synchronous Work Environment\"")), 12);

    auto *folder = new KZephRoamingModeNoticeClickLabel(tr("Quickly view cloud documents"));
    folder->setIcon(loadIcon("OpenFolder"));
    // Replaces the icon size of 0 set by the constructor; the icon would have no room otherwise.
    folder->setIconSize(KLiteStyle::dpiScaledSize(24, 24));
    folder->setSpacing(KLiteStyle::px(10));
    connect(folder, &KLiteButton::clicked, this, &KZephRoamingModeNoticeDlg::onViewCloudBackupFolder);

    auto *panel = new KZephRoamingModeNoticePanel;
    auto *layout = createBox<QVBoxLayout>(18, 35, 18, 0, panel);
    layout->addWidget(createPicture("romingnotice_cloudbackup", 90, 90), 0, Qt::AlignHCenter);
    layout->addSpacing(KLiteStyle::px(44));
    layout->addWidget(explanation);
    layout->addSpacing(KLiteStyle::px(24));
    layout->addWidget(settings, 0, Qt::AlignHCenter);
    layout->addSpacing(KLiteStyle::px(26));
    layout->addWidget(folder, 0, Qt::AlignHCenter);
    layout->addStretch();
    return panel;
}

QRect KZephRoamingModeNoticeDlg::cardRect() const
{
    // At a scale of 1 this is the 488 by 434 rectangle that starts at (20, 20) in the window.
    return rect() - KLiteStyle::dpiScaledMargins(kShadowWidth, kShadowWidth, kShadowWidth, kShadowWidth);
}

void KZephRoamingModeNoticeDlg::paintEvent(QPaintEvent *)
{
    // The class name is the key to the theme's background and corner radius, so renaming the class
    // detaches it from its theme entry. White stands in for a missing background colour.
    const QString themeClass = staticMetaObject.className();
    QPainter painter(this);
    drawPanel(&painter, cardRect(), getColorFromTheme(themeClass, Prop_Background, Qt::white), {},
              {AllCorners, KLiteStyle::dpiScaled(getHintFromTheme(themeClass, Prop_BorderRadius))});
}
