// The secret folder: a space of the account's that is locked until the user opens it.

#include "messages/nubo.h"
#include "syncprocess/cloud/operations.h"
#include "syncprocess/dialog.h"
#include "syncprocess/handler.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

#include <utility>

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

/// `refusal` says why the disk did not keep the unlock.
bool unlock(QString &refusal)
{
    const cloud::Group folder = secretFolder();
    return !folder.id.isEmpty()
           && service().cloud().description().setValue("groups/" + folder.id + "/locked", false, &refusal);
}

/// Answers when the folder has been unlocked, and fails when the window is closed before that. A second request
/// while the window is open brings that window forward and is answered with it, since one unlock serves all.
void showSecretFolderUnlockDlg(const Call &call, const tyx::nubo::ShowSecretFolderUnlockDlgArg &)
{
    static QPointer<Dialog> open;
    static QList<Call> waiting;
    waiting.append(call);
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }

    auto *window = new Dialog(Service::tr("Unlock the secret folder"));
    open = window;
    QLabel *note = window->addText(Service::tr("This document lies in your secret folder, which is locked."));
    QObject::connect(window->addMainButton(Service::tr("Unlock")), &QAbstractButton::clicked, window, [=] {
        if (QString refusal; !unlock(refusal)) {
            return note->setText(refusal.isEmpty() ? Service::tr("The folder could not be unlocked.")
                                                   : unsavedChangeText(refusal));
        }
        for (const Call &asked : std::exchange(waiting, {}))
            asked.reply();
        window->accept();
    });
    // Calls that are dropped unanswered fail.
    QObject::connect(window, &QObject::destroyed, [] { waiting.clear(); });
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
