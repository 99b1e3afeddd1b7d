// How the agreement dialog looks.

#include "account/loginprotocoldlg.h"

#include "controls/thinscrollbarstyle.h"
#include "core/helper.h"

#include "runtime/i18n.h"
#include "shell/application.h"
#include "shell/skin.h"
#include "widgets/litebutton.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>

using namespace KDrawHelper;
using KNuboDlgHelper::setPaletteColor;

namespace {

// Serves both as the shadow's blur and as the free border that cardRect leaves around the card, so
// the shadow has room inside the window.
constexpr int kShadowWidth = 26;
constexpr int kTitlePoints = 13;
constexpr int kTextPoints = 10;

QFont dialogFont(int pointSize)
{
    return QFont("Microsoft YaHei", pointSize);
}

KLiteButton *createButton(const QString &text, const QString &themeClass)
{
    auto *button = new KLiteButton(nullptr, KLiteButton::SizeType::Custom);
    button->setText(text);
    button->applyThemeClass(themeClass);
    button->setFont(dialogFont(kTextPoints));
    button->setBorderRadius(KLiteStyle::px(2));
    button->setContentsMargins({});

    QSize size = KLiteStyle::dpiScaledSize(94, 30);
    // Translated texts may outgrow the button: at normal scale a text 100 pixels wide gives 108,
    // while one of 60 keeps the 94.
    if (nxl::i18n::internationalUi())
        size.setWidth(qMax(size.width(), button->fontMetrics().horizontalAdvance(text) + 2 * KLiteStyle::px(4)));
    button->setFixedSize(size);
    return button;
}

// The row has no parent yet; addLayout in initUi hands it, and the widgets in it, to the dialog.
QHBoxLayout *createRow()
{
    auto *row = new QHBoxLayout;
    resetLayout(row);
    return row;
}

} // namespace

void KNuboLoginProtocolDlg::initUi()
{
    const KZephApplication *application = KZephApplication::instance();
    // Has to come before the rows are built, since bySkin and cardColor read it for each colour.
    m_dark = application && application->zephSkin()->isDarkSkin();
    // Leaves the border outside the painted card transparent, where the shadow falls.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setFixedSize(KLiteStyle::dpiScaledSize(512, 382));

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(KLiteStyle::px(kShadowWidth));
    shadow->setOffset(0, KLiteStyle::px(8));
    shadow->setColor(QColor(0, 0, 0, m_dark ? 153 : 76));
    setGraphicsEffect(shadow);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(KLiteStyle::px(12));
    // Of these 50 units, 26 are the shadow's border and 24 the card's inner padding. The width
    // left, 512 - 100 = 412, is that of the text box.
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(50, 50, 50, 50));
    layout->addLayout(createTitleRow());
    layout->addLayout(createTextRow());
    layout->addLayout(createLinkRow());
    layout->addLayout(createButtonRow());
}

QLabel *KNuboLoginProtocolDlg::createLabel(const QString &text, const char *themeSuffix, int pointSize) const
{
    auto *label = new KLiteLabel(text);
    // The theme class is built from the class name, as in "KNuboLoginProtocolDlg_labelTitle", so
    // renaming the class also changes what the theme must define.
    label->applyThemeClass(QString(staticMetaObject.className()) + themeSuffix);
    label->setFont(dialogFont(pointSize));
    setWidgetPaletteFromTheme(label);
    // Set after the theme's palette, so that this colour is the one that remains.
    setPaletteColor(label, QPalette::WindowText, bySkin({12, 15, 23}, {255, 255, 255, 242}));
    return label;
}

QLayout *KNuboLoginProtocolDlg::createTitleRow() const
{
    QHBoxLayout *row = createRow();
    row->addWidget(createLabel(field("displayname") + tr("update"), "_labelTitle", kTitlePoints));
    row->addStretch();
    return row;
}

QLayout *KNuboLoginProtocolDlg::createTextRow()
{
    auto *text = new QTextEdit;
    text->setFixedSize(KLiteStyle::dpiScaledSize(412, 164));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setFont(dialogFont(kTextPoints));
    text->setText(field("diff"));
    // Removes the document's own margin, so the text lines up with the title and link rows.
    text->document()->setDocumentMargin(0);
    // The same colour as the painted card, so that the text box does not stand out from it.
    setPaletteColor(text, QPalette::Base, cardColor());
    setPaletteColor(text, QPalette::Text, bySkin({68, 78, 99}, {255, 255, 255, 153}));
    // In a scroll area the viewport receives the mouse and menu events, so the filter goes there
    // and not on the text box.
    text->viewport()->installEventFilter(this);

    auto *barStyle = new KLoginProtocolScrollBarStyle(nullptr, 6);
    // setStyle does not take ownership, so the scroll bar is made the parent and the style goes
    // when the bar does.
    barStyle->setParent(text->verticalScrollBar());
    barStyle->setBackgroundColor(cardColor());
    barStyle->setDarkMode(m_dark);
    barStyle->updateHandleColors();
    text->verticalScrollBar()->setStyle(barStyle);
    text->verticalScrollBar()->setSingleStep(KLiteStyle::px(10));

    QHBoxLayout *row = createRow();
    row->addStretch();
    row->addWidget(text);
    row->addStretch();
    return row;
}

QLayout *KNuboLoginProtocolDlg::createLinkRow()
{
    auto *link = new KLiteClickableLabel(field("displayname"));
    link->applyThemeClass(QString(staticMetaObject.className()) + "_labelLink");
    link->setFont(dialogFont(kTextPoints));
    // A long agreement name is shortened to fit the row.
    link->setTextAutoElide(true);
    setPaletteColor(link, QPalette::WindowText, bySkin({65, 127, 249}, {73, 143, 242, 216}));
    connect(link, &KLiteClickableLabel::labelClicked, this, &KNuboLoginProtocolDlg::onLinkClicked);

    QHBoxLayout *row = createRow();
    row->setSpacing(KLiteStyle::px(6));
    row->addWidget(createLabel(tr("View full version"), "_labelLookFull", kTextPoints));
    row->addWidget(link);
    row->addStretch();
    return row;
}

QLayout *KNuboLoginProtocolDlg::createButtonRow()
{
    KLiteButton *ok =
        createButton(isAffect() ? tr("Agree to the agreement") : tr("I know"), "KZephMessageContentDlgDefButton");
    // The text hangs on the same test as onCancelButtonClicked, so the button does what it says;
    // change both together.
    KLiteButton *cancel = createButton(offersNoMoreReminders() ? tr("No more reminders") : tr("Remind me later"),
                                       "KZephMessageContentDlgButton");
    connect(ok, &KLiteButton::clicked, this, &KNuboLoginProtocolDlg::onOKButtonClicked);
    connect(cancel, &KLiteButton::clicked, this, &KNuboLoginProtocolDlg::onCancelButtonClicked);
    // A mere notice offers nothing to put off. The hidden button takes no room, and the other one
    // moves to the right edge.
    if (!isAffect())
        cancel->hide();

    QHBoxLayout *row = createRow();
    row->setSpacing(KLiteStyle::px(16));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QColor KNuboLoginProtocolDlg::cardColor() const
{
    return bySkin(Qt::white, "#323233");
}

// At normal scale the 512 by 382 window holds a card of 460 by 330. The mask of the tips dialog
// uses the same rectangle, so it covers the card and not the shadow.
QRect KNuboLoginProtocolDlg::cardRect(const QRect &window)
{
    return window - KLiteStyle::dpiScaledMargins(kShadowWidth, kShadowWidth, kShadowWidth, kShadowWidth);
}

void KNuboLoginProtocolDlg::paintEvent(QPaintEvent *)
{
    // Only the card is painted; the graphics effect derives the shadow from its shape.
    QPainter painter(this);
    drawPanel(&painter, cardRect(rect()), cardColor(), bySkin("#D7D9DE", {255, 255, 255, 51}),
              {AllCorners, KLiteStyle::dpiScaled(3)});
}
