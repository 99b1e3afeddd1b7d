/*
 * Lists the three panes as test parameters, names each for test output, and sets the configuration
 * that brings up the chosen one.
 */
#pragma once

#include "support/dralvex.h"

#include <gtest/gtest.h>

namespace test {

enum class PaneKind { Panel2024, ClassicDetail, ClassicPane };

inline const auto kEveryPane = testing::Values(PaneKind::Panel2024, PaneKind::ClassicDetail, PaneKind::ClassicPane);

inline std::string paneName(const testing::TestParamInfo<PaneKind> &info)
{
    // Indexed by enumerator, so both orders must agree: ClassicDetail is 1 and gives the second
    // name.
    return std::array{"Panel2024", "ClassicDetail", "ClassicPane"}[static_cast<size_t>(info.param)];
}

/// On top of the sample configuration, before the add-in is loaded.
inline void selectPane(PaneKind kind)
{
    if (kind == PaneKind::ClassicDetail)
        setConfigItem("60/59369", {{"enable_tabpanel2024", false}});
    if (kind == PaneKind::ClassicPane)
        setConfigItem("29716", {{"useNewDetalPane", false}});
}

} // namespace test
