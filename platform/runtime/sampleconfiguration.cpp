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

void offer(QSettings &&settings, const QString &key, const QVariant &value)
{
    if (!settings.contains(key))
        settings.setValue(key, value);
}

/// Sixteen bytes.
QByteArray randomKey()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return {reinterpret_cast<const char *>(words.data()), int(sizeof words)};
}

} // namespace

void installSampleConfiguration()
{
    Configuration local(ConfigFile::Local);
    if (local.contains(kInstalled))
        return;

    const QString centre = os::configFile("dralvex.json");
    if (QFile resource(":/runtime/dralvex.json"); !QFile::exists(centre) && resource.open(QIODevice::ReadOnly))
        os::writeWholeFile(centre, resource.readAll());

    offer(Configuration(ConfigFile::Product), "functions/LimitLocalRenameSupport2021", false);
    offer(Configuration(ConfigFile::Product), configkeys::kInternationalUi, false);
    offer(Configuration(ConfigFile::Cloud), "zulnubo/ZulProtocolLocalKey", QString(randomKey().toBase64()));
    offer(KTYXCloudSettings(), "enableFinalFileTag", true);
    offer(KTYXCloudSettings(), "checkFinalFileTagBeforeOpen", true);
    offer(KTYXCloudSettings(), "supportStarTarget", "true");
    offer(KTYXCloudSettings(), "usercenter/funcRegSw/EnableNewRetryUpload", true);
    offer(KTYXCloudSettings(), "launchLink/desktopSyncToken", QString(randomKey().toHex().toUpper()));
    offer(KTYXCloudSettings(), "launchLink/showSyncFolderToken", QString(randomKey().toHex()));
    for (const QString source : {"QQ", "Wechat", "Desktop"})
        offer(KTYXCloudSettings(), "usercenter/all/tyxbox/ShowTabFilePane" + source + "BackupPrompt", true);
    local.setValue(kInstalled, true);
}

} // namespace nxl
