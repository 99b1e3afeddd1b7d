#pragma once

#include "runtime/checkedsettings.h"

namespace nxl {

/// The files in the data folder's "config"; docs/configuration.md describes them.
enum class ConfigFile { Modules, Product, Online, Local, Cloud };

QString configPath(ConfigFile file);

/// One of those files, open for reading and writing.
class Configuration : public CheckedSettings
{
public:
    explicit Configuration(ConfigFile file);
};

/// Gives a new data folder the modules of the standard edition. A folder that has its own keeps them.
void installDefaultConfiguration();

namespace configkeys {
// In a module's group of ConfigFile::Modules
constexpr char kEnabled[] = "enabled";
// In ConfigFile::Product
constexpr char kFunctions[] = "functions/";
constexpr char kHiddenEntries[] = "hiddenEntries/";
constexpr char kCapabilities[] = "edition/capabilities";
constexpr char kDriveMode[] = "edition/driveMode";
constexpr char kStoreEdition[] = "edition/store";
constexpr char kLanguage[] = "ui/language";
constexpr char kInternationalUi[] = "ui/international";
constexpr char kCoopDebugInfo[] = "debug/cooperation";
} // namespace configkeys

} // namespace nxl
