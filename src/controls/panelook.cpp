#include "controls/panelook.h"

#include "controls/easyflatbutton.h"
#include "widgets/litestyle.h"
#include "widgets/placement.h"

#include <QWidget>

namespace knubodlg {

namespace {

constexpr QRgb kMessageColor = qRgb(79, 93, 121);

QColor paneColor(const char *name, const QColor &fallback)
{
    return KDrawHelper::getColorFromTheme(kStatusPaneThemeClass, name, fallback);
}

} // namespace

QColor paneMessageColor()
{
    return paneColor("dir_file_msg", kMessageColor);
}

QFont paneFont(const QString &name)
{
    return KDrawHelper::getFontFromThemeWithDpi(kStatusPaneThemeClass, name);
}

void applyOkButtonLook(KEasyFlatButton *button)
{
    const QColor normal = paneColor("ok_blackground_normal", "#417FF9");
    const QColor hover = paneColor("ok_blackground_hover", "#608DFA");
    const QColor down = paneColor("ok_blackground_down", "#1F72F1");
    const QColor disabled = paneColor("ok_blackground_disable", "#B3CCFD");
    button->setBackgroundColors(normal, hover, down, disabled);
    button->setBorderColors(normal, hover, down, disabled);
    button->setTextColors(paneColor("ok_text_normal", Qt::white), paneColor("ok_text_hover", Qt::white),
                          paneColor("ok_text_down", Qt::white), paneColor("ok_text_disable", Qt::white));
    button->setBorderWidth(KLiteStyle::px(1));
    button->setBorderRadius(KLiteStyle::px(3));
    button->setBorderStyle(KEasyFlatButton::BorderStyle::RoundedFrame);
}

int keptWithinWindow(int x, int width, const QWidget *inside)
{
    const QRect bounds = placement::windowRoomOf(inside);
    return qMax(bounds.left(), qMin(x, bounds.right() + 1 - width));
}

} // namespace knubodlg
