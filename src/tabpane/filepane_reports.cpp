/*
 * Turns the pane's state and the user's actions into named events with string fields. Reports
 * about the pane go through dataReport(), which adds the application type and the load status
 * before posting; the learning tip and repair reports post directly and carry neither. The methods
 * are const and read the pane's members as they stand, so a report has to be sent while the state
 * it describes still holds.
 */
#include "tabpane/filepane.h"

#include "config/log.h"
#include "controls/helper.h"
#include "services/veskermgr.h"
#include "shell/application.h"

namespace knubodlg {

namespace {

/// These events say nothing about how far the document has loaded.
bool omitsStatus(const QString &eventName)
{
    static const QStringList events{"filetagattribute_save_click", "filetagattribute_upload_click",
                                    "filetagattribute_exceedlimit_show", "filetagattribute_exceedlimit_click",
                                    "filetagattribute_rename_click"};
    return events.contains(eventName);
}

// Without a default label a compiler can warn when a new RadarGuide value is left out here. None,
// and a value outside the enumeration, give "unknown".
QString guideTypeName(RadarGuide guide)
{
    switch (guide) {
    case RadarGuide::WeChatBackup:
        return "wx_backup";
    case RadarGuide::QQBackup:
        return "qq_backup";
    case RadarGuide::DesktopSync:
        return "desktop_sync";
    case RadarGuide::None:
        break;
    }
    return "unknown";
}

} // namespace

void KZephTabFilePane::dataReport(const QString &eventName, const EventFields &params) const
{
    logInfo("labelpanel KZephTabFilePane::dataReport eventName:%1", eventName);
    EventFields fields{{"type", helper::getAppTypeName(m_widgetType)}};
    if (!omitsStatus(eventName)) {
        // The order decides when several flags are set: a page without an id that is still loading
        // reports "loading", not "unactivated". The file source goes along only with "normal".
        if (m_state.loading || m_state.pathUnknown)
            fields.insert("status", "loading");
        else if (m_state.pageWithoutId)
            fields.insert("status", "unactivated");
        else
            fields.insert({{"status", "normal"}, {"file_src", helper::getReportFileSrc(m_state.location)}});
    }
    // The caller's fields go in last, so theirs win over the ones set above. reportPathGuide()
    // relies on it: its "type" is the file's suffix and takes the place of the application type.
    fields.insert(params);
    postGeneralEvent(eventName, fields);
}

void KZephTabFilePane::reportShow() const
{
    dataReport("filetagattribute_show", {{"version", "1"}, {"auto_show", m_autoShow ? "true" : "false"}});

    const QString &path = m_document.localPath;
    // isHidden() tells whether the row itself was hidden, whereas isVisible() would also be false
    // while a parent is not on screen yet.
    if (!path.isEmpty() && !m_radarRow->isHidden())
        reportPathGuide("filetagattribute_pathguidefunction_show", radarGuideFor(path, {}), path);

    const int code = int(m_document.item.error());
    if (KNubodlgVeskErMgr *tips = KNubodlgVeskErMgr::instance(); tips->canShowTip(code))
        tips->reportTipShow(code, limitGuide().mkKey);
}

void KZephTabFilePane::reportPathGuide(const QString &eventName, RadarGuide guide, const QString &path) const
{
    // The suffix is what follows the last dot: "C:/docs/report.docx" gives "docx".
    dataReport(eventName, {{"usertype", helper::getUserType()},
                           {"guidetype", guideTypeName(guide)},
                           {"filesize", m_state.fileSizeText},
                           {"type", path.section('.', -1)}});
}

// `fields` is taken by value, so the caller's map stays as it was while the limit's details are
// added.
void KZephTabFilePane::reportExceedLimit(const QString &eventName, EventFields fields) const
{
    fields.insert({{"filesize", m_state.fileSizeText},
                   {"exceed_type", helper::getLimitTypeName(m_document.item.error())},
                   {"usertype", helper::getUserType()}});
    dataReport(eventName, fields);
}

void KZephTabFilePane::reportHistoryClick(const QString &name) const
{
    dataReport("filetagattribute_history_click", {{"name", name}, {"usertype", helper::getUserType()}});
}

void KZephTabFilePane::reportLearningTip(const QString &action) const
{
    // The tip's events are sent only for a pane that has the link it is about. Without an
    // application object the version field is empty, but the event still goes out.
    if (!m_knowCloudLink)
        return;
    KZephApplication *application = KZephApplication::instance();
    postGeneralEvent("learning_tip_cloud",
                     {{"flag", application ? application->sysInfo()->appShortVersion() : QString()},
                      {"action", action},
                      {"filestate", m_state.location == FileSrcType::Unsaved ? "nosave" : "save"}});
}

// Reads the pending flag without clearing it, so a further call while it is set reports again.
void KZephTabFilePane::reportRepairResult() const
{
    if (!m_repairReportPending)
        return;
    postGeneralEvent("stability_repair_success", {{"error", m_lastErrorMessage}, {"position", "filetagattribute"}});
    // The period is in whole seconds since the epoch time in m_repairStart: a start of 1000 and a
    // present time of 1045 give "45". With no start recorded, success is reported without a
    // period.
    if (m_repairStart > 0) {
        postGeneralEvent("stability_repair_period",
                         {{"period", QString::number(QDateTime::currentSecsSinceEpoch() - m_repairStart)}});
    }
}

} // namespace knubodlg
