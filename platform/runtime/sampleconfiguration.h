#pragma once

namespace nxl {

/// Gives a data folder, once, what a person trying the suite should see: the 2024 status panel with backups and
/// suggested names, stars, renaming of local files, and keys of its own for launch links. What is set already stays.
void installSampleConfiguration();

} // namespace nxl
