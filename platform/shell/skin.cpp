#include "shell/skin.h"

#include "runtime/settings.h"
#include "widgets/theme.h"

#include <utility>

namespace {

/// A start that shows the skin of the last one writes nothing.
void writeShownSkin()
{
    nxl::KCommonSettings().setValueIfChanged(kShownDarkSkinKey, KTheme::instance()->isDark());
}

} // namespace

KZephSkin::KZephSkin(QObject *parent)
    : QObject(parent)
{
    KTheme::instance()->setDark(nxl::KCommonSettings().value(kChosenDarkSkinKey).toBool());
    connect(KTheme::instance(), &KTheme::changed, this, &KZephSkin::skinChanged);
}

void KZephSkin::publishShownSkin()
{
    if (std::exchange(m_published, true))
        return;
    writeShownSkin();
    connect(KTheme::instance(), &KTheme::changed, this, &writeShownSkin);
}

bool KZephSkin::isDarkSkin() const
{
    return KTheme::instance()->isDark();
}

void KZephSkin::setDarkSkin(bool dark)
{
    // Both keys in one write, as this object goes. The settings objects of a process share their changes, so the one
    // that publishes the shown skin as the theme changes finds it set already, and writes nothing.
    nxl::KCommonSettings settings;
    settings.setValueIfChanged(kChosenDarkSkinKey, dark);
    settings.setValueIfChanged(kShownDarkSkinKey, dark);
    KTheme::instance()->setDark(dark);
}
