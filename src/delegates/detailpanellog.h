/*
 * Gives the detail panel code one shared log module constant.
 */
#pragma once

#include "config/log.h"

namespace knubodlg {

inline constexpr LogModule kDetailPanelLog{"detailpanel"};

} // namespace knubodlg
