#include "tabpane/renamerules.h"

#include "config/log.h"
#include "controls/renameresult.h"
#include "controls/renameresult.h"
#include "runtime/switches.h"
#include "shell/pluginmanager.h"
#include "shell/tyxsubpage.h"
#include "tabpane/filepane.h"

namespace knubodlg {

namespace {

using Pane = KZephTabFilePane;

bool renameSwitch(const QString &name)
{
    return nxl::product::getFuncSwitchState(name, true, {"Zentrova", "tyxcloud"});
}

bool isRenameSwitchedOn()
{
    static const bool on = renameSwitch("RenameSupport2021");
    return on;
}

bool isLocalRenameBarred()
{
    static const bool barred = renameSwitch("LimitLocalRenameSupport2021");
    return barred;
}

} // namespace

RenameNotSupportType renameObstacle(const KZephTyxSubPage &page, FileSrcType location, const QString &titleMarks,
                                    bool uploading)
{
    using enum RenameNotSupportType;
    using Widget = KZephPluginWidget;
    const Widget::WidgetType type = page.widgetType();
    const bool isOfficeDocument =
        type == Widget::Writer || type == Widget::Spreadsheet || type == Widget::Presentation || type == Widget::Pdf;
    const QString path = page.getDocPath();

    const std::pair<bool, RenameNotSupportType> tests[] = {
        {!isRenameSwitchedOn(), SwitchedOff},
        {page.isLoading(), PageLoading},
        {page.checkIsShowLoadingWidget() && page.getID() == 0, Loading},
        {page.getID() == 0, Inactive},
        {!isOfficeDocument, UnsupportedType},
        {location == FileSrcType::Local && isLocalRenameBarred(), LocalDocument},
        {path.startsWith("\\\\"), NetworkDocument},
        {type == Widget::Spreadsheet && titleMarks.contains(Pane::tr("Shared")), SharedWorkbook},
        {titleMarks.contains(Pane::tr("HistoryVersion")), HistoryVersion},
        {titleMarks.contains(Pane::tr("readOnly")), ReadOnly},
        {location == FileSrcType::Unsaved, NewDocument},
        {!path.contains('\\') && !path.contains('/'), Attachment},
        {location == FileSrcType::ReceivedShare, SharedDocument},
        {uploading, Uploading},
    };
    for (const auto &[fails, reason] : tests) {
        if (fails)
            return reason;
    }
    return None;
}

QString _getRenameErrorText(int code)
{
    return Pane::tr(renameResultName(code));
}

bool _checkSupportPlugin(const QString &host, const QString &name, const QString &overPluginVersion)
{
    const KPluginManager *manager = KPluginManager::getInstance();
    if (!manager)
        return false;

    Attribute plugin;
    if (!manager->getPluginAttrByHost(host, name, &plugin, nullptr)) {
        logInfo("KZephTabFilePane::_checkSupportPlugin find error");
        return false;
    }
    if (plugin.isCacheData()) {
        logInfo("KZephTabFilePane::_checkSupportPlugin find ok, but cache data, version:%1", plugin.version);
        return false;
    }
    if (overPluginVersion.isEmpty()) {
        logInfo("KZephTabFilePane::_checkSupportPlugin find ok, no _compareVersion, version:%1", plugin.version);
        return true;
    }

    const bool newer = _compareVersion(plugin.version, overPluginVersion) > 0;
    logInfo(newer ? "KZephTabFilePane::_checkSupportPlugin find ok, _compareVersion ok, version:%1 overPluginVersion:%2"
                  : "KZephTabFilePane::_checkSupportPlugin find ok, _compareVersion error, version:%1 "
                    "overPluginVersion:%2",
            plugin.version, overPluginVersion);
    return newer;
}

int _compareVersion(const QString &a, const QString &b)
{
    const QStringList left = a.split('.');
    const QStringList right = b.split('.');
    if (a.isEmpty() || b.isEmpty() || left.size() != right.size())
        return -1;
    for (int i = 0; i < left.size(); ++i) {
        if (left[i].toInt() != right[i].toInt())
            return left[i].toInt() > right[i].toInt() ? 1 : -1;
    }
    return 0;
}

} // namespace knubodlg
