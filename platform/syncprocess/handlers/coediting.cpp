// Who works on a file, what they look like, and which local files are known to be co-edited.

#include "messages/dcx.h"
#include "messages/nubo.h"
#include "syncprocess/handler.h"
#include "widgets/database.h"
#include "widgets/jsonhelper.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>

namespace syncprocess {
namespace {

constexpr int kEditing = 1;
constexpr int kSubscribed = 0;
constexpr int kThumbnailAvailable = 1;

struct CoEditor : cloud::Entry
{
    bool isEditing() const { return (*this)["editing"].toBool(true); }
    QString clientType() const { return (*this)["clientType"].toString("pc"); }
    QString inBase64(const QString &key) const { return text(key).toUtf8().toBase64(); }
};

QList<CoEditor> coEditorsOf(const cloud::File &file)
{
    QList<CoEditor> editors;
    for (const QJsonValue entry : file["coEditors"].toArray())
        editors.append(CoEditor{{entry["userId"].toVariant().toString(), entry.toObject()}});
    return editors;
}

/// The collaboration service words its answer a little differently.
QString statusText(const cloud::File &file, bool lockStatusOnly, bool asService)
{
    QJsonArray team;
    for (const CoEditor &editor : coEditorsOf(file)) {
        if (lockStatusOnly && !editor.isEditing())
            continue;
        const QString status = editor.isEditing() ? "edit" : "view";
        team.append(QJsonObject{
            {"userId", editor.id},
            {"clientType", editor.clientType()},
            {"nuboDeviceId", editor.inBase64("deviceId")},
            {"nuboDeviceName", editor.inBase64("deviceName")},
            {"docteamStatus", asService ? QJsonValue(QJsonArray{status}) : QJsonValue(status)},
            {"subscribeTypes", QJsonArray{"docteam"}},
        });
    }
    const QJsonObject entry{{asService ? "fileId" : "file_id", file.id}, {"docteam_users", team}};
    const QJsonObject files{{"files", QJsonArray{entry}}};
    return JsonHelper::convertQJsonToString(asService ? QJsonObject{{"data", files}} : files);
}

void queryDocCooperativeStatus(const Call &call)
{
    // The service's result has the fields of the generic one.
    const auto serviceArg = call.arguments().isEmpty() ? messages::decodeAs<dcx::DcxIpcArg>(call.body()) : std::nullopt;
    const Values arguments = serviceArg ? messages::toQtMap(serviceArg->argMap) : call.arguments();
    const auto file = service().cloud().file(arguments["fileId"]);
    if (!file)
        return call.fail(kStateFileNotFound);
    call.reply({{"version", "2"},
                {"response", statusText(*file, arguments["lockStatusOnly"] == "true", serviceArg.has_value())}});
}

void subscribe(const Call &call, const tyx::nubo::SubscribeDocCollaborativeStatusArg &arg)
{
    const auto file = service().cloud().file(QString::fromStdString(arg.docFileId));
    if (!file)
        return call.fail(kStateFileNotFound);

    std::vector<tyx::nubo::CollaborativeUserInfo> users;
    for (const CoEditor &editor : coEditorsOf(*file)) {
        tyx::nubo::CollaborativeUserInfo &user = users.emplace_back();
        user.userId = editor.id.toStdString();
        user.clientType = editor.clientType().toStdString();
        user.accountDeviceId = editor.inBase64("deviceId").toStdString();
        user.accountDeviceName = editor.inBase64("deviceName").toStdString();
        user.status = {editor.isEditing() ? kEditing : kSubscribed};
    }
    SubscribeDocCollaborativeStatusResult result;
    result.fileId = arg.docFileId;
    result.collaborativeUserInfos = users;
    call.reply(result);
}

void batchQueryUserData(const Call &call, const tyx::nubo::BatchQueryUserDataArg &arg)
{
    BatchQueryUserDataResult result;
    for (const std::string &userId : arg.userIds) {
        const auto account = service().cloud().account(QString::fromStdString(userId));
        if (!account)
            continue;
        tyx::nubo::UserDataRecord &user = result.users.emplace_back();
        user.userId = userId;
        user.name = account->name().toStdString();
        user.avatarUrl = "https://avatars.knubo.example/" + userId;
    }
    call.reply(result);
}

/// The account's initial on a colour of its own, as a PNG.
QByteArray portraitOf(const cloud::Account &account, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(qHash(account.name(), 0) % 360), 170, 185));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(size * 3 / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, account.name().left(1).toUpper());
    painter.end();

    QBuffer png;
    image.save(&png, "PNG");
    return png.data();
}

void getUserThumbnail(const Call &call, const tyx::nubo::GetUserThumbnailArg &arg)
{
    GetUserThumbnailResult result;
    for (const tyx::nubo::GetUserThumbnailArgEntry &wanted : arg.thumbnailItems) {
        tyx::nubo::UserThumbnailEntry &entry = result.entries.emplace_back();
        entry.url = wanted.url;
        entry.userId = wanted.userId;
        const auto account = service().cloud().account(QString::fromStdString(wanted.userId));
        if (!account)
            continue;
        const QString path = cloud::LocalCache::appFolder() + "/avatars/" + account->id + ".png";
        if (cloud::writeFile(path, portraitOf(*account, qBound(16, wanted.size, 512)))) {
            entry.thumbnailPath = path.toStdString();
            entry.state = kThumbnailAvailable;
        }
    }
    call.reply(result);
}

void shareAndCooperationWriteDb(const Call &call)
{
    // A cloud document has no path yet: its row is for the copy that the cache will hold.
    const cloud::LocalCache cache = service().cache();
    QString path = call.argument("localPath");
    if (const auto file = service().cloud().file(call.argument("fileId")); file && path.isEmpty())
        path = cache.pathFor(*file);
    if (path.isEmpty())
        return call.fail(kStateFileNotFound);

    const QString flag = call.argument("cooperationFlag") == "true" ? "1" : "0";
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    zullite::KDB database;
    const bool written =
        database.open(cache.folder() + "/shareandcooperation.db", false) && database.beginTransaction()
        && database.execQuery("CREATE TABLE IF NOT EXISTS cooperation_status_table (localPath TEXT PRIMARY KEY, "
                              "groupId TEXT, parentId TEXT, fileId TEXT, fileName TEXT, modifyTimeL INTEGER, "
                              "cooperationFlag TEXT)")
        // What the cloud says now holds for every copy of the file.
        && database.execQuery("DELETE FROM cooperation_status_table WHERE localPath = ? OR fileId = ?",
                              {path, call.argument("fileId")})
        && (call.argument("bDeleteData") == "true"
            || database.execQuery("INSERT INTO cooperation_status_table VALUES (?, ?, ?, ?, ?, ?, ?)",
                                  {path, call.argument("groupId"), call.argument("parentId"), call.argument("fileId"),
                                   call.argument("fileName"), now, flag}))
        && database.endTransaction();
    if (written)
        call.reply();
}

const Handlers handlers{
    {"queryDocCooperativeStatus", queryDocCooperativeStatus},
    {"subscribeDocCollaborativeStatus", subscribe},
    {"batchQueryUserData", batchQueryUserData},
    {"getUserThumbnail", getUserThumbnail},
    {"shareAndCooperationWriteDb", shareAndCooperationWriteDb, Needs::SignIn},
};

} // namespace
} // namespace syncprocess
