#include "shell/looks.h"

#include "shell/page.h"
#include "widgets/drawhelper.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QPainter>

namespace looks {
namespace {

constexpr char kThemeClass[] = "KZephMainWindow";
constexpr const char *kColorEntries[] = {"header", "background", "sidebar", "desk", "border",
                                         "hover",  "selection",  "accent",  "text", "secondary-text"};
constexpr const char *kFontEntries[] = {"title-font", "font", "document-font"};

} // namespace

QColor color(Color role)
{
    return KDrawHelper::getColorFromTheme(kThemeClass, kColorEntries[int(role)]);
}

QFont font(Text role)
{
    return KDrawHelper::getFontFromTheme(kThemeClass, kFontEntries[int(role)]);
}

QLabel *label(Text role, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font(role));
    const auto applySkin = [label, role] {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color(role == Text::Secondary ? Color::SecondaryText : Color::Text));
        label->setPalette(palette);
    };
    QObject::connect(KTheme::instance(), &KTheme::changed, label, applySkin);
    applySkin();
    return label;
}

QIcon pageIcon(int widgetType)
{
    if (KZephPage::isDocumentPage(widgetType))
        return KDrawHelper::loadFileIconByType(KZephPage::pageTypeToAppName(widgetType));
    return KDrawHelper::loadIcon(widgetType == KZephPage::StartPage ? "home" : "globe");
}

void fillRounded(QPainter &painter, const QRect &rect, Color role, int radius)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(KDrawHelper::getBoundPath(rect, radius), color(role));
}

} // namespace looks
