// The configuration centre's file with its readers, and the stages of the loading window's ring.

#include "config/clouddralvexproxy.h"
#include "config/dvxitem.h"
#include "config/dvxmgr.h"
#include "fuzz/fuzz.h"
#include "loading/progress.h"
#include "os/folders.h"
#include "runtime/configfiles.h"
#include "shell/pluginwidget.h"
#include "widgets/dralvex.h"

#include <QFile>

namespace {

constexpr qint64 kCopiedItem = 1;

// Puts the input on disk as the centre's file and reloads it, so that the manager, the proxy and
// the settings all work from this input.
void readAsCentre(const QByteArray &json)
{
    QFile file(os::configFile("dralvex.json"));
    fuzz::require(file.open(QIODevice::WriteOnly) && file.write(json) == json.size());
    // Closing flushes what QFile still buffers; a reload before that could read an empty or
    // partial file, even though write() has reported every byte.
    file.close();
    KDralvex::getInstance()->reload();

    KNubodlgDvxMgr *manager = KNubodlgDvxMgr::instance();
    manager->init();
    manager->shareTooltipText();
    manager->jsonValue("value", {});
    manager->unInit();

    KCloudDralvexProxy(nullptr).init(dvx::kCloudProject, kCopiedItem, "copy/");
    nxl::Configuration(nxl::ConfigFile::Cloud).remove({}); // every key, for the next input
}

void readAsStages(const QString &json)
{
    loading::StageRatioMap ratios;
    if (!loading::parseFirstScreenProgress(json, ratios))
        return;
    // Both ends of the range and its middle, asked only of ratios that parsed.
    for (const int progress : {0, 50, 100})
        loading::openingPercent(ratios, KZephPluginWidget::Spreadsheet, progress);
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    readAsCentre(input);
    readAsStages(input);
}
