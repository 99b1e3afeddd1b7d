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
#include <QPointer>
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
QString whyNotOpened(const handover::Told &told)
{
    using handover::Fate;
    const QString unlisted = QStringLiteral("not looked for among the cloud documents, ");
    switch (told.fate) {
    case Fate::Opened:
    case Fate::NotFound:
        break;
    case Fate::SignedOut:
        return unlisted + "since nobody is signed in";
    case Fate::SyncStopped:
        return unlisted + "since the sync process is not running";
    case Fate::Unreadable:
        return unlisted + QString("since the sync process cannot read its data file (%1)").arg(told.detail);
    case Fate::Unlisted:
        return unlisted
               + QString("which the running sync process has not listed in %1 seconds")
                     .arg(CloudListingWatch::kMostListingWait.count());
    }
    return QStringLiteral("no such document");
}

void complainOfUnopened(const QString &document, const handover::Told &told)
{
    if (told.fate != handover::Fate::Opened)
        complain(qUtf8Printable(whyNotOpened(told)), document);
}

/// What a second start says of a document whose fate the running host did not tell.
QString untold(handover::Answer::End end, const QString &document)
{
    switch (end) {
    case handover::Answer::End::Whole:
    case handover::Answer::End::HostEnded:
        break;
    case handover::Answer::End::Dropped:
        return QString("the running host closed the connection before it told what became of %1").arg(document);
    case handover::Answer::End::Garbled:
        return QString("the running host did not say what became of %1").arg(document);
    }
    return QString("the running host ended before it told what became of %1").arg(document);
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

/// Else a second start would end without a word, as though it had failed; a link that the add-in has opened says
/// nothing of what went well, since it has nobody to tell. True when every document opened.
bool tellHandedOver(const CommandLine &commandLine, const handover::Answer &answer)
{
    const QStringList &documents = commandLine.documents;
    const QString running = QStringLiteral("the host that is already running");
    if (documents.isEmpty()) {
        say(running + " has come to the front");
        return answer.end == handover::Answer::End::Whole;
    }
    QStringList went;
    for (int index = 0; index < answer.told.size(); ++index) {
        if (answer.told[index].fate == handover::Fate::Opened)
            went << documents[index];
    }
    if (!went.isEmpty() && !commandLine.linkLaunch)
        say(went.join(", ") + " went to " + running);
    for (int index = 0; index < documents.size(); ++index) {
        if (index < answer.told.size())
            complainOfUnopened(documents[index], answer.told[index]);
        else
            qWarning("knubo-host: %s", qUtf8Printable(untold(answer.end, documents[index])));
    }
    return went.size() == documents.size();
}

/// Opens the documents of later starts once the window is there, each start told of each document once that is
/// decided.
class LaterStarts
{
public:
    explicit LaterStarts(SingleInstance &instance)
    {
        QObject::connect(&instance, &SingleInstance::documentsReceived, &instance,
                         [this](const QStringList &documents, const SingleInstance::Answer &answer) {
                             if (!m_window)
                                 m_waiting.push_back({documents, answer});
                             else
                                 open(documents, answer);
                         });
    }

    /// Opens what came while the suite started, and what comes from now on.
    void openIn(KZephMainWindow *window)
    {
        m_window = window;
        for (const auto &[documents, answer] : std::exchange(m_waiting, {}))
            open(documents, answer);
    }

private:
    void open(const QStringList &documents, const SingleInstance::Answer &answer)
    {
        m_window->showToFront();
        openInTurn(m_window, documents, [answer](const QString &, const handover::Told &told) { answer(told); });
    }

    QPointer<KZephMainWindow> m_window;
    QList<std::pair<QStringList, SingleInstance::Answer>> m_waiting;
};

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
    const std::function<void()> waiting = [] { say("waiting for the running host"); };
    switch (instance.start(commandLine.documents, interactive, commandLine.linkLaunch ? nullptr : waiting)) {
    case SingleInstance::Start::HandedOver:
        return tellHandedOver(commandLine, instance.answer()) ? EXIT_SUCCESS : EXIT_FAILURE;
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
    LaterStarts laterStarts(instance);

    if (commandLine.dark)
        KTheme::instance()->setDark(true);
    KZephMainWindow *window = nullptr;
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
            openInTurn(window, commandLine.documents, complainOfUnopened);
            laterStarts.openIn(window);
        } else
            application.exit(takeScreenshot(window, commandLine) ? EXIT_SUCCESS : EXIT_FAILURE);
    });
    return application.exec();
}
