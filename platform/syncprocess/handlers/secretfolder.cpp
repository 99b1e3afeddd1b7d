// The secret folder: a space of the account's that is locked until the user opens it.

#include "messages/nubo.h"
#include "syncprocess/cloud/operations.h"
#include "syncprocess/dialog.h"
#include "syncprocess/handler.h"

#include <QLabel>
#include <QPushButton>

namespace syncprocess {
namespace {

/// Callers believe the answer only with a state that is not 0.
constexpr int kStateOnSecretFolder = 1;

/// Without attributes when the account has none.
cloud::Group secretFolder()
{
    for (const cloud::Group &group : service().cloud().groups()) {
        if (group.type() == "secret" && group.ownerId() == service().account().id)
            return group;
    }
    return {};
}

void checkCurrentOnSecretFolder(const Call &call, const tyx::nubo::CheckCurrentOnSecretFolderArg &arg)
{
    CheckCurrentOnSecretFolderResult result;
    result.onSecretFolder = service().cloud().group(QString::fromStdString(arg.groupId)).type() == "secret";
    result.state = result.onSecretFolder ? kStateOnSecretFolder : messages::kStateOk;
    call.reply(result);
}

void getSecretFolderLockInfo(const Call &call)
{
    call.replyText(cloud::isLocked(secretFolder()) ? "locked" : "unlocked");
}

bool unlock()
{
    const cloud::Group folder = secretFolder();
    return !folder.id.isEmpty() && service().cloud().description().setValue("groups/" + folder.id + "/locked", false);
}

/// Answers when the folder has been unlocked, and fails when the window is closed before that.
void showSecretFolderUnlockDlg(const Call &call, const tyx::nubo::ShowSecretFolderUnlockDlgArg &)
{
    auto *window = new Dialog(Service::tr("Unlock the secret folder"));
    QLabel *note = window->addText(Service::tr("This document lies in your secret folder, which is locked."));
    QObject::connect(window->addMainButton(Service::tr("Unlock")), &QPushButton::clicked, window, [=] {
        if (!unlock())
            return note->setText(Service::tr("The folder could not be unlocked."));
        call.reply();
        window->accept();
    });
    window->addCloseButton(Service::tr("Cancel"));
    window->show();
}

const Handlers handlers{
    {"checkCurrentOnSecretFolder", checkCurrentOnSecretFolder},
    {"getSecretFolderLockInfo", getSecretFolderLockInfo},
    {"showSecretFolderUnlockDlg", showSecretFolderUnlockDlg},
};

} // namespace
} // namespace syncprocess
