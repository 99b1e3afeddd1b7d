// The network diagnostic tool. It looks whether the cloud can be reached, repairs nothing, and reports back.

#include "shell/notifyregistry.h"
#include "syncprocess/cloud/folder.h"
#include "widgets/litecontentdlg.h"
#include "widgets/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

/// "/key=value" by key.
QMap<QString, QString> optionsOf(const QStringList &arguments)
{
    QMap<QString, QString> options;
    for (const QString &argument : arguments)
        options.insert(argument.section('=', 0, 0).mid(1), argument.section('=', 1));
    return options;
}

/// The window that the tool was started for, where it was then, from "x,y,width,height"; empty without one.
QRect windowOf(const QString &text)
{
    const QStringList parts = text.split(',');
    constexpr int kParts = 4;
    if (parts.size() != kParts)
        return {};
    int numbers[kParts];
    for (int i = 0; i < kParts; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]).normalized();
}

/// The screen that shows the most of `window`, else the primary one.
const QScreen *screenOf(const QRect &window)
{
    const QScreen *best = QGuiApplication::primaryScreen();
    int most = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shown = screen->geometry() & window;
        if (shown.width() * shown.height() > most) {
            most = shown.width() * shown.height();
            best = screen;
        }
    }
    return best;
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
        QRect place(QPoint(), dialog->frameGeometry().size()); // a window manager may not have framed it yet
        place.moveCenter(m_window.center());
        if (const QScreen *screen = screenOf(m_window))
            place = placement::movedInto(place, screen->availableGeometry());
        dialog->move(place.topLeft());
        return false;
    }

private:
    QRect m_window;
};

/// True when the user was offered to reopen the document, and took it. The caller's own text for that offer tells of
/// repairs, and this tool makes none, so it says what it found instead.
bool showFinding(bool reachable, bool offersReopening, const QRect &window)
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
        result["userAccepted"] =
            showFinding(reachable, offersReopening, windowOf(options["windowRect"])) ? "ok" : "cancel";
    }
    if (!options.contains("randomCode")) // nobody waits for the result
        return true;
    return kacctoutsdk::NotifyRegistry::post("notifyDiagnostictoolsResult", "getDiagnostictoolsResult", result);
}
