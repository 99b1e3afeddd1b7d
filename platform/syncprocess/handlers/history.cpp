// Earlier versions of a file: what is known of them, their list, and restoring one.

#include "messages/dcx.h"
#include "syncprocess/cloud/operations.h"
#include "syncprocess/dialog.h"
#include "syncprocess/handler.h"
#include "syncprocess/handlers/sharing.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

namespace syncprocess {
namespace {

// Stands for "every version". It is also sent to the host as it is, as "-1" in
// "specificHistoryLimitFreeConfig".
constexpr int kNoLimit = -1;

/// How many of a file's earlier versions, the latest first, the account may save or restore.
int restorableVersions()
{
    // An account that states no number, or something that is not one, has no limit. A stated 0 is
    // a real limit and leaves only the newest version.
    return service().account()["restorableVersions"].toInt(kNoLimit);
}

bool mayRestore(const cloud::File &file, qint64 version)
{
    // The limit counts back from the newest version. With newest 10 and a limit of 3, version 7
    // passes (10 - 7 = 3) and version 6 does not. The sentinel has to be tested first, as no
    // distance from the newest is <= -1 and every version would be refused.
    return restorableVersions() == kNoLimit || file.version() - version <= restorableVersions();
}

QString describeVersion(const cloud::Entry &version)
{
    // The stored time is in seconds and is shown in this device's time zone.
    const QString time = QDateTime::fromSecsSinceEpoch(version.number("modifyTime")).toString("yyyy-MM-dd hh:mm");
    // One arg() call with all three texts fills the places at once, so a "%1" inside a modifier's
    // name stays as it is.
    return Service::tr("Version %1, saved %2 by %3").arg(version.text("version"), time, version.text("modifier"));
}

void getHistoryVersionsInfo(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    const QString historyId = call.argument("specificHistoryId");
    // An id that is not a number becomes 0 here, while the reply below repeats the text as it was
    // given.
    const auto version = file ? cloud::versionOf(*file, historyId.toLongLong()) : std::nullopt;
    if (!version)
        return call.fail(kStateFileNotFound);
    call.reply({
        {"historyId", historyId},
        {"specificHistoryModifyTime", QString::number(version->number("modifyTime"))},
        {"specificHistoryFileSize", QString::number(version->number("size"))},
        {"modifierName", version->text("modifier")},
        {"specificHistoryCanSaveOrRestore", mayRestore(*file, historyId.toLongLong()) ? "true" : "false"},
        {"specificHistoryLimitFreeConfig", QString::number(restorableVersions())},
    });
}

/// Makes the bytes of an earlier version the newest one. Empty when that is done.
QString restore(const QString &fileId, qint64 version)
{
    // Runs on the click, perhaps long after the window opened, so file, version and limit are all
    // looked up afresh. Each check returns before addVersion(), so a refused restore adds nothing.
    const cloud::Folder &cloud = service().cloud();
    const std::optional<cloud::File> file = cloud.file(fileId);
    const auto content = file ? cloud::readFile(cloud.contentPath(*file, version)) : std::nullopt;
    if (!content || !cloud::versionOf(*file, version))
        return Service::tr("This version is no longer in the cloud.");
    if (!mayRestore(*file, version))
        return Service::tr("Only members can restore a version as old as this.");
    const auto refusal = cloud::refusalToStore(cloud, service().account(), file, content->size());
    // A refusal may come without a text. It then falls through to the general message below, since
    // an empty return would be read as success.
    if (refusal && !refusal->message.isEmpty())
        return refusal->message;
    if (refusal || !cloud.addVersion(fileId, *content, service().account().name()))
        return Service::tr("The cloud could not restore this version.");
    // Reached only once the new version has been added.
    service().publish();
    return {};
}

void showRestoreHistoryVersionDlg(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    const qint64 number = call.argument("historyId").toLongLong();
    const auto version = file ? cloud::versionOf(*file, number) : std::nullopt;
    if (!version)
        return call.fail(kStateFileNotFound);

    auto *window = new Dialog(Service::tr("Restore this version"));
    window->addText(file->name() + '\n' + describeVersion(*version));
    QLabel *note = window->addText(Service::tr("It becomes the newest version. The present one stays in the history."));
    // The lambda outlives this call, so it copies the file, the number and the pointers. With the
    // window as context, the connection ends when the window is destroyed. A problem replaces the
    // note and leaves the window open for another try.
    QObject::connect(window->addMainButton(Service::tr("Restore")), &QAbstractButton::clicked, window, [=] {
        const QString problem = restore(file->id, number);
        note->setText(problem);
        if (problem.isEmpty())
            window->accept();
    });
    window->addCloseButton(Service::tr("Cancel"));
    window->show();
    // Answers as soon as the window is up, so the reply does not tell whether anything was
    // restored.
    call.reply();
}

void showHistoryVersionGuideDlg(const Call &call)
{
    auto *window = new Dialog(Service::tr("Older versions are for members"));
    // "1" is about restoring; any other type gets the text about saving.
    window->addText(call.argument("type") == "1" ? Service::tr("Become a member to restore any version of a file.")
                                                 : Service::tr("Become a member to save any version of a file."));
    // The entrance is copied out of the call now, because the click comes after this handler has
    // returned.
    QObject::connect(window->addMainButton(Service::tr("Upgrade")), &QAbstractButton::clicked, window,
                     [window, entrance = call.argument("entrance")] {
                         service().showPage("https://vip.knubo.example/upgrade?source=" + entrance,
                                            Service::tr("Membership"));
                         window->accept();
                     });
    window->addCloseButton(Service::tr("Not Now"));
    window->show();
    call.reply();
}

void openVersion(const QString &fileId, qint64 version)
{
    // Looked up again, as the file may have gone while the list was open; then nothing is sent.
    const std::optional<cloud::File> file = service().cloud().file(fileId);
    if (!file)
        return;
    // The newest version goes out with an empty "historyId". With newest 7, choosing 7 sends ""
    // and choosing 5 sends "5". If version 8 arrived while the list was open, choosing 7 sends
    // "7".
    service().sendEvent("openCloudFile", {{"fileId", fileId},
                                          {"groupId", file->groupId()},
                                          {"fileName", file->name()},
                                          {"historyId", version == file->version() ? "" : QString::number(version)}});
}

void showVersions(const Call &call, const QString &fileId)
{
    const auto file = service().cloud().file(fileId);
    if (!file)
        return call.fail(kStateFileNotFound);
    if (cloud::isLocked(service().cloud().group(file->groupId())))
        return call.fail();

    auto *list = new QListWidget;
    // Counts down so that the newest comes first, and skips numbers without a version: with 2
    // missing out of 4, the rows are 4, 3 and 1. Rows therefore do not tell the number, and each
    // item carries its own.
    for (qint64 number = file->version(); number > 0; --number) {
        if (const auto version = cloud::versionOf(*file, number))
            (new QListWidgetItem(describeVersion(*version), list))->setData(Qt::UserRole, number);
    }
    // Selects the newest, so Open works without a choice. An empty list has no current item, and
    // Open then only closes the window.
    list->setCurrentRow(0);

    auto *window = new Dialog(Service::tr("History versions"));
    window->addText(file->name());
    window->addField("version", list);
    QObject::connect(window->addMainButton(Service::tr("Open")), &QAbstractButton::clicked, window, [=] {
        if (const QListWidgetItem *chosen = list->currentItem())
            openVersion(fileId, chosen->data(Qt::UserRole).toLongLong());
        window->accept();
    });
    window->addCloseButton(Service::tr("Close"));
    window->show();
    call.reply();
}

void showHistoryVersion(const Call &call)
{
    showVersions(call, call.argument("fileId"));
}

/// The collaboration service's way to the list of versions and to sharing.
void showWebDialog(const Call &call, const dcx::ShowWebDialogArg &arg)
{
    // For both actions "operaInfo" is the file's id, and the function called below answers the
    // call.
    const QString fileId = QString::fromStdString(arg.operaInfo);
    if (arg.actionType == "history_version")
        showVersions(call, fileId);
    else if (arg.actionType == "share")
        showSharePage(call, fileId);
}

const Handlers handlers{
    {"getHistoryVersionsInfo", getHistoryVersionsInfo},
    {"showRestoreHistoryVersionDlg", showRestoreHistoryVersionDlg},
    {"showHistoryVersionGuideDlg", showHistoryVersionGuideDlg},
    {"showHistoryVersion", showHistoryVersion},
    {"showWebDialog", showWebDialog},
};

} // namespace
} // namespace syncprocess
