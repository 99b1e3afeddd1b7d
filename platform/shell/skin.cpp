#include "shell/skin.h"

#include "runtime/settings.h"
#include "widgets/theme.h"

namespace {

constexpr char kDarkKey[] = "skin/dark";

} // namespace

KZephSkin::KZephSkin(QObject *parent)
    : QObject(parent)
{
    KTheme::instance()->setDark(nxl::KCommonSettings().value(kDarkKey).toBool());
    connect(KTheme::instance(), &KTheme::changed, this, &KZephSkin::skinChanged);
}

bool KZephSkin::isDarkSkin() const
{
    return KTheme::instance()->isDark();
}

void KZephSkin::setDarkSkin(bool dark)
{
    nxl::KCommonSettings().setValue(kDarkKey, dark);
    KTheme::instance()->setDark(dark);
}
