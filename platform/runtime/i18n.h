#pragma once

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class QTranslator;

namespace nxl::i18n {

enum class LanguageFormat { Hyphen = 0, Underscore = 1 };

/// The user interface's language, as in "de_DE"; with fallbacks followed by "de", "en_US" and "en".
QStringList languages(LanguageFormat format = LanguageFormat::Underscore, bool withFallbacks = true);

/// Whether the user interface is laid out for a language other than Chinese. The configuration may say so itself;
/// else the language decides, and without one the default.
bool internationalUi(bool defaultValue = true);

} // namespace nxl::i18n

namespace nxl {

/// The translations that plug-ins have installed in the application.
class KAppTranslators
{
public:
    KAppTranslators();
    ~KAppTranslators();

    /// Installs mui/<language>/<file>.qm for each file, from beside the module that holds `moduleAddress` or else
    /// from the installation folder. False when one of them has no translation.
    bool installPluginTranslation(const QString &plugin, const QStringList &files, const void *moduleAddress);
    void uninstallPluginTranslation(const QString &plugin, const void *moduleAddress);

private:
    using Owner = std::pair<QString, QString>; ///< the plug-in and its module's path
    std::map<Owner, std::vector<std::unique_ptr<QTranslator>>> m_translators;
};

} // namespace nxl
