// The user's other device, which plays the script that the description holds for each relay.

#include "syncprocess/handler.h"
#include "widgets/jsonhelper.h"

namespace syncprocess {
namespace {

constexpr int kOnlyOnDevice = 1;
constexpr int kCloudSaved = 1;

class Relay
{
public:
    explicit Relay(const Call &call)
        : m_request(call.arguments())
        , m_script(service().cloud().description().value("relays")[m_request["uuid"]].toObject())
        , m_fileId(m_request["fileid"])
    {
    }

    void play()
    {
        const QString cmd = m_request["cmd"];
        if (m_script.isEmpty() || script("silent").toBool())
            return;
        if (cmd == "query_file_status")
            return tellStatus();

        const bool refuses = script("refuses").toBool();
        tell(cmd + "_respond", {{"result", refuses ? 0 : 1}});
        const bool saves = cmd == "relay_file";
        if (!refuses && (saves || isOnlyOnDevice()))
            upload(script(saves && m_script.contains("unsavedText") ? "unsavedText" : "text").toString().toUtf8());
    }

private:
    QJsonValue script(const char *key) const { return m_script.value(key); }
    bool isOnlyOnDevice() const { return m_request["ftype"].toInt() == kOnlyOnDevice; }

    void tellStatus() const
    {
        tell("push_file_status", {{"status", script("status").toInt(kCloudSaved)},
                                  {"currentPageIndex", script("page").toInt()},
                                  {"tyxPos", QJsonObject{{"endGcp", script("position").toInt()}}},
                                  {"ygoPos", script("cell")}});
    }

    void upload(const QByteArray &content)
    {
        const QString name = m_request["fileName"];
        tell("upload_file_begin", {});
        tell("upload_file_update", {{"fname", name}, {"progress", 50}});
        if (const QString error = store(name, content); !error.isEmpty())
            return tell("upload_file_fail", {{"fname", name}, {"error", error}, {"fsize", content.size()}});
        tell("upload_file_success", {});
        service().cloud().description().merge(
            {{"relays", QJsonObject{{m_request["uuid"], QJsonObject{{"status", kCloudSaved}}}}}});
    }

    /// Empty when the content is in the cloud.
    QString store(const QString &name, const QByteArray &content)
    {
        const cloud::Folder &cloud = service().cloud();
        const cloud::Account account = service().account();
        if (script("error").isString())
            return script("error").toString();
        if (cloud.usedSpace(account.groupId()) + content.size() > account.totalSpace())
            return "exceed_space";
        if (!isOnlyOnDevice())
            return cloud.addVersion(m_fileId, content, account.name()) ? QString() : "write_failed";

        const auto file = cloud.addFile(name, content, {{"groupId", m_request.value("groupId", account.groupId())}});
        m_fileId = file ? file->id : QString();
        return file ? QString() : "name_taken";
    }

    void tell(const QString &cmd, QJsonObject data) const
    {
        data["ftype"] = m_request["ftype"].toInt();
        data["fid"] = m_fileId;
        data["uuid"] = m_request["uuid"];
        QString message = JsonHelper::convertQJsonToString({{"cmd", cmd}, {"data", data}});
        if (cmd.startsWith("upload_file"))
            message = message.toUtf8().toBase64();
        const QJsonObject notice{{"app_id", "knubo"},
                                 {"user_id", service().account().id},
                                 {"device_id", m_request["deviceName"]},
                                 {"cmd", cmd},
                                 {"data", message}};
        service().sendEvent("fileLabelNotice", {{"notice", JsonHelper::convertQJsonToString(notice)}});
    }

    const Values m_request;
    const QJsonObject m_script;
    QString m_fileId;
};

void sendToDevice(const Call &call)
{
    call.reply();
    Relay(call).play();
}

const Handlers handlers{{"sendToDevice", sendToDevice}};

} // namespace
} // namespace syncprocess
