#include "loading/loadingfixture.h"

#include "loading/relaynotice.h"
#include "shell/workareamanagerproxy.h"
#include "support/dralvex.h"
#include "widgets/jsonhelper.h"

namespace test {

namespace {

constexpr char kStart[] = "startFileDownTask";
constexpr auto kPastNextPoll = 450ms;

QString taskOf(const QString &fileId)
{
    return "task" + fileId;
}

bool isStartOf(const Request &request, const QString &fileId)
{
    return request.list.value(0).startsWith(fileId + ':');
}

} // namespace

Loading::Loading(int features, int suiteOptions)
    : Suite(suiteOptions)
{
    if (!(features & CooperationChecks)) {
        setSwitch("isSupportShareAndCooperation", false);
        setPluginSetting("officespace/cooperation/checkCooperationEnabled", false);
        setCloudSetting("enableOnlineModeTag", false);
    }
    if (!(features & SilentRepair))
        setConfigItem("66824", {{"isautoslientrepair", false}});
    if (features & ErrorPageButtons)
        setModuleValue("CloudSwitch", "win32", true);
    m_addin.emplace();

    proxy().on("getAllDowningFileProgress", [this](const Request &poll) {
        Values answer;
        for (const Values &task : std::as_const(m_tasks))
            answer.insert(task);
        proxy().reply(poll, answer);
    });
}

KZephOpenRequest Loading::request(const QString &name, const QString &fileId)
{
    KZephOpenRequest request;
    request.cloudFile.fileId = fileId;
    request.cloudFile.groupId = "2001";
    request.cloudFile.fileName = name;
    return request;
}

KZephTyxSubPage *Loading::open(const KZephOpenRequest &request)
{
    const QPointer document(window()->centralArea()->openDocument(request));
    m_loadingWindow = document->page()->findChild<KZephWindowLoadingWidgetV2 *>();
    if (m_loadingWindow) {
        QObject::disconnect(m_loadingWindow, nullptr, &m_context, nullptr);
        QObject::connect(m_loadingWindow, &KZephWindowLoadingWidgetV2::signalDownFinishedV2, &m_context,
                         [this](const QVariantMap &map) { m_opened << map; });
    }
    settle();
    return document;
}

KZephTyxSubPage *Loading::open(const QString &name, const QString &fileId)
{
    return open(request(name, fileId));
}

int Loading::starts(const QString &fileId) const
{
    return int(std::ranges::count_if(proxy().requests(kStart), [&](auto &start) { return isStartOf(start, fileId); }));
}

Request Loading::lastStart(const QString &fileId) const
{
    Request last;
    for (const Request &start : proxy().requests(kStart)) {
        if (isStartOf(start, fileId))
            last = start;
    }
    EXPECT_FALSE(last.callId.isEmpty()) << "No download of " << qPrintable(fileId) << " was asked for";
    return last;
}

void Loading::accept(const QString &fileId, const Values &values)
{
    m_tasks.remove(fileId);
    Values reply{
        {"error_code", "0"}, {"taskid", taskOf(fileId)}, {"fileCachePath", cachePath(fileId)}, {"permission", "write"}};
    reply.insert(values);
    refuse(fileId, reply);
}

void Loading::refuse(const QString &fileId, const Values &values)
{
    proxy().reply(lastStart(fileId), values);
    advance(10ms);
}

void Loading::report(const QString &fileId, const Values &task)
{
    Values &keyed = m_tasks[fileId] = {};
    for (auto value = task.begin(); value != task.end(); ++value)
        keyed[taskOf(fileId) + value.key()] = value.value();
    advance(kPastNextPoll);
}

void Loading::progress(const QString &fileId, int percent, qint64 bytesPerSecond)
{
    report(fileId, {{"", QString::number(percent)}, {"_speed", QString::number(bytesPerSecond)}});
}

void Loading::finish(const QString &fileId, const QByteArray &content)
{
    report(fileId, {{"", "-1"}, {"_error_code", "0"}, {"_cachePath", writeFile(cachePath(fileId), content)}});
}

void Loading::fail(const QString &fileId, const QString &code, const QString &description)
{
    report(fileId, {{"", "-1"}, {"_error_code", code}, {"_error_description", description}});
}

QString Loading::cachePath(const QString &fileId)
{
    return homePath("fetched/" + fileId + ".docx");
}

KZephOpenRequest relayed(const QString &uuid, const QString &fileId)
{
    KZephOpenRequest request = Loading::request(uuid + ".docx", fileId);
    request.relayInfo = {{"uuid", uuid},
                         {"ftype", fileId.isEmpty() ? 1 : 2},
                         {"deviceName", "<i>Tablet"},
                         {"fileName", uuid + ".docx"},
                         {"relayBrand", "honor_relay"}};
    return request;
}

void tell(const QString &uuid, const QString &cmd, QJsonObject data)
{
    data["uuid"] = uuid;
    data["ftype"] = data.value("ftype").toInt(2);
    QString message = JsonHelper::convertQJsonToString({{"cmd", cmd}, {"data", data}});
    if (loading::isUploadCommand(cmd))
        message = message.toUtf8().toBase64();
    emit KZephWorkAreaManagerProxy::instance()->sigFileLabelMessageNotice(JsonHelper::convertQJsonToString(
        {{"app_id", "a"}, {"user_id", "u"}, {"device_id", "d"}, {"cmd", cmd}, {"data", message}}));
    settle();
}

} // namespace test
