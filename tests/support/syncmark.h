#pragma once

namespace test {

/// The named mutex that a running sync process holds, and that the host and the add-in probe. A sync process that
/// starts while somebody else holds it waits for it, as one does beside the sync process of a host that has ended.
inline constexpr char kSyncRunningMark[] = "__#_NUBO_MUTEX_KEY_#__";

} // namespace test
