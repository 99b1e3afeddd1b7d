#include "runtime/sampleconfiguration.h"

#include "os/folders.h"
#include "os/wholefile.h"
#include "runtime/configfiles.h"
#include "runtime/settings.h"

#include <QFile>
#include <QRandomGenerator>

#include <array>

namespace nxl {
namespace {

constexpr char kInstalled[] = "sample/installed";

/// Sets the values that the file lacks, and writes them at once.
bool offer(CheckedSettings &&settings, const QVariantMap &values)
{
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (!settings.contains(value.key()))
            settings.setValue(value.key(), value.value());
    }
    return settings.syncChecked();
}

/// Sixteen bytes.
QByteArray randomKey()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return {reinterpret_cast<const char *>(words.data()), int(sizeof words)};
}

} // namespace

namespace {

void installNow()
{
    Configuration local(ConfigFile::Local);
    if (local.contains(kInstalled))
        return;

    const QString centre = os::configFile("dralvex.json");
    if (QFile resource(":/runtime/dralvex.json"); !QFile::exists(centre) && resource.open(QIODevice::ReadOnly))
        os::writeWholeFile(centre, resource.readAll());

    bool written = offer(Configuration(ConfigFile::Product),
                         {{"functions/LimitLocalRenameSupport2021", false}, {configkeys::kInternationalUi, false}});
    written &=
        offer(Configuration(ConfigFile::Cloud), {{"zulnubo/ZulProtocolLocalKey", QString(randomKey().toBase64())}});
    QVariantMap cloud{
        {"enableFinalFileTag", true},
        {"checkFinalFileTagBeforeOpen", true},
        {"supportStarTarget", "true"},
        {"usercenter/funcRegSw/EnableNewRetryUpload", true},
        {"launchLink/desktopSyncToken", QString(randomKey().toHex().toUpper())},
        {"launchLink/showSyncFolderToken", QString(randomKey().toHex())},
    };
    for (const QString source : {"QQ", "Wechat", "Desktop"})
        cloud.insert("usercenter/all/tyxbox/ShowTabFilePane" + source + "BackupPrompt", true);
    written &= offer(KTYXCloudSettings(), cloud);
    // A start that could not write them all tries again.
    if (written) {
        local.setValue(kInstalled, true);
        local.syncChecked();
    }
}

} // namespace

void installSampleConfiguration()
{
    // The first start shows no window before they are in place, or known to be not: a file whose lock another process
    // holds is tried again at the next start.
    const WaitForOneTry tried;
    installNow();
}

} // namespace nxl
