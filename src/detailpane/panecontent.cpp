/*
 * Supplies the rules and wording that panes share: which updaters run for changed items, whether a
 * document is syncing or can be renamed, and what its title, location, save time and warning icon
 * look like. The functions that take a pane reach the document through its delegate, which may be
 * null; they then answer false, do nothing or, for the save text, go on without the file state.
 * The only state held between calls is the table of updaters in KeyUpdaters.
 */
#include "detailpane/panecontent.h"

#include "config/log.h"
#include "controls/helper.h"
#include "detailpane/basedetailpane.h"
#include "detailpane/statuspanel.h"
#include "services/enterpriseinfoconfig.h"
#include "shell/appmgr.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litestyle.h"

#include <QRegularExpression>

namespace knubodlg {

void KeyUpdaters::run(const QList<QString> &changedKeys) const
{
    // Walks the map rather than the list, so a key listed twice runs its updater once and a key
    // without an updater is passed over.
    for (auto updater = m_updaters.begin(); updater != m_updaters.end(); ++updater) {
        if (changedKeys.contains(updater.key()))
            updater.value()();
    }
}

bool isFileStateNotice(const StringMap &notice)
{
    return notice.value("type") == "updateFileStateMgrRet";
}

bool isDocumentSyncing(const KBaseTabDetailPane &pane)
{
    return pane.delegate() && pane.delegate()->isFileStateOne();
}

bool isDocumentRenamable(const KBaseTabDetailPane &pane)
{
    RenameNotSupportType reason = RenameNotSupportType::None;
    return pane.delegate() && pane.delegate()->canRename(pane.delegate()->title(), &reason);
}

void setUpTitleLabel(KLiteContentLabel *label, int iconTop, int spacing)
{
    label->setIconAlignment(Qt::AlignTop);
    label->setIconMargins(KLiteStyle::dpiScaledMargins(0, iconTop, 0, 0));
    label->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    label->setSpacing(KLiteStyle::px(spacing));
    label->setWordWrap(true);
    label->setTextAlignment(Qt::AlignTop);
    label->setTextContentAlignment(Qt::AlignTop);
    label->setTextMargins(KLiteStyle::dpiScaledMargins(0, 1, 0, 0));
    label->textLabel()->setWrapAnywhere(true);
}

void showTabIcon(KLiteContentLabel *label, const KBaseTabDetailPane &pane)
{
    if (!pane.delegate())
        return;
    label->setIcon(pane.delegate()->tabIcon());
    label->setIconLoading(pane.itemValue(itemkey::kIsLoading).toInt() != 0);
}

void reportRenameClick(KBaseTabDetailPane &pane)
{
    if (!pane.delegate())
        return;
    pane.dataReport("filetagattribute_rename_click",
                    {{"file_src", helper::getReportFileSrc(pane.delegate()->fileSrc())},
                     {"type", helper::getAppTypeName(pane.panel() ? pane.panel()->widgetType() : 0).toLower()},
                     {"click_src", pane.isRenameMode() ? "tag-right" : "tag"}});
}

QString shownLocation(const QString &path, const QMetaObject &context)
{
    static const QRegularExpression separator(R"([\\/])");
    // split() keeps empty parts, so even an empty path yields one folder and first() is valid.
    const QStringList folders = path.split(separator);
    const bool ofCompany = folders.first() == context.tr(helper::label::kEnterprise, nullptr)
                           || folders.first() == context.tr("Enterprise", nullptr);
    // "Enterprise\Team\Docs" has three parts and becomes "Docs"; "Enterprise\Team" has two and
    // stays whole, because the cut would leave nothing.
    return ofCompany && folders.size() > 2 ? path.section(separator, 2) : path;
}

QString recentSaveText(const KBaseTabDetailPane &pane, const QMetaObject &context)
{
    // An upload in progress outranks the saved time.
    if (pane.delegate() && pane.delegate()->itemData().fileState() == FileState::Uploading)
        return context.tr("syncing", nullptr);
    const QString time = pane.itemValue(itemkey::kRecentDataTime);
    if (time.isEmpty())
        return {};
    return formatText("%1: %2", context.tr("Recently saved", nullptr), helper::cutCurrentYear(time));
}

QIcon warningIcon(const QString &text)
{
    // The warning shows the banner's text escaped.
    const KCloudTagPanelPolicy policy = KEnterpriseInfoConfig::instance()->cloudTagPanelPolicy();
    // The check for an empty text keeps it from matching an empty policy text. If one of these
    // conditions fails, the built-in icon is used.
    if (!policy.icon.isEmpty() && !text.isEmpty() && text == policy.text.toHtmlEscaped() && KAppMgr::getInstance())
        return KAppMgr::getInstance()->getIcon(policy.icon, true);
    return KDrawHelper::loadIcon("warnning");
}

} // namespace knubodlg
