#include "host/commandline.h"
#include "host/documents.h"
#include "host/menus.h"
#include "host/samples.h"
#include "host/singleinstance.h"
#include "os/folders.h"
#include "os/termination.h"
#include "runtime/configfiles.h"
#include "runtime/dirs.h"
#include "runtime/guard.h"
#include "runtime/sampleconfiguration.h"
#include "shell/accountnotices.h"
#include "shell/addin.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "shell/skin.h"
#include "shell/startpage.h"
#include "widgets/logger.h"
#include "widgets/theme.h"

#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler g_messageHandler = nullptr;

/// The offscreen platform has no window manager to pass size hints to, and says so for every window with a layout.
void quietenOffscreenPlatform()
{
    if (QGuiApplication::platformName() != "offscreen")
        return;
    g_messageHandler =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (text != "This plugin does not support propagateSizeHints()" && g_messageHandler)
                g_messageHandler(type, context, text);
        });
}

void complain(const char *text, const QString &subject)
{
    qWarning("knubo-host: %s: %s", text, qUtf8Printable(subject));
}

/// The entry point of a tool, as "Run /InstanceId=NAME LIBRARY" names it. Only the installation's own add-ons run.
QFunctionPointer findTool(const QString &libraryPath)
{
    const QString path = QFileInfo(libraryPath).canonicalFilePath();
    const QString addons = QFileInfo(nxl::dirs::officeInstallRoot()).canonicalFilePath() + "/addons/";
    return path.startsWith(addons) ? QLibrary::resolve(path, "RunTool") : nullptr;
}

/// A tool speaks for the host that started it, and ends with it: its windows close, and any that it would open later
/// do not stay either. Else its dialog would stay on the screen over the next run, and its answer would reach nobody.
void endWithStarter(const QString &starter, QObject *parent)
{
    nxl::guard::KProcess::followStarter(starter, parent, [] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(EXIT_FAILURE);
    });
}

KZephMainWindow *startSuite(KZephApplication &application)
{
    auto *proxy = new KZephCloudSvrProxy;
    application.setCloudSvrProxy(proxy);
    application.setCloudFilesStatusMgr(new KZephCloudFilesStatusMgr);
    proxy->startNuboProcess();

    auto *window = new KZephMainWindow; // the application deletes it
    addMenus(window);
    window->startPage()->setLocalFolder(localSamplesFolder());
    window->startPage()->followCloud(proxy);
    window->show();
    window->activateWindow(); // where no window manager runs, nobody else gives it the keyboard

    if (!NuboDlgAddin::instance().load())
        complain("running without the add-in", NuboDlgAddin::instance().errorString());
    offerAccountNotices(proxy);
    return window;
}

/// What the user is told of a document that did not open.
const char *whyNotOpened(handover::Fate fate)
{
    return fate == handover::Fate::NotListed ? "not looked for among the cloud documents, which are not listed yet"
                                             : "no such document";
}

/// What became of each document, in their order.
QList<handover::Fate> openAll(KZephMainWindow *window, const QStringList &documents)
{
    QList<handover::Fate> fates;
    for (const QString &name : documents)
        fates << openNamed(window, name).fate;
    return fates;
}

void complainOfUnopened(const QStringList &documents, const QList<handover::Fate> &fates)
{
    for (int index = 0; index < documents.size(); ++index) {
        if (fates.value(index, handover::Fate::Opened) != handover::Fate::Opened)
            complain(whyNotOpened(fates[index]), documents[index]);
    }
}

/// The picture is saved also when a document did not open, since it shows why. Without a name it shows the first
/// cloud document, which is there whatever the samples have been renamed to.
bool takeScreenshot(KZephMainWindow *window, const CommandLine &commandLine)
{
    waitForCloudListing(window);
    bool opened = true;
    for (const QString &name : commandLine.documents) {
        if (!waitUntilOpen(window, openByName(window, name))) {
            complain("did not open", name);
            opened = false;
        }
    }
    if (commandLine.documents.isEmpty() && !waitUntilOpen(window, openFirstCloudDocument(window))) {
        complain("did not open", "the first cloud document of the Home tab");
        opened = false;
    }
    QCoreApplication::processEvents();
    const bool saved = window->grab().save(commandLine.screenshot);
    if (!saved)
        complain("cannot write", commandLine.screenshot);
    return opened && saved;
}

void say(const QString &line)
{
    std::printf("knubo-host: %s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

/// Else a second start would end without a word, as though it had failed. True when every document opened, or the
/// host did not say what became of them.
bool tellHandedOver(const QStringList &documents, const QList<handover::Fate> &fates)
{
    const QString running = QStringLiteral("the host that is already running");
    if (documents.isEmpty()) {
        say(running + " has come to the front");
        return true;
    }
    QStringList went;
    for (int index = 0; index < documents.size(); ++index) {
        if (fates.value(index, handover::Fate::Opened) == handover::Fate::Opened)
            went << documents[index];
    }
    if (!went.isEmpty())
        say(went.join(", ") + " went to " + running);
    complainOfUnopened(documents, fates);
    return went.size() == documents.size();
}

/// What a host, or a tool, finds in the data folder from its first start on. A start that gives up writes none of it.
void installConfiguration()
{
    nxl::installDefaultConfiguration();
    nxl::installSampleConfiguration();
}

} // namespace

int main(int argc, char **argv)
{
    KxLoggerLite::takeWriteFailures();
    KZephApplication application(argc, argv);
    // Taken whatever this run is, so that the programs that it starts do not inherit it.
    const QString starter = nxl::guard::KProcess::takeStarter();
    application.setApplicationDisplayName("Knubo");
    quietenOffscreenPlatform();

    const CommandLine commandLine = CommandLine::parse(application.arguments());
    if (commandLine.toolLaunch) {
        endWithStarter(starter, &application);
        installConfiguration();
        const QFunctionPointer tool = findTool(application.arguments().value(3));
        if (!tool) {
            complain("no such file or tool", application.arguments().at(1));
            return EXIT_FAILURE;
        }
        const bool done = reinterpret_cast<bool (*)(const QStringList &)>(tool)(application.arguments().mid(4));
        // Its windows closed because the host went, not because the user closed them.
        if (nxl::guard::KProcess::starterHasEnded()) {
            complain("the host that started the tool has ended", application.arguments().at(3));
            return EXIT_FAILURE;
        }
        return done ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    // A run that saves a picture neither hands over nor takes documents, but it too runs a sync process.
    const bool interactive = commandLine.screenshot.isEmpty();
    SingleInstance instance;
    switch (instance.start(commandLine.documents, interactive, [] { say("waiting for the running host"); })) {
    case SingleInstance::Start::HandedOver:
        return tellHandedOver(commandLine.documents, instance.fates()) ? EXIT_SUCCESS : EXIT_FAILURE;
    case SingleInstance::Start::Refused:
        if (interactive)
            qWarning("knubo-host: another host holds the data folder and did not take the documents: %s: %s",
                     qUtf8Printable(os::dataFolder()), qUtf8Printable(instance.errorString()));
        else
            complain("another host holds the data folder", os::dataFolder());
        return EXIT_FAILURE;
    case SingleInstance::Start::Failed:
        qWarning("knubo-host: the data folder %s cannot be locked: %s", qUtf8Printable(os::dataFolder()),
                 qUtf8Printable(instance.errorString()));
        return EXIT_FAILURE;
    case SingleInstance::Start::Host:
        break;
    }
    installConfiguration();
    application.zephSkin()->publishShownSkin();

    // What later starts hand over while the suite starts is opened once it is there, and they are answered then.
    KZephMainWindow *window = nullptr;
    QList<std::pair<QStringList, SingleInstance::Answer>> waiting;
    const auto openHandedOver = [&window](const QStringList &documents, const SingleInstance::Answer &answer) {
        window->showToFront();
        answer(openAll(window, documents));
    };
    QObject::connect(&instance, &SingleInstance::documentsReceived, &application,
                     [&](const QStringList &documents, const SingleInstance::Answer &answer) {
                         if (!window)
                             waiting.push_back({documents, answer});
                         else
                             openHandedOver(documents, answer);
                     });

    if (commandLine.dark)
        KTheme::instance()->setDark(true);
    // The system's request to end is the user's Quit, which writes what waits to be written.
    const os::TerminationRequest termination;
    QObject::connect(&termination, &os::TerminationRequest::received, &application, [&window] {
        if (window)
            window->close();
        else
            QCoreApplication::exit();
    });
    window = startSuite(application);
    QTimer::singleShot(0, window, [&] {
        if (interactive) {
            complainOfUnopened(commandLine.documents, openAll(window, commandLine.documents));
            for (const auto &[documents, answer] : std::exchange(waiting, {}))
                openHandedOver(documents, answer);
        } else
            application.exit(takeScreenshot(window, commandLine) ? EXIT_SUCCESS : EXIT_FAILURE);
    });
    return application.exec();
}
