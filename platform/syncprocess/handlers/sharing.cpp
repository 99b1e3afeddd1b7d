// What web pages ask about their files: sharing one, naming one, and which were used last.

#include "syncprocess/handlers/sharing.h"

#include "messages/nubo.h"
#include "syncprocess/cloud/operations.h"
#include "syncprocess/handler.h"

namespace syncprocess {

// Serves both `shareFile` and `showFileShareDlg`, which differ only in how the id reaches them.
// The file is looked up first, so an unknown id opens no page.
void showSharePage(const Call &call, const QString &fileId)
{
    const auto file = service().cloud().file(fileId);
    if (!file)
        return call.fail(kStateFileNotFound);
    service().showPage("https://drive.knubo.example/share?fileId=" + file->id, Service::tr("Share"));
    // The answer says that the page was asked for; it carries nothing about what the user then
    // does there.
    call.reply();
}

namespace {

void shareFile(const Call &call)
{
    showSharePage(call, call.argument("fileId"));
}

void showFileShareDlg(const Call &call, const tyx::nubo::ShowFileShareDlgArg &arg)
{
    showSharePage(call, QString::fromStdString(arg.fileId));
}

void describeFile(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    if (!file)
        return call.fail(kStateFileNotFound);
    // The suite gets its content as a file, or in memory where it may not land.
    const QString userId = service().account().id;
    // Either right is enough.
    const bool opensInSuite = file->allows(userId, "download") || file->staysInCache(userId);
    call.reply(
        {{"groupId", file->groupId()}, {"fileName", file->name()}, {"opensInSuite", opensInSuite ? "true" : "false"}});
}

void getRecentRoamingFiles(const Call &call, const tyx::nubo::GetRecentFilesArg &arg)
{
    const cloud::Folder &cloud = service().cloud();
    QList<cloud::File> files = cloud.files();
    const cloud::Account account = service().account();
    // Hidden files go before the list is cut into pages, so `offset` and `count` refer only to
    // files the account may see.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const cloud::File &file) { return !cloud::isVisibleTo(cloud, file, account); }),
                files.end());
    // Newest first. Files with equal times keep the order in which the cloud lists them, so that
    // it does not vary between the pages a caller asks for.
    std::stable_sort(files.begin(), files.end(),
                     [](const cloud::File &a, const cloud::File &b) { return a.modifyTime() > b.modifyTime(); });

    GetRecentFilesResult result;
    // With offset 10 and count 5 this takes the 11th to the 15th file; an offset past the end
    // gives an empty list.
    for (const cloud::File &file : files.mid(arg.offset, arg.count)) {
        tyx::nubo::RoamingFileRecord &record = result.files.emplace_back();
        // "Office" stands in when the file has no text under "openedWith".
        record.appName = file["openedWith"].toString("Office").toStdString();
        record.fileId = file.id.toStdString();
        // Holds the file's name alone, without a folder.
        record.path = file.name().toStdString();
    }
    call.reply(result);
}

const Handlers handlers{
    {"shareFile", shareFile},
    {"showFileShareDlg", showFileShareDlg},
    {"describeFile", describeFile},
    {"getRecentRoamingFiles", getRecentRoamingFiles},
};

} // namespace
} // namespace syncprocess
