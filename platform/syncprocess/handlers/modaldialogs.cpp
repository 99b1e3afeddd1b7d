// The dialogs that stay modal over a window of the host, and answer it through its modal server.

#include "syncprocess/cloud/operations.h"
#include "syncprocess/communicatorclient.h"
#include "syncprocess/dialog.h"
#include "syncprocess/handler.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <set>

namespace syncprocess {
namespace {

/// Shows the dialog over the window that asked. `answer` is called when it is accepted; otherwise the answer is empty.
void showModal(const Call &call, Dialog *dialog, const std::function<QJsonObject()> &answer)
{
    dialog->show();
    const QString server = call.argument("modalConnectName");
    if (!server.isEmpty()) {
        new KWindowCommunicatorClient(dialog, server, [dialog, answer] {
            return dialog->result() == QDialog::Accepted ? KWindowCommunicatorClient::answerText(answer()) : QString();
        });
    }
    call.reply();
}

/// The account's own space first, then the teams and its company's spaces.
QList<cloud::Group> spacesOf(const cloud::Account &account)
{
    QList<cloud::Group> spaces;
    for (const cloud::Group &group : service().cloud().groups()) {
        if (group.id == account.groupId())
            spaces.prepend(group);
        else if (cloud::isSpaceOf(group, account))
            spaces.append(group);
    }
    return spaces;
}

/// The top of the space, which has no names, and every folder below it, each before its children.
std::set<QStringList> foldersOf(const cloud::Group &space)
{
    std::set<QStringList> folders{QStringList()};
    for (const cloud::File &file : service().cloud().files()) {
        if (file.groupId() != space.id)
            continue;
        for (QStringList path = file.folder().split('/', Qt::SkipEmptyParts); !path.isEmpty(); path.removeLast())
            folders.insert(path);
    }
    return folders;
}

QJsonObject locationOf(const cloud::Group &space, const QStringList &folder)
{
    const cloud::File inside{{{}, {{"groupId", space.id}, {"folder", folder.join('/')}}}};
    return {
        {"targetGroupId", space.id},
        {"targetParentId", folder.isEmpty() ? "0" : service().cloud().idPath(inside).section('\\', -1)},
        {"rootPath", space.name()},
        {"restPath", folder.join('\\')},
    };
}

void showLocationSelectDlg(const Call &call)
{
    auto *list = new QListWidget;
    for (const cloud::Group &space : spacesOf(service().account())) {
        for (const QStringList &folder : foldersOf(space)) {
            auto *item = new QListWidgetItem((QStringList(space.name()) + folder).join(" / "), list);
            item->setData(Qt::UserRole, locationOf(space, folder));
        }
    }
    list->setCurrentRow(0);

    auto *dialog = new Dialog(Dialog::tr("Choose a cloud folder"));
    dialog->addField("folder", list);
    QAbstractButton *choose = dialog->addMainButton(Dialog::tr("Choose"));
    choose->setEnabled(list->count() > 0);
    dialog->addCloseButton(Dialog::tr("Cancel"));
    QObject::connect(choose, &QAbstractButton::clicked, dialog, &QDialog::accept);
    QObject::connect(list, &QListWidget::itemDoubleClicked, dialog, &QDialog::accept);
    showModal(call, dialog, [list] { return list->currentIndex().data(Qt::UserRole).toJsonObject(); });
}

/// The request is kept with the file, as "downloadRequests": {user id: reason}.
void showDownloadApproval(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    if (!file)
        return call.fail(kStateFileNotFound);
    const auto ownerAccount = service().cloud().account(file->ownerId());
    const QString owner = ownerAccount ? ownerAccount->name() : Dialog::tr("the owner");

    auto *dialog = new Dialog(Dialog::tr("Request download"));
    QLabel *text = dialog->addText(Dialog::tr("Ask %1 to let you download \"%2\"?").arg(owner, file->name()));
    auto *reason = new QLineEdit;
    reason->setPlaceholderText(Dialog::tr("Reason (optional)"));
    dialog->addField("reason", reason);
    const QAbstractButton *send = dialog->addMainButton(Dialog::tr("Send request"));
    dialog->addCloseButton(Dialog::tr("Cancel"));

    QObject::connect(send, &QAbstractButton::clicked, dialog, [=, fileId = file->id, userId = service().account().id] {
        if (service().cloud().updateFile(fileId, {{"downloadRequests", QJsonObject{{userId, reason->text()}}}}))
            dialog->accept();
        else
            text->setText(Dialog::tr("The request could not be sent."));
    });
    showModal(call, dialog, [owner] {
        return QJsonObject{{"text", Dialog::tr("Your request was sent to %1").arg(owner)}};
    });
}

const Handlers handlers{
    {"showLocationSelectDlg", showLocationSelectDlg, Needs::SignIn},
    {"showDownloadApproval", showDownloadApproval, Needs::SignIn},
};

} // namespace
} // namespace syncprocess
