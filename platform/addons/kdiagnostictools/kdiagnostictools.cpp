// The network diagnostic tool. It looks whether the cloud can be reached, repairs nothing, and reports back.

#include "shell/notifyregistry.h"
#include "syncprocess/cloud/folder.h"
#include "widgets/litecontentdlg.h"

namespace {

/// "/key=value" by key.
QMap<QString, QString> optionsOf(const QStringList &arguments)
{
    QMap<QString, QString> options;
    for (const QString &argument : arguments)
        options.insert(argument.section('=', 0, 0).mid(1), argument.section('=', 1));
    return options;
}

/// True when the user was offered to reopen the document, and took it. The caller's own text for that offer tells of
/// repairs, and this tool makes none, so it says what it found instead.
bool showFinding(bool reachable, bool offersReopening)
{
    using Dialog = KLiteContentDlg;
    const bool offers = reachable && offersReopening;
    QString finding = reachable ? Dialog::tr("The cloud can be reached, and nothing needed repairing.")
                                : Dialog::tr("The cloud cannot be reached. Check the network and try again.");
    if (offers)
        finding += ' ' + Dialog::tr("Do you want to reopen the document?");
    Dialog dialog(nullptr, reachable ? Dialog::IconType::Information : Dialog::IconType::Error);
    dialog.setTitle(Dialog::tr("Network diagnosis"));
    dialog.setContent(finding);
    if (!offers)
        dialog.setOnlyButton(Dialog::AcceptButton);
    return dialog.exec() == Dialog::AcceptResult && offers;
}

} // namespace

extern "C" Q_DECL_EXPORT bool RunTool(const QStringList &arguments)
{
    const QMap<QString, QString> options = optionsOf(arguments);
    const bool reachable = !cloud::Folder().isOffline();
    QVariantMap result{{"randomCode", options["randomCode"]},
                       {"detectResults", reachable ? "network:ok" : "network:unreachable"},
                       {"repairResults", "none"}};
    if (options["silentStart"] != "true") {
        const bool offersReopening = options["enablePopup"] == "true" && !options["popupContent"].isEmpty();
        result["userAccepted"] = showFinding(reachable, offersReopening) ? "ok" : "cancel";
    }
    if (!options.contains("randomCode")) // nobody waits for the result
        return true;
    return kacctoutsdk::NotifyRegistry::post("notifyDiagnostictoolsResult", "getDiagnostictoolsResult", result);
}
