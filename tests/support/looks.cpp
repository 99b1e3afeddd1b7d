/*
 * Gives a test program its widget style and icons, and takes pictures of a widget in the light and
 * the dark skin.
 */
#include "support/looks.h"

#include "support/clock.h"
#include "support/files.h"

#include "widgets/litestyle.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QResource>

namespace test {

namespace {

/// As it was registered: a test may move the installation meanwhile.
QString &iconsFile()
{
    static QString path;
    return path;
}

} // namespace

void installLooks()
{
    KLiteStyle::install();
    iconsFile() = installPath("resources/knubodlg/mui/default/icons_svg.data");
    QResource::registerResource(iconsFile());
}

void uninstallLooks()
{
    QResource::unregisterResource(iconsFile());
}

void screenshotSkins(QWidget *widget, const QString &name)
{
    KTheme *theme = KTheme::instance();
    const bool wasDark = theme->isDark();
    widget->show();
    for (const bool dark : {false, true}) {
        theme->setDark(dark);
        // The skin change is worked off before the grab, so the picture does not show the skin
        // before it.
        settle();
        QLabel backdrop;
        backdrop.setPixmap(widget->grab());
        backdrop.resize(backdrop.sizeHint());
        screenshot(&backdrop, name + (dark ? "-dark" : "-light"));
    }
    // The theme is one object for the whole process and the loop leaves it dark, which would carry
    // over into the next test.
    theme->setDark(wasDark);
}

} // namespace test
