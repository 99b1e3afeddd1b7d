#include "shell/skin.h"

#include "runtime/settings.h"
#include "widgets/theme.h"

namespace {

/// Tells the sync process's windows the skin that is shown now, which a run may choose apart from the kept one.
void publishShownSkin()
{
    nxl::KCommonSettings().setValue(kShownDarkSkinKey, KTheme::instance()->isDark());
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
    nxl::KCommonSettings().setValue(kChosenDarkSkinKey, dark);
    KTheme::instance()->setDark(dark);
}
