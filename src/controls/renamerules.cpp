#include "controls/renamerules.h"

#include "runtime/switches.h"
#include "shell/tyxsubpage.h"

namespace knubodlg {

namespace {

bool cloudSwitch(const char *name)
{
    return nxl::product::getFuncSwitchState(name, true, {"Zentrova", "tyxcloud"});
}

bool isLocalRenameLimited()
{
    static const bool limited = cloudSwitch("LimitLocalRenameSupport2021");
    return limited;
}

bool canRenameOn(int widgetType)
{
    return widgetType == KZephPluginWidget::Writer || widgetType == KZephPluginWidget::Spreadsheet
           || widgetType == KZephPluginWidget::Presentation || widgetType == KZephPluginWidget::Pdf;
}

} // namespace

bool isRenameSwitchedOn()
{
    static const bool on = cloudSwitch("RenameSupport2021");
    return on;
}

bool isNetworkPath(const QString &path)
{
    return path.startsWith(R"(\\)");
}

RenameFacts renameFactsOf(const KZephTyxSubPage &page, FileSrcType fileSrc, const QString &titleMarks, bool uploading)
{
    return {.pageLoading = page.isLoading(),
            .showsLoadingWidget = page.checkIsShowLoadingWidget(),
            .hasDocumentId = page.getID() != 0,
            .widgetType = page.widgetType(),
            .fileSrc = fileSrc,
            .path = page.getDocPath(),
            .titleMarks = titleMarks,
            .uploading = uploading};
}

RenameNotSupportType renameRefusal(const RenameFacts &facts, const QMetaObject &context)
{
    using enum RenameNotSupportType;
    const auto marked = [&](const char *mark) { return facts.titleMarks.contains(context.tr(mark, nullptr)); };
    const std::pair<bool, RenameNotSupportType> rules[] = {
        {!isRenameSwitchedOn(), SwitchedOff},
        {facts.pageLoading, PageLoading},
        {facts.showsLoadingWidget && !facts.hasDocumentId, Loading},
        {!facts.hasDocumentId, Inactive},
        {!canRenameOn(facts.widgetType), UnsupportedType},
        {isLocalRenameLimited() && facts.fileSrc == FileSrcType::Local, LocalDocument},
        {isNetworkPath(facts.path), NetworkDocument},
        {facts.widgetType == KZephPluginWidget::Spreadsheet && marked("Shared"), SharedWorkbook},
        {marked("HistoryVersion"), HistoryVersion},
        {marked("readOnly"), ReadOnly},
        {facts.fileSrc == FileSrcType::Unsaved, NewDocument},
        {!facts.path.contains('\\') && !facts.path.contains('/'), Attachment},
        {facts.fileSrc == FileSrcType::ReceivedShare, SharedDocument},
        {facts.uploading, Uploading},
    };
    for (const auto &[applies, reason] : rules) {
        if (applies)
            return reason;
    }
    return None;
}

} // namespace knubodlg
