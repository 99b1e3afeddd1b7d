/*
 * Reads the pane's fonts and colours from a theme class and builds its labels, links, icons,
 * separators and buttons with them. Widgets whose look depends on the theme register a function
 * through followSkin(), which runs at once and again after a reload. Those functions look colours
 * up by key when they run, so reload() has to refill the table before calling them. Sizes are
 * given in logical pixels and scaled when they are applied.
 */
#include "tabpane/filepanestyle.h"

#include "controls/buttons.h"
#include "controls/easyflatbutton.h"
#include "controls/helper.h"
#include "controls/panelook.h"
#include "core/helper.h"
#include "runtime/switches.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>

namespace knubodlg {

namespace {

constexpr int kIconSize = 16;
constexpr int kButtonHeight = 30;
constexpr int kButtonPadding = 20;
constexpr int kDividerHeight = 14;

/// Each colour of the theme class, and what stands in when the theme lacks it.
constexpr std::pair<const char *, QRgb> kColors[] = {
    {"rename", 0x5087E5},
    {"dir_file_msg", 0x4F5D79},
    {"filename_label", 0x36425A},
    {"tip_label", 0x8B97AF},
    {"click_label_normal", 0x417FF9},
    {"click_label_hover", 0x1F72F1},
    {"click_label_click", 0x608DFA},
    {"file_radar_message", 0x4F5D79},
    {"file_radar_click_normal", 0x417FF9},
    {"file_radar_click_hover", 0x608DFA},
    {"file_radar_click_click", 0x1F72F1},
    {"file_radar_blackground", 0xECF2FE},
    {"separator", 0xF3F4F5},
    {"separator-vertical", 0xF3F4F5},
    {"cancel_blackground_normal", 0xFFFFFF},
    {"cancel_blackground_hover", 0xEDF0F2},
    {"cancel_blackground_down", 0xE8EBEF},
    {"cancel_blackground_disable", 0xFFFFFF},
    {"cancel_border_normal", 0xD7D9DE},
    {"cancel_border_hover", 0xB9BDC6},
    {"cancel_border_down", 0xAFB3BD},
    {"cancel_border_disable", 0xECECEC},
    {"cancel_text_normal", 0x36425A},
    {"cancel_text_hover", 0x36425A},
    {"cancel_text_down", 0x36425A},
    {"cancel_text_disable", 0xB7BFD0},
    {"link_text_normal", 0x417FF9},
    {"viewall_normal", 0x8B97AF},
    {"viewall_hover", 0x4F5D79},
    {"viewall_down", 0x36425A},
};

} // namespace

// The suffix has to be added before initStyle(), which reads fonts and colours from the class
// named in m_themeClass.
FilePaneStyle::FilePaneStyle()
    : m_themeClass(kStatusPaneThemeClass)
{
    if (nxl::kcmc::support("PDFCustomProductName"))
        m_themeClass += "_PDFStandAlone";
    initStyle();
}

void FilePaneStyle::initStyle()
{
    m_titleFont = KDrawHelper::getFontFromThemeWithDpi(m_themeClass, "font12");
    m_valueFont = KDrawHelper::getFontFromThemeWithDpi(m_themeClass, "font14");
    // The fallback goes through QColor(QRgb), which ignores the alpha bits, so 0x5087E5 becomes an
    // opaque colour. A key missing from kColors is never filled in, and color() then returns an
    // invalid colour: new keys belong in that table.
    for (const auto &[key, fallback] : kColors)
        m_colors.insert(key, KDrawHelper::getColorFromTheme(m_themeClass, key, QColor(fallback)));
}

// Fonts are read again too, but the makers below set them once, outside followSkin(); widgets that
// already exist keep the font they were made with.
void FilePaneStyle::reload()
{
    initStyle();
    for (const auto &apply : std::as_const(m_appliers))
        apply();
}

// Functions are kept for the life of this object and cannot be taken back, so call it once per
// widget and purpose; calling it on each update would make the list grow.
void FilePaneStyle::followSkin(const std::function<void()> &apply)
{
    apply();
    m_appliers.append(apply);
}

void FilePaneStyle::setTextColor(QWidget *widget, const char *key)
{
    // The key is captured as a pointer, not as text, so it must outlive the widget; a string
    // literal does.
    followSkin([=, this] { helper::applyTextColor(widget, color(key)); });
}

void FilePaneStyle::setFill(QWidget *widget, const char *key)
{
    // A child widget does not paint its Window colour by itself; without this the colour set below
    // would not show.
    widget->setAutoFillBackground(true);
    followSkin([=, this] { KNuboDlgHelper::setPaletteColor(widget, QPalette::Window, color(key)); });
}

void FilePaneStyle::setClickableLabelColors(KLiteClickableLabel *label, const LinkColors &colors) const
{
    helper::setLabelPalette(label, color(colors.normal), color(colors.hover), color(colors.pressed));
    // With the pane's theme class a link would paint the card's background over a tinted row.
    label->applyThemeClass({});
}

// The height is fixed at one line, while makeValue() sets it as a minimum, so a value may grow
// taller than a line and a title may not.
KLiteLabel *FilePaneStyle::makeTitle(const QString &text, QWidget *parent)
{
    auto *label = new KLiteLabel(text, parent);
    label->setFont(m_titleFont);
    label->setFixedHeight(KLiteStyle::px(kLineHeight));
    setTextColor(label, "tip_label");
    return label;
}

KLiteLabel *FilePaneStyle::makeValue(QWidget *parent)
{
    auto *label = new KLiteLabel(parent);
    label->setFont(m_valueFont);
    label->setMinimumHeight(KLiteStyle::px(kLineHeight));
    setTextColor(label, "dir_file_msg");
    return label;
}

KLiteClickableLabel *FilePaneStyle::makeLink(const QString &text, QWidget *parent, const LinkColors &colors)
{
    auto *link = new KLiteClickableLabel(text, parent);
    link->setFont(m_valueFont);
    link->setAlignment(Qt::AlignCenter);
    // Fixed in both directions makes a layout keep to the size hint, which follows the text,
    // instead of stretching the clickable area.
    link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    link->setFixedHeight(KLiteStyle::px(kLineHeight));
    // The capture copies the LinkColors struct although it came in as a reference, so a temporary
    // argument is fine. The strings its pointers lead to must still last.
    followSkin([=, this] { setClickableLabelColors(link, colors); });
    return link;
}

QLabel *FilePaneStyle::makeIcon(const QString &name, const QSize &size, const QMargins &margins, QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setFixedSize(KLiteStyle::dpiScaledSize(size));
    // The margins lie inside the fixed size: a width of 24 with a left margin of 8 leaves 16 for
    // the picture.
    icon->setContentsMargins(KLiteStyle::dpiScaledMargins(margins));
    // With an empty name nothing is registered, so a picture set later by the caller is not
    // overwritten on reload.
    if (!name.isEmpty())
        followSkin([=] { icon->setPixmap(KDrawHelper::loadPixmap(name, kIconSize, kIconSize)); });
    return icon;
}

QWidget *FilePaneStyle::makeSeparator(Qt::Orientation orientation, QWidget *parent)
{
    const bool horizontal = orientation == Qt::Horizontal;
    auto *line = new QLabel(parent);
    // A horizontal line is at least as wide as a row and may stretch with the layout; a vertical
    // one is fixed at 1 by 14.
    if (horizontal) {
        line->setMinimumWidth(KLiteStyle::px(kRowWidth));
        line->setFixedHeight(KLiteStyle::px(1));
    } else {
        line->setFixedSize(KLiteStyle::dpiScaledSize(1, kDividerHeight));
    }
    setFill(line, horizontal ? "separator" : "separator-vertical");
    return line;
}

KEasyFlatButton *FilePaneStyle::makeButton(const QString &text, int width, QWidget *parent)
{
    auto *button = new KEasyFlatButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(m_valueFont);
    // Comes after setFont(), because the width is measured with the button's own font.
    setButtonText(button, text, width);
    followSkin([=] { applyOkButtonLook(button); });
    return button;
}

void FilePaneStyle::setButtonText(KEasyFlatButton *button, const QString &text, int width)
{
    button->setText(text);
    // The text's width is in device pixels already, so only the padding is scaled. At a scale of
    // 1, a width of 80 and a text of 70 need 90 and get 90; a text of 50 needs 70 and gets 80.
    // Change a button's text through here, or its size will not follow.
    const int needed = button->fontMetrics().horizontalAdvance(text) + KLiteStyle::px(kButtonPadding);
    button->setFixedSize(qMax(KLiteStyle::px(width), needed), KLiteStyle::px(kButtonHeight));
}

// Static, so it registers nothing with followSkin(): reload() does not touch these buttons.
KLiteButtonEx *FilePaneStyle::makeIconLink(const QString &icons, const QString &text, int width, QWidget *parent)
{
    auto *button = new KLiteButtonEx(parent);
    button->applyThemeClass("KLiteIconButton-shareFile");
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(KDrawHelper::loadIcon(icons));
    button->setIconSize(KLiteStyle::dpiScaledSize(kIconSize, kIconSize));
    button->setIconPosition(KLiteButton::IconPosition::Left);
    button->setSpacing(KLiteStyle::px(2));
    button->setContentsMargins({});
    button->setText(text);
    // The size hint is read last, when icon, spacing and text are all in place; read earlier it
    // would leave out some of them.
    button->setFixedSize(qMax(KLiteStyle::px(width), button->sizeHint().width()), KLiteStyle::px(kLineHeight));
    return button;
}

void FilePaneStyle::takeRemainingWidth(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    // Ignored makes the layout disregard the size hint, so a long text cannot push the row wider.
    // The vertical policy is kept.
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    widget->setSizePolicy(policy);
}

// With a parent the box becomes that widget's layout; without one the caller has to add it to
// another layout. Gaps between items have to be added explicitly, as the spacing is zero.
QBoxLayout *FilePaneStyle::makeBox(Qt::Orientation orientation, QWidget *parent, const QMargins &margins)
{
    auto *box =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, parent);
    box->setContentsMargins(KLiteStyle::dpiScaledMargins(margins));
    box->setSpacing(0);
    return box;
}

} // namespace knubodlg
