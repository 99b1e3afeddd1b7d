/*
 * Reads the reply to a download start into a StartReply and, for a refused one, builds the error
 * record to show. read() keeps the texts and parses the numbers; refusalRecord() then picks one
 * explanation by a fixed order of cases: a description, being signed out, a help text, a denied
 * download, and last the network.
 */
#include "opening/startreply.h"

#include "config/log.h"
#include "core/requests.h"
#include "messages/ipc.h"
#include "opening/cloudfiledownload.h"

#include <QVariant>

#include <algorithm>
#include <array>

namespace knubodlg {

namespace {

/// Some numeric codes come without a string code and a text.
void explainCode(StartError error, TaskProgressInfo &record)
{
    // Codes not listed keep the string code and text of the reply. AccountUpgrading gets no text
    // here, so a description from the reply stays.
    switch (error) {
    case StartError::LightLinkVerifying:
        record.errCode = downloaderror::kLightLinkVerifying;
        record.errDescript = KZephCloudFileDownload::tr(
            "The file is in a preview of the transformation and is not temporarily available. Please try again later");
        break;
    case StartError::LightLinkForbidden:
        record.errCode = downloaderror::kLightLinkForbid;
        record.errDescript =
            KZephCloudFileDownload::tr("The file may contain prohibited content, and access has been stopped");
        break;
    case StartError::AccountUpgrading:
        record.errCode = downloaderror::kAccountUpgrading;
        break;
    default:
        break;
    }
}

QString textForHelp(const QString &help)
{
    if (help == downloadhelp::kUnUploaded)
        return KZephCloudFileDownload::tr("File Not Uploaded");
    if (help == downloadhelp::kFileSizeExceeded)
        return KZephCloudFileDownload::tr("The current advanced editing mode does not support files larger than 2G");
    return {};
}

std::optional<qint64> sizeOf(const QString &text)
{
    bool valid = false;
    const qint64 size = text.toLongLong(&valid);
    // An empty, malformed or negative text gives no size, while "0" gives a known size of zero.
    return valid && size >= 0 ? std::optional(size) : std::nullopt;
}

} // namespace

StartReply StartReply::read(bool ok, const tyx::nubo::KRpcResponse &response)
{
    // The defaults mark an unread reply: error is NotRead and the empty taskId makes isAccepted()
    // false.
    if (!ok)
        return {};

    const auto text = [&response](const char *key) { return reply::text(response, key); };
    // An empty or non-numeric error_code becomes 0, not NotRead; errorText keeps the difference.
    // Codes without an enumerator survive the cast, which endsRoaming() relies on.
    return {
        .wasRead = true,
        .error = StartError(text("error_code").toInt()),
        .errorText = text("error_code"),
        .stringCode = text("error_strcode"),
        .description = text("error_description"),
        .helpInfo = text("error_helpinfo"),
        .taskId = text("taskid"),
        .fileCachePath = text("fileCachePath"),
        .oldVersionFile = text("oldversionfile"),
        .permission = text("permission"),
        .size = sizeOf(text("size")),
        .fileNotLand = QVariant(text("fileNotLand")).toBool(),
    };
}

bool StartReply::endsRoaming() const
{
    // 6 is not in the list, so it gives false, as do 0 and the -1 of an unread reply.
    constexpr std::array kCodes{1, 2, 3, 4, 5, 7};
    return std::ranges::count(kCodes, int(error)) > 0;
}

QString StartReply::detail() const
{
    return formatText("ok:%1,taskId is empty:%2,resErr:%3,resSer:%4,resDes:%5,resHelp:%6", wasRead, taskId.isEmpty(),
                      errorText, stringCode, description, helpInfo);
}

std::optional<TaskProgressInfo> refusalRecord(const StartReply &reply, const QString &fileId, bool signedIn)
{
    TaskProgressInfo record;
    record.fileId = fileId;
    record.oldVersionFile = reply.oldVersionFile;
    record.ipcState = reply.wasRead ? QString() : kIpcError;
    record.errCode = reply.stringCode;
    record.errDescript = reply.description;
    // Must run before the description is tested: a LightLinkForbidden reply without a text gets
    // one here and so counts as described instead of as a network failure.
    explainCode(reply.error, record);

    // A description of blanks alone counts as missing.
    if (!record.errDescript.trimmed().isEmpty()) {
        record.openErrMsg = refusaltag::kDescribed;
        if (record.errDescript == "file not found")
            record.errDescript = KZephCloudFileDownload::tr("File Not Found");
    } else if (!signedIn) {
        // Being signed out comes before the help text and the denied download, and replaces the
        // reply's string code.
        record.openErrMsg = refusaltag::kSignedOut;
        record.errCode = downloaderror::kSignedOut;
        record.errDescript = KZephCloudFileDownload::tr("The account is offline. Please login again");
    } else if (reply.helpInfo.startsWith("syncState:") || reply.helpInfo.startsWith("noLandState:")) {
        record.openErrMsg = refusaltag::kHelpInfo;
        // Takes the part between the first and second colon: "syncState:abc" gives "abc".
        record.helpInfo = reply.helpInfo.section(':', 1, 1);
        record.errDescript = textForHelp(record.helpInfo);
    } else if (reply.error == StartError::DownloadDenied) {
        return std::nullopt;
    } else {
        // An unread reply for a signed-in user ends here, with ipcState set to kIpcError above.
        record.openErrMsg = refusaltag::kNetwork;
        record.errCode = downloaderror::kNetwork;
        record.errDescript = KZephCloudFileDownload::tr("Can not connect to server, please check your network setting");
    }

    // The described and help cases keep the reply's string code, which may be empty.
    if (record.errCode.isEmpty())
        record.errCode = downloaderror::kUnspecified;
    return record;
}

} // namespace knubodlg
