// Giving a cloud file another name or another folder, and copying it to a folder of this device.

#include "messages/nubo.h"
#include "syncprocess/cloud/operations.h"
#include "syncprocess/dialog.h"
#include "syncprocess/handler.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>

namespace syncprocess {
namespace {

/// Empty when the file now has that place and name.
QString relocate(const QString &fileId, const QString &right, const QJsonObject &change)
{
    const cloud::Folder &cloud = service().cloud();
    const std::optional<cloud::File> file = cloud.file(fileId);
    if (!file)
        return Service::tr("The file is no longer in the cloud.");
    if (!file->allows(service().account().id, right))
        return Service::tr("You may not change this file.");
    const cloud::File moved{{fileId, cloud::merged(file->attributes, change)}};
    if (!cloud::isValidName(moved.name()))
        return Service::tr("A file cannot have this name.");
    if (cloud.contentPath(moved) != cloud.contentPath(*file) && QFile::exists(cloud.contentPath(moved)))
        return Service::tr("A file with this name already exists.");
    if (cloud.group(moved.groupId()).ownerId() != cloud.group(file->groupId()).ownerId()
        && !cloud::hasRoomFor(cloud, cloud.group(moved.groupId()), file->size()))
        return Service::tr("That space is full.");
    if (cloud.isOffline() || !cloud.moveFile(fileId, moved.groupId(), moved.folder(), moved.name()))
        return Service::tr("The cloud could not change the file.");
    return {};
}

void renameFile(const Call &call, const tyx::nubo::RenameArg &arg)
{
    const QString problem =
        relocate(QString::fromStdString(arg.fileId), "rename", {{"name", QString::fromStdString(arg.newName)}});
    RenameResult result;
    result.state = problem.isEmpty() ? messages::kStateOk : messages::kStateFailed;
    result.fileId = arg.fileId;
    result.fileName = problem.isEmpty() ? arg.newName : std::string();
    result.message = problem.toStdString();
    call.reply(result);
}

/// The top of every space of the account's that is not locked, and every folder there that holds a file, by their
/// displayed paths.
QMap<QString, QJsonObject> destinations()
{
    const cloud::Folder &cloud = service().cloud();
    const cloud::Account account = service().account();
    QMap<QString, QJsonObject> places;
    const auto add = [&](const QString &groupId, const QString &folder) {
        const QJsonObject place{{"groupId", groupId}, {"folder", folder}};
        const cloud::Group group = cloud.group(groupId);
        if (cloud::isSpaceOf(group, account) && !cloud::isLocked(group))
            places.insert(cloud.displayFolder({{{}, place}}), place);
    };
    for (const cloud::Group &group : cloud.groups())
        add(group.id, "");
    for (const cloud::File &file : cloud.files())
        add(file.groupId(), file.folder());
    return places;
}

/// The displayed path of the folder that holds the file; empty when there is no such file.
QString currentFolder(const QString &fileId)
{
    const std::optional<cloud::File> file = service().cloud().file(fileId);
    return file ? service().cloud().displayFolder(*file) : QString();
}

/// Lets the user choose where files go. The call fails when the window is closed without a move.
class MoveWindow : public Dialog
{
    Q_DECLARE_TR_FUNCTIONS(MoveWindow)

public:
    MoveWindow(const Call &call, const QStringList &fileIds, const QString &fileName)
        : Dialog(tr("Move to"))
        , m_call(call)
        , m_fileIds(fileIds)
    {
        addText(tr("Choose a folder for \"%1\".").arg(fileName));
        m_list->addItems(m_places.keys());
        // Where the file already is, so that a hasty Enter moves nothing.
        m_list->setCurrentRow(qMax(0, m_places.keys().indexOf(currentFolder(fileIds.value(0)))));
        addField("folder", m_list);
        m_error = addText({});
        m_error->hide();
        connect(addMainButton(tr("Move")), &QAbstractButton::clicked, this, &MoveWindow::moveFiles);
        addCloseButton(tr("Cancel"));
    }

private:
    void moveFiles()
    {
        const QJsonObject place = m_places.values().value(m_list->currentRow());
        for (const QString &fileId : std::as_const(m_fileIds)) {
            if (const QString problem = relocate(fileId, "move", place); !problem.isEmpty()) {
                m_error->setText(problem);
                m_error->show();
                return;
            }
        }
        m_call.reply(CloudItemsMoveToResult());
        accept();
    }

    Call m_call;
    QStringList m_fileIds;
    QMap<QString, QJsonObject> m_places = destinations();
    QListWidget *m_list = new QListWidget;
    QLabel *m_error = nullptr;
};

void cloudItemsMoveTo(const Call &call, const tyx::nubo::CloudItemsMoveToArg &arg)
{
    (new MoveWindow(call, messages::toQtList(arg.fileIds), messages::valueOf(arg.extraParam, "fileName")))->show();
}

/// Answers where the copy lies; empty when there is none. In a folder it never takes the place of another file.
QString download(const tyx::nubo::DownloadFileInfo &wanted)
{
    const cloud::Folder &cloud = service().cloud();
    const std::optional<cloud::File> file = cloud.file(QString::fromStdString(wanted.fileId));
    QString path = QString::fromStdString(wanted.downloadPath);
    if (!file || !file->allows(service().account().id, "download") || cloud::isLocked(cloud.group(file->groupId()))
        || !QDir::isAbsolutePath(path))
        return {};
    if (wanted.isDirPath)
        path = QDir(path).filePath(cloud::freeName(path, file->name()));
    const qint64 version = QString::fromStdString(wanted.historyId).toLongLong();
    const std::optional<QByteArray> content = cloud::readFile(cloud.contentPath(*file, version));
    return content && cloud::writeFile(path, *content) ? path : QString();
}

void downloadCloudFilesEx(const Call &call, const tyx::nubo::DownloadCloudFilesExArg &arg)
{
    QStringList paths;
    std::ranges::transform(arg.fileInfo, std::back_inserter(paths), download);
    const bool complete = !paths.contains(QString());
    if (messages::valueOf(arg.extraParam, "showProgressBubble") == "true") {
        Dialog::showMessage(complete ? Service::tr("Download finished") : Service::tr("Download failed"),
                            complete ? paths.join('\n') : Service::tr("The file could not be copied to that folder."));
    }
    if (complete)
        call.replyList(paths);
}

const Handlers handlers{
    {"rename", renameFile},
    {"cloudItemsMoveTo", cloudItemsMoveTo},
    {"downloadCloudFilesEx", downloadCloudFilesEx},
};

} // namespace
} // namespace syncprocess
