// The tags that decide how a document opens. A file carries them as its attributes "onlineMode" and "finalFile", a
// group as "onlineMode".

#include "syncprocess/cloud/filedetails.h"
#include "syncprocess/handler.h"
#include "widgets/jsonhelper.h"

namespace syncprocess {
namespace {

// Tag id "1" reads "onlineMode" and "2" reads "finalFile". An attribute that is absent or not a
// boolean counts as false, so a file that was never tagged answers "close".
QString tagStatus(const cloud::Entry &entry, const QString &tagId)
{
    static const QMap<QString, QString> attributes{{"1", "onlineMode"}, {"2", "finalFile"}};
    return entry[attributes.value(tagId)].toBool() ? "open" : "close";
}

void batchQueryFilesTags(const Call &call)
{
    QJsonArray files;
    // An id without a file is left out of the answer, not reported as a failure. Asked for "a,b"
    // where b is unknown, the reply holds one entry, so callers must match by "fileid" and not by
    // position.
    for (const QString &fileId : call.argument("fileIds").split(',')) {
        if (const auto file = service().cloud().file(fileId))
            files.append(QJsonObject{{"fileid", fileId}, {"status", tagStatus(*file, call.argument("tagId"))}});
    }
    call.reply({{"response", JsonHelper::convertQJsonToString({{"tagfiles", files}})}});
}

void getFileInfoV5(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    if (!file)
        return call.fail(kStateFileNotFound);

    // Names must match whole and without spaces: "group,link" asks for both parts, "group, link"
    // only for the group.
    const QStringList include = call.argument("include").split(',');
    const QJsonObject response =
        cloud::fileDetails(service().cloud(), *file, service().account().id,
                           {.group = include.contains("group"), .link = include.contains("link")});
    call.reply({{"response", JsonHelper::convertQJsonToString(response)}});
}

void getShareFolderMultiEditState(const Call &call)
{
    // The lookup gives a group in any case, so one without attributes is taken as not found. The
    // argument names here are all lower case, unlike "tagId" above.
    const cloud::Group group = service().cloud().group(call.argument("groupid"));
    if (group.attributes.isEmpty())
        return call.fail(kStateFileNotFound);
    call.reply({{"result", "ok"}, {"status", tagStatus(group, call.argument("tagid"))}});
}

const Handlers handlers{
    {"batchQueryFilesTags", batchQueryFilesTags},
    {"getFileInfoV5", getFileInfoV5},
    {"getShareFolderMultiEditState", getShareFolderMultiEditState},
};

} // namespace
} // namespace syncprocess
