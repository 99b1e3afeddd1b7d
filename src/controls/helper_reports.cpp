/*
 * Turns widget types, document sources and upload errors into the fixed words that reports carry.
 * The application and component names come from one table, so they agree for each widget type. The
 * user type is read from the settings at each call.
 */
#include "controls/helper.h"
#include "core/requests.h"
#include "runtime/settings.h"
#include "shell/cloudsvrproxy.h"
#include "shell/pluginwidget.h"

namespace knubodlg::helper {

namespace {

// Points to string literals, which last as long as the program, so the entries can be returned by
// value.
struct ComponentWords
{
    const char *appType;
    const char *component;
};

ComponentWords wordsFor(int widgetType)
{
    switch (widgetType) {
    case KZephPluginWidget::Writer:
        return {"doc", "TYX"};
    case KZephPluginWidget::Spreadsheet:
        return {"xls", "YGO"};
    case KZephPluginWidget::Presentation:
        return {"ppt", "ZOV"};
    case KZephPluginWidget::Pdf:
        return {"pdf", "PDF"};
    default:
        return {"other", "default"};
    }
}

} // namespace

QString getReportFileSrc(FileSrcType fileSrc)
{
    using enum FileSrcType;
    switch (fileSrc) {
    case Local:
        return "local_file";
    case MyCloud:
        return "_my_cloud";
    case Enterprise:
        return "enterprise";
    // These three share one word, so a report does not tell received, sent and folder shares
    // apart.
    case SharedFolder:
    case ReceivedShare:
    case SentShare:
        return "shared_file";
    case RoamingCloud:
        return "roaming_cloud";
    case RoamingLocal:
        return "roaming_local";
    case SyncFolder:
        return "syc_folder";
    case DesktopSync:
        return "desk_sync";
    case Unsaved:
        return "unsaved";
    // SecretFolder has no case of its own and gives an empty text here.
    default:
        return {};
    }
}

QString getAppTypeName(int widgetType)
{
    return wordsFor(widgetType).appType;
}

QString getComponentName(int widgetType)
{
    return wordsFor(widgetType).component;
}

QString getLimitTypeName(UploadError error)
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (proxy && error == UploadError::FileSizeLimit)
        return "attachment";
    // A full space has two words, chosen by the VIP type that the proxy reports. For the file size
    // it is enough that there is a proxy.
    if (proxy && error == UploadError::SpaceFull)
        return KZephCloudSvrProxy::isVipTypeSVip(proxy->getVipType()) ? "spaceless" : "space";
    return {};
}

QString getUserType()
{
    return nxl::KTYXCloudSettings().value("usertype").toString();
}

} // namespace knubodlg::helper
