#include "shell/skin.h"

#include "runtime/settings.h"
#include "widgets/theme.h"

namespace {

/// Tells the sync process's windows the skin that is shown now, which a run may choose apart from the kept one. A
/// start that shows the skin of the last one writes nothing.
void publishShownSkin()
{
    nxl::KCommonSettings().setValueIfChanged(kShownDarkSkinKey, KTheme::instance()->isDark());
}

} // namespace

KZephSkin::KZephSkin(QObject *parent)
    : QObject(parent)
{
    KTheme::instance()->setDark(nxl::KCommonSettings().value(kChosenDarkSkinKey).toBool());
    publishShownSkin();
    connect(KTheme::instance(), &KTheme::changed, this, &KZephSkin::skinChanged);
    connect(KTheme::instance(), &KTheme::changed, this, &publishShownSkin);
}

bool KZephSkin::isDarkSkin() const
{
    return KTheme::instance()->isDark();
}

void KZephSkin::setDarkSkin(bool dark)
{
    // Both keys in one write. The settings objects of a process share their changes, and each one writes those that
    // are waiting when it is made, so the one that publishes the shown skin writes these, and finds nothing to add.
    nxl::KCommonSettings settings;
    settings.setValueIfChanged(kChosenDarkSkinKey, dark);
    settings.setValueIfChanged(kShownDarkSkinKey, dark);
    KTheme::instance()->setDark(dark);
}
