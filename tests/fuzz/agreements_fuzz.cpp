// The user agreements that the sync process says have changed, each shown in its dialog and then accepted or rejected.

#include "account/loginprotocoldlg.h"
#include "account/loginprotocolobj.h"
#include "fuzz/fuzz.h"
#include "support/clock.h"
#include "support/suite.h"
#include "widgets/jsonhelper.h"

#include <QApplication>

namespace {

/// By name, the text of each agreement, as the sync process lists them.
test::Values agreementsIn(const QByteArray &input)
{
    const QJsonObject object = JsonHelper::convertByteArrayToQJson(input);
    test::Values texts;
    for (auto member = object.begin(); member != object.end(); ++member) {
        const QJsonValue value = member.value();
        texts[member.key()] = value.isString() ? value.toString() : JsonHelper::convertQJsonToString(value.toObject());
    }
    return texts;
}

KNuboLoginProtocolDlg *shownDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<KNuboLoginProtocolDlg *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    static test::Suite *const suite = new test::Suite(test::Suite::NoWindow);
    suite->proxy().answer("getNeedShowUpdateProtocolInfo", agreementsIn(input));
    suite->proxy().answer("agreementProtocol");

    QObject owner;
    (new KNuboLoginProtocolObj(&owner))->startCheck();
    test::settle();
    // Accepting shows the next one; rejecting ends the run.
    for (bool accept = input.size() % 2 == 0; KNuboLoginProtocolDlg *dialog = shownDialog(); accept = !accept) {
        dialog->done(accept ? QDialog::Accepted : QDialog::Rejected);
        test::settle();
    }
    suite->proxy().clearRequests();
}
