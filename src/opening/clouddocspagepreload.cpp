#include "opening/clouddocspagepreload.h"

#include "config/dvxitem.h"
#include "config/log.h"
#include "core/textcompare.h"

#include "runtime/kcc.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/centralarea.h"
#include "shell/libraries.h"
#include "shell/mainwindow.h"
#include "widgets/jsonhelper.h"

#include <QFileInfo>

#include <algorithm>

namespace kclouddocspagepreload {

namespace {

constexpr LogModule kLog{"kclouddocs"};
constexpr LogModule kStartPageLog{"kstartpage"};
constexpr char kPreloadName[] = "kclouddocspagepreload::preloadCloudDocsPage";
constexpr char kPrecreateName[] = "kclouddocspagepreload::precreatePage";

constexpr qint64 kConfigItem = 57911;

// The properties that mark the host's pages.
constexpr char kFileIdMark[] = "File_ID";
constexpr char kPrecreatedIdMark[] = "precreated_page_id";
constexpr char kUnusedMark[] = "is_unuse_precreated";

struct Triggers
{
    bool precreateEnabled = false;
    bool browserContainer = false;
    bool precreatedPage = false;
    bool blankSpaceClick = false;
    bool fileNameClick = false;
};

enum class Preparation { None, BlankPage, DocumentPage };

Triggers readTriggers()
{
    const KDralvexDataPtr record = dvx::firstRecord(dvx::kCloudProject, kConfigItem);
    const QJsonObject config = record ? record->jsonValue().toObject() : QJsonObject();
    return {
        .precreateEnabled = config["enabled"].toBool() && nxl::kcmc::support("EnableCloudDocsPagePrecreated")
                            && !zullite::isSupported(zullite::CollaborationService),
        .browserContainer = config["triggered_cefpreload_enabled"].toBool(),
        .precreatedPage = config["triggered_precreated_page_enabled"].toBool(),
        .blankSpaceClick = config["blank_space_click_triggered"].toBool(),
        .fileNameClick = config["file_name_click_triggered"].toBool(),
    };
}

void preloadBrowserContainer()
{
    using Preload = void (*)(const QString &containerName);
    static const Preload preloadFunction = []() -> Preload {
        const QString plugin = "kzephcefpreload";
        const QString dllName = "kcefpreload";
        KLibraries *libraries = KLibraries::getInstance();
        if (!libraries || !libraries->loadPluginByDllName(plugin, dllName, QString("./addons/%1").arg(dllName)))
            return nullptr;
        return reinterpret_cast<Preload>(libraries->item(plugin)->resolve("PreloadZephContainerDirectly"));
    }();

    if (preloadFunction)
        preloadFunction("cloudDocsPreCreateBrowser");
}

bool isCoEdited(const QVariantMap &params)
{
    if (params["fileCollarationState"].toBool())
        return true;
    const QVariant table = nxl::kcc::value(nxl::kcc::pluginPerfix() + "kclouddocs/file_collaration_state");
    return JsonHelper::convertByteArrayToQJson(table.toByteArray()).value(params["fileId"].toString()).toBool();
}

Preparation preparationFor(const Triggers &triggers, const QVariantMap &params)
{
    const QString entry = params["entry"].toString();
    if (equalsAnyCase(entry, "AreaType_FileName") && !triggers.fileNameClick)
        return Preparation::None;
    if (equalsAnyCase(entry, "AreaType_None")) {
        if (triggers.precreatedPage)
            return Preparation::BlankPage;
        if (!triggers.blankSpaceClick)
            return Preparation::None;
    }

    const QString suffix = QFileInfo(params["fileName"].toString()).suffix();
    if (QStringList{"vpg", "mvpg", "vsheet", "vtb"}.contains(suffix))
        return Preparation::DocumentPage;
    if (zullite::getAppNameBySuffix(suffix).isEmpty())
        return Preparation::None;
    if (isCoEdited(params))
        return Preparation::DocumentPage;
    return triggers.precreatedPage ? Preparation::BlankPage : Preparation::None;
}

bool isUnusedPrecreated(const KZephPage *page)
{
    return page->property(kUnusedMark).toBool() && page->property(kFileIdMark).toString().isEmpty();
}

/// Hands "preInit" to `page`, or else to a new page. Returns the new page, if any.
KZephPage *sendPreInit(KZephCentralArea &area, KZephPage *page, const QJsonObject &params, const char *logName)
{
    const QString message = JsonHelper::convertQJsonToString({{"action", "preInit"}, {"params", params}});
    if (page) {
        kLog.info("%1 %2", logName, "reuse exisiting page");
        page->execCommand(message);
        return nullptr;
    }
    kLog.info("%1 %2", logName, "create new page");
    return area.addPage(KZephPluginWidget::DocsPreview, message, {});
}

/// Keeps one page ready that is bound to no document yet.
void precreatePage(KZephCentralArea &area, const QVariantMap &params)
{
    const QList<KZephPage *> pages = area.pages();
    const auto unused = std::ranges::find_if(pages, isUnusedPrecreated);
    KZephPage *reused = unused == pages.end() ? nullptr : *unused;
    if (KZephPage *created = sendPreInit(area, reused, QJsonObject::fromVariantMap(params), kPrecreateName))
        created->setProperty(kUnusedMark, true);
}

void prepareDocumentPage(KZephCentralArea &area, const QVariantMap &params)
{
    const QString fileId = params["fileId"].toString();
    KZephPage *reused = nullptr;
    for (KZephPage *page : fileId.isEmpty() ? QList<KZephPage *>() : area.pages()) {
        if (page->property(kFileIdMark).toString() == fileId) {
            kLog.info("%1 %2", kPreloadName, formatText("already existed, fileId: %1", fileId));
            return;
        }
        if (page->property(kPrecreatedIdMark).toString() == fileId) {
            kLog.info("%1 %2", kPreloadName, formatText("findExistingCloudDocsPage precreated_page_id: %1", fileId));
            page->setProperty(kUnusedMark, false);
            reused = page;
            break;
        }
        if (isUnusedPrecreated(page)) {
            kStartPageLog.info("%1 %2", kPreloadName, "findExistingCloudDocsPage is_precreated_unuse");
            page->setProperty(kUnusedMark, false);
            reused = page;
            break;
        }
    }

    QJsonObject identity;
    for (const char *key : {"fileId", "fileName", "localId", "entry"})
        identity.insert(key, params[key].toString());
    sendPreInit(area, reused, identity, kPreloadName);
}

} // namespace

void preloadCloudDocsPage(QWidget *page, const QVariantMap &params)
{
    static const Triggers triggers = readTriggers();
    if (!triggers.precreateEnabled)
        return;
    if (triggers.browserContainer) {
        kLog.info("%1 %2", kPreloadName, "createPreloadContainer");
        preloadBrowserContainer();
        return;
    }

    const KZephMainWindow *window = page ? KZephApplication::findRelativeZephMainWindow(page) : nullptr;
    KZephCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;

    switch (preparationFor(triggers, params)) {
    case Preparation::BlankPage:
        precreatePage(*area, params);
        break;
    case Preparation::DocumentPage:
        prepareDocumentPage(*area, params);
        break;
    case Preparation::None:
        break;
    }
}

} // namespace kclouddocspagepreload
