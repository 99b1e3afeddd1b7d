/*
 * Turns the text of relay notices into structures. parseJsonObject yields the object that the
 * parsers take, and innerText unpacks the message inside a notice. Required members go through
 * read(), which checks the JSON type and makes the parser fail; optional ones go through Qt's
 * conversions, which give an empty or zero value instead. Larger parsers call the smaller ones for
 * the parts they share.
 */
#include "loading/relaynotice.h"

#include "config/telemetry.h"

#include <QJsonDocument>

namespace loading {

namespace {

constexpr LogModule kLog{"zephlib"};
/// Up to here a double holds every whole number.
constexpr double kLargestWhole = 1LL << 53;

// The type of `out` selects the overload and so the JSON type that is demanded. A missing member
// is undefined, hence neither string nor number, and leaves `out` as it was.
bool read(QString &out, const QJsonValue &value)
{
    if (value.isString())
        out = value.toString();
    return value.isString();
}

bool read(double &out, const QJsonValue &value)
{
    if (value.isDouble())
        out = value.toDouble();
    return value.isDouble();
}

qint64 whole(const QJsonValue &value)
{
    // The clamp comes before the cast because converting a double outside qint64's range is
    // undefined. A fraction is dropped, so 3.9 gives 3. A value that is no number would give 0,
    // which is why the callers test isDouble() first.
    return qint64(std::clamp(value.toDouble(), -kLargestWhole, kLargestWhole));
}

} // namespace

bool parseRelayCmd(RelayCommand &out, const QJsonObject &object)
{
    return read(out.cmd, object["cmd"]);
}

bool parseRelayFileInfo(RelayFileInfo &out, const QJsonObject &object)
{
    if (!read(out.ftype, object["ftype"]))
        return false;
    out.fid = object["fid"].toString();
    out.uuid = object["uuid"].toString();
    return true;
}

bool parseRelayFileEntry(RelayFileEntry &out, const QJsonObject &object)
{
    return parseRelayFileInfo(out, object) && read(out.fname, object["fname"]);
}

bool parseRelayDevice(RelayDeviceInfo &out, const QJsonObject &object)
{
    // Evaluation stops at the first member that fails: without "user_id", appId is written and
    // deviceId is not.
    return read(out.appId, object["app_id"]) && read(out.userId, object["user_id"])
           && read(out.deviceId, object["device_id"]);
}

bool parseRelayData(RelayNotice &out, const QJsonObject &object)
{
    return parseRelayDevice(out, object) && read(out.data, object["data"]) && read(out.cmd, object["cmd"]);
}

bool parseRelayResult(RelayResult &out, const QJsonObject &object)
{
    // A missing "data", or one that is no object, becomes an empty object, and the required reads
    // from it then fail.
    const QJsonObject data = object["data"].toObject();
    if (!parseRelayCmd(out, object) || !parseRelayFileInfo(out.file, data) || !read(out.result, data["result"]))
        return false;
    out.msg = data["msg"].toString();
    return true;
}

bool parseRelayProgress(RelayProgress &out, const QJsonObject &object)
{
    const QJsonObject data = object["data"].toObject();
    return parseRelayCmd(out, object) && parseRelayFileEntry(out.file, data) && read(out.progress, data["progress"]);
}

bool parseRelayError(RelayError &out, const QJsonObject &data)
{
    if (!parseRelayFileEntry(out.file, data) || !read(out.error, data["error"]))
        return false;
    out.msg = data["msg"].toString();
    out.fsize = data["fsize"].toDouble();
    return true;
}

bool parseRelayCellPos(RelayCellPos &out, const QJsonObject &object)
{
    // Both members are tested before anything is written, so `out` is either replaced whole or
    // untouched.
    if (!object["row"].isDouble() || !object["column"].isDouble())
        return false;
    out = {whole(object["row"]), whole(object["column"])};
    return true;
}

bool parseRelayDocStatus(RelayDocStatus &out, const QJsonObject &data)
{
    if (!parseRelayFileInfo(out.file, data) || !read(out.status, data["status"]))
        return false;
    out.msg = data["msg"].toString();
    out.currentPageIndex = data["currentPageIndex"].toInt();
    // Indexing a missing "tyxPos" gives an undefined value, so endGcp then keeps its initial -1.
    if (const QJsonValue endGcp = data["tyxPos"]["endGcp"]; endGcp.isDouble())
        out.endGcp = whole(endGcp);
    // The result is not used, since the position is optional: {"row": 3} without a column leaves
    // both at -1 and the status still parses.
    parseRelayCellPos(out.cellPos, data["ygoPos"].toObject());
    out.isEdit = data["isEdit"].toBool();
    return true;
}

bool isUploadCommand(const QString &cmd)
{
    return cmd.contains("upload_file");
}

QString innerText(const RelayNotice &notice)
{
    // For an upload command "e30=" becomes "{}"; for other commands the data is already the text.
    return isUploadCommand(notice.cmd) ? QString::fromUtf8(QByteArray::fromBase64(notice.data.toUtf8())) : notice.data;
}

int truncated(double number)
{
    // Clamping first keeps the cast defined: 3e9 gives 2147483647. The explicit <double> is needed
    // because the limits are ints.
    return int(std::clamp<double>(number, INT_MIN, INT_MAX));
}

QJsonObject parseJsonObject(const QString &content, const QString &logTag)
{
    if (content.isEmpty()) {
        kLog.info("empty content for parsing: %1", logTag);
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content.toUtf8(), &error);
    // These branches only log. An empty object "{}" is logged as well, though it is returned like
    // any other.
    if (error.error != QJsonParseError::NoError)
        kLog.info("(errorCode:%1) %2", error.error, error.errorString());
    else if (document.isEmpty() || !document.isObject())
        kLog.info("empty or invalid json content: %1", logTag);
    // object() is empty for a document that failed to parse or holds an array.
    return document.object();
}

void logKeyValueInfo(const QString &value, const QString &key)
{
    kLog.info("%1: %2", key, value);
}

void reportRelayLabelFailed(int fileType, const QString &code)
{
    postGeneralEvent("heels_label_failed",
                     {{"code", code}, {"type", QString::number(fileType)}, {"heelsversion", "2"}});
}

} // namespace loading
