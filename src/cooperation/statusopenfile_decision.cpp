// Asking the web API about the document, and what follows from its answer.

#include "cooperation/statusopenfile.h"

#include "config/log.h"
#include "config/telemetry.h"
#include "core/currentuser.h"
#include "core/requests.h"
#include "core/sacooperation.h"
#include "core/textcompare.h"
#include "services/quonhandlers.h"
#include "shell/application.h"
#include "shell/cloudfilesmgr.h"

#include <QNetworkReply>

namespace SACooperation {
namespace {

// How long after the request's own time-out the flow gives up. A cloud document has a download ahead of it anyway, and
// can wait for the kit to report that time-out.
constexpr int kLocalGraceMs = 100;
constexpr int kCloudGraceMs = 500;

constexpr char kOpenedLocal[] = "local";
constexpr char kOpenedWeb[] = "web";

QJsonObject parseAnswer(const std::string &json)
{
    return JsonHelper::convertStringToQJson(QString::fromStdString(json));
}

} // namespace

void KCooperationStatusOpenFile::_getCooperationStatus(int timeoutMs)
{
    using Handler = KNuboDlgQuon::KQuonGetFileInfoV5Handler;
    auto *handler = new Handler;
    handler->setParent(this);
    connect(handler, &Handler::sig_finished, this, &KCooperationStatusOpenFile::slot_getCooperationStatus);
    handler->setProperty("include", "group");
    handler->setProperty("from", "preview");
    handler->setProperty("withLink", true);
    handler->setProperty("bGetCooperationFlag", true);

    // No answer comes when the kit is missing, or when the account changes meanwhile.
    const bool sent = handler->request(m_fileId, "cooperationStatusOpenFile", timeoutMs);
    m_openLocalFileTimer.start(sent ? qMax(0, timeoutMs) + (m_cloudMode ? kCloudGraceMs : kLocalGraceMs) : 0);
}

void KCooperationStatusOpenFile::slot_getCooperationStatus(int qNetworkError, std::string jsonText, int requestTime)
{
    logShareInfo("qNetworkError:%1, requestTime:%2, jsonString:%3", qNetworkError, requestTime, jsonText);
    emit sig_recordRequestDetail(formatText("qNetworkError:%1", qNetworkError));
    if (!m_openLocalFileTimer.isActive())
        return logShareInfo("out time");
    m_openLocalFileTimer.stop();

    if (qNetworkError == QNetworkReply::NoError)
        decide(parseAnswer(jsonText));
    else
        decideAfterError(qNetworkError, parseAnswer(jsonText), requestTime);
}

void KCooperationStatusOpenFile::decide(const QJsonObject &answer)
{
    if (answer.isEmpty()) {
        emit sig_setCooperationStatus(false, false, 0, false, {});
        report(kOpenedLocal);
        return _emitOpenlFile();
    }

    const QJsonObject group = answer["groupinfo"].toObject();
    const QString groupType = group["type"].toString();
    const bool supportedGroup = isSupportGroupType(groupType, true);
    if (!group.isEmpty() && !supportedGroup) {
        report(kOpenedLocal);
        return _emitOpenlFile();
    }

    const QJsonObject link = answer["linkinfo"].toObject();
    const QString collaborationSwitch = link["collaboration_switch"].toString();
    const bool cooperation = collaborationSwitch == "open";
    emit sig_setCooperationStatus(true, false, 0, link.isEmpty(), collaborationSwitch);
    writeBack(answer, cooperation);

    const QJsonObject rights = answer["user_acl"].toObject();
    if (cooperation && !insistsOnFile()) {
        if (m_openFrom != 0 && !rights.isEmpty() && rights["update"].toInt() == 0) {
            report(kOpenedLocal);
            return _emitOpenlFile(true, true);
        }
        if (finishOnline(false))
            return report(kOpenedWeb);
    }
    report(kOpenedLocal);
    m_groupType = groupType;
    _emitOpenlFile(supportedGroup, cooperation, JsonHelper::convertQJsonToString(rights));
}

void KCooperationStatusOpenFile::decideAfterError(int qNetworkError, const QJsonObject &answer, int requestTime)
{
    // The online page is where the user can ask for the missing right.
    const bool opened = equalsAnyCase(answer["result"].toString(), "permissionDenied") && finishOnline(false);
    const QPointer<QObject> alive(this);
    if (!opened)
        _emitOpenlFile();
    if (!alive)
        return;

    const bool timedOut = qNetworkError == QNetworkReply::TimeoutError;
    emit sig_setCooperationStatus(timedOut, timedOut, timedOut ? requestTime : 0, false, {});
    report(opened ? kOpenedWeb : kOpenedLocal);
}

void KCooperationStatusOpenFile::writeBack(const QJsonObject &answer, bool cooperation) const
{
    const bool hasLink = !answer["linkinfo"].toObject().isEmpty();
    request::Arguments row{
        {"localPath", m_filePath},
        {"fileId", m_fileId},
        {"groupId", m_groupId},
        {"parentId", {}},
        {"fileName", m_fileName},
        {"cooperationFlag", QVariant(cooperation).toString()},
        {"bOpenCloudFile", QVariant(m_cloudMode).toString()},
        {"bDeleteData", QVariant(!hasLink).toString()},
    };
    if (const QJsonObject file = answer["fileinfo"].toObject(); hasLink && !file.isEmpty()) {
        row["fileId"] = reply::toText(file["fileid"]);
        row["groupId"] = reply::toText(file["groupid"]);
        row["parentId"] = reply::toText(file["parentid"]);
        row["fileName"] = file["fname"].toString();
    }
    request::call("shareAndCooperationWriteDb", row);
}

void KCooperationStatusOpenFile::slot_setCooperationStatus(bool status, bool timedOut, int timeoutMs, bool notOpened,
                                                           QString cooperationStatus)
{
    const KZephApplication *app = KZephApplication::instance();
    if (!app || !app->cloudFilesMgr())
        return;
    app->cloudFilesMgr()->collaborationNotify({
        {"action", "setCooperationStatus"},
        {"status", status},
        {"fileid", m_fileId},
        {"fname", m_fileName},
        {"bTiemOut", timedOut},
        {"outtimeTime", timeoutMs},
        {"bCooperationStatusNotOpened", notOpened},
        {"cooperationStatus", cooperationStatus},
    });
}

/// Takes the answer of "clouddocfile.getFileCreator": somebody else's document opens online.
void KCooperationStatusOpenFile::slot_getGetFileCreator(int qNetworkError, std::string jsonText, int requestTime)
{
    logShareInfo("qNetworkError:%1, requestTime:%2, jsonString:%3", qNetworkError, requestTime, jsonText);
    const QJsonObject answer = parseAnswer(jsonText);
    const bool answered = qNetworkError == QNetworkReply::NoError && equalsAnyCase(answer["result"].toString(), "ok");
    const QString creator = reply::toText(answer["creator"]["id"]);
    if (answered && !creator.isEmpty() && !equalsAnyCase(creator, getCurrentUserId()) && finishOnline(false))
        return;
    _emitOpenlFile(isSupportGroupType(m_groupType, true));
}

bool KCooperationStatusOpenFile::_checkIsSpecialFrom() const
{
    static const QStringList entries{
        "clouddriver",          "updateNewVersion",  "historyVersion", "selectCloudVersion",
        "officespaeOpenZulDoc", "dragNewMainWindow", "crashRecover",   "networkErrorOpenLocalFile",
    };
    return entries.contains(m_from, Qt::CaseInsensitive);
}

bool KCooperationStatusOpenFile::insistsOnFile() const
{
    return isSupportShareAndCooperationV2() && _checkIsSpecialFrom();
}

void KCooperationStatusOpenFile::report(const QString &result) const
{
    if (m_openFrom != 0)
        reportOpenResult(result);
}

void KCooperationStatusOpenFile::reportOpenResult(const QString &result)
{
    const kacctoutsdk::AccountPtr account = KNuboDlgHelper::currentAccount();
    const int kind = account && account->isLogin() ? account->kind() : kacctoutsdk::NoAccount;
    const EventFields fields{{"action", "finish"}, {"option", "tyxEdit"}, {"position", "rightmenu"},
                             {"app", "tyx"},       {"result", result},    {"tyxplus", QString::number(kind)}};
    postGeneralEvent("dystartpage_operationmenu_action", fields);
}

} // namespace SACooperation
