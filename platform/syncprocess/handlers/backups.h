#pragma once

namespace syncprocess {

/// Goes on with each backup that the user asked for and that the last process did not get to end, once the account
/// is known: its file on this device still holds what the cloud lacks.
void resumeBackups();

} // namespace syncprocess
