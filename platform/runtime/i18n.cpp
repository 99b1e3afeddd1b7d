#include "runtime/i18n.h"

#include "os/process.h"
#include "runtime/configfiles.h"
#include "runtime/dirs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

namespace nxl {
namespace {

const QString kSourceLanguage = QStringLiteral("en_US");

QString configuredLanguage()
{
    return Configuration(ConfigFile::Product).value(configkeys::kLanguage).toString().replace('-', '_');
}

std::unique_ptr<QTranslator> loadTranslation(const QString &file, const QStringList &roots)
{
    auto translator = std::make_unique<QTranslator>();
    for (const QString &language : i18n::languages()) {
        for (const QString &root : roots) {
            if (translator->load(QStringLiteral("%1/mui/%2/%3.qm").arg(root, language, file)))
                return translator;
        }
    }
    return nullptr;
}

} // namespace

QStringList i18n::languages(LanguageFormat format, bool withFallbacks)
{
    const QString configured = configuredLanguage();
    const QString language = configured.isEmpty() ? kSourceLanguage : configured;
    QStringList list{language};
    if (withFallbacks)
        list << language.section('_', 0, 0) << kSourceLanguage << kSourceLanguage.section('_', 0, 0);
    list.removeDuplicates();
    if (format == LanguageFormat::Hyphen)
        list.replaceInStrings("_", "-");
    return list;
}

bool i18n::internationalUi(bool defaultValue)
{
    const QString language = configuredLanguage();
    const bool byLanguage = language.isEmpty() ? defaultValue : language.section('_', 0, 0) != "zh";
    return Configuration(ConfigFile::Product).value(configkeys::kInternationalUi, byLanguage).toBool();
}

KAppTranslators::KAppTranslators() = default;

KAppTranslators::~KAppTranslators() = default;

bool KAppTranslators::installPluginTranslation(const QString &plugin, const QStringList &files,
                                               const void *moduleAddress)
{
    const QString module = os::modulePath(moduleAddress);
    QStringList roots{dirs::officeInstallRoot()};
    if (!module.isEmpty())
        roots.prepend(QFileInfo(module).path());

    auto &installed = m_translators[{plugin, module}];
    installed.clear();
    for (const QString &file : files) {
        if (auto translator = loadTranslation(file, roots)) {
            QCoreApplication::installTranslator(translator.get());
            installed.push_back(std::move(translator));
        }
    }
    return int(installed.size()) == files.size();
}

void KAppTranslators::uninstallPluginTranslation(const QString &plugin, const void *moduleAddress)
{
    // A translator takes itself out of the application as it goes.
    m_translators.erase({plugin, os::modulePath(moduleAddress)});
}

} // namespace nxl
