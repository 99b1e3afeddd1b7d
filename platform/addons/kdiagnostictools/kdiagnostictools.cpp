// The network diagnostic tool. It looks whether the cloud can be reached, repairs nothing, and reports back.

#include "os/windows.h"
#include "shell/notifyregistry.h"
#include "syncprocess/cloud/folder.h"
#include "widgets/litecontentdlg.h"
#include "widgets/placement.h"

#include <QEvent>

namespace {

/// "/key=value" by key.
QMap<QString, QString> optionsOf(const QStringList &arguments)
{
    QMap<QString, QString> options;
    for (const QString &argument : arguments)
        options.insert(argument.section('=', 0, 0).mid(1), argument.section('=', 1));
    return options;
}

/// Puts a dialog over the middle of the window that the tool speaks for, as a dialog of that window would be, and on
/// its screen. It goes there as it shows, once it has the size that its text gives it.
class PlaceOver : public QObject
{
public:
    PlaceOver(QDialog *dialog, const QRect &window)
        : QObject(dialog)
        , m_window(window)
    {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *dialog = static_cast<QWidget *>(watched);
        // A window manager may not have framed it yet.
        dialog->move(placement::centredOver(dialog->frameGeometry().size(), m_window).topLeft());
        return false;
    }

private:
    QRect m_window;
};

/// True when the user was offered to reopen the document, and took it. The caller's own text for that offer tells of
/// repairs, and this tool makes none, so it says what it found instead.
bool showFinding(bool reachable, bool offersReopening, const QRect &window, WId windowId)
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
    if (!window.isEmpty()) // else Qt puts it in the middle of the screen
        new PlaceOver(&dialog, window);
    // Above that window where a window manager runs, and the focus goes back there when it closes.
    os::standOver(&dialog, windowId);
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
        result["userAccepted"] = showFinding(reachable, offersReopening, placement::rectOf(options["windowRect"]),
                                             options["windowId"].toULongLong())
                                     ? "ok"
                                     : "cancel";
    }
    if (!options.contains("randomCode")) // nobody waits for the result
        return true;
    return kacctoutsdk::NotifyRegistry::post("notifyDiagnostictoolsResult", "getDiagnostictoolsResult", result);
}
