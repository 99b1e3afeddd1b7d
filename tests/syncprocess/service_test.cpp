/*
 * Drives the sync process from the host's side: over a bare QLocalServer where its start and end
 * are tested, and through KZephCloudSvrProxy or the Desktop fixture elsewhere. The Desktop tests
 * change the cloud through its description file or the fixture's helpers, then look for the effect
 * in the proxy's signals, its current user, the settings or the item data. The other side is a
 * separate program, so effects that arrive on their own are polled with test::waitUntil or let in
 * by a round trip before they are checked. The process's windows are addressed by their title,
 * which links opening, reading, operating and picturing them.
 */
#include "e2e/fixture/desktop.h"
#include "messages/nubo.h"
#include "messages/synclink.h"
#include "os/folders.h"
#include "os/namedmutex.h"
#include "os/windows.h"
#include "runtime/settings.h"
#include "shell/skin.h"
#include "support/signals.h"
#include "support/syncmark.h"
#include "widgets/jsonhelper.h"
#include "widgets/placement.h"

#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QtEndian>

#include <csignal>

using test::Desktop;

namespace {

// Compared with the title of a real window, both by the fixture and by os::findWindow, so it has
// to equal the text that the process gives its window.
constexpr char kLoginTitle[] = "User Login";

// Gives the state inside the result, which is 0 for a file that is found and otherwise the code of
// the failure, such as the 5 that a file's own description can ask for.
int infoState(Desktop &desktop, const QString &fileId)
{
    tyx::nubo::GetCloudFileInfoArg arg;
    arg.fileId = fileId.toStdString();
    return desktop.send<GetCloudFileInfoResult>("getCloudFileInfo", arg).result.state;
}

/// The host's window with the process's window over it, where each stands on the screen.
void screenshotOver(Desktop &desktop, const QString &title, const QRect &dialog, const QString &name)
{
    // The picture comes back as raw bytes in the call's resultString. No format is named, so
    // loadFromData finds it from the data itself.
    QPixmap picture;
    picture.loadFromData(
        QByteArray::fromStdString(desktop.call("describeWindow", {{"title", title}}).result.resultString));
    QWidget *host = desktop.window();
    // Pictures are held in device pixels while positions are logical. At a ratio of 2, a picture
    // 800 pixels wide covers 400 units, and a 1920x1080 screen needs a scene of 3840x2160. Without
    // the ratio on both pixmaps the dialog would be drawn at the wrong size beside the host.
    picture.setDevicePixelRatio(host->devicePixelRatioF());
    QPixmap scene(host->screen()->geometry().size() * host->devicePixelRatioF());
    scene.setDevicePixelRatio(host->devicePixelRatioF());
    scene.fill(Qt::darkGray);
    QPainter painter(&scene);
    // The host is drawn first, so that the dialog covers it as it does on the screen.
    painter.drawPixmap(host->frameGeometry().topLeft(), host->grab());
    painter.drawPixmap(dialog.topLeft(), picture);
    // Ended before the label takes the pixmap, so that the drawing is complete and the pixmap is
    // no longer being painted on.
    painter.end();
    QLabel frame;
    frame.setPixmap(scene);
    // The label stands in no layout that would size it, so it takes the size of its pixmap here.
    frame.resize(frame.sizeHint());
    test::screenshot(&frame, name);
}

} // namespace

TEST(SyncService, MakesTheSampleCloudAndEndsWhenItsHostClosesTheSocketOrSendsAFrameTooLong)
{
    // A length of one byte more than the limit, as four big-endian bytes, is the smallest that
    // must be refused. No body follows it, so the process has to judge by the length alone.
    QByteArray tooLong(sizeof(quint32), '\0');
    qToBigEndian(quint32(synclink::kMostFrameBytes + 1), tooLong.data());
    // The empty entry stands for a host that just closes the socket. Both rounds share one log,
    // and the single line counted after the loop shows that a plain close is not reported as a bad
    // frame.
    for (const QByteArray &last : {QByteArray(), tooLong}) {
        SCOPED_TRACE(last.toHex().toStdString());
        QLocalServer host;
        // The server listens before the process starts, because its name goes along as the
        // argument to connect to.
        ASSERT_TRUE(host.listen(test::homePath("host")));
        QProcess process;
        process.start(test::installPath("tyxcloudsvr"), {host.fullServerName()});
        ASSERT_TRUE(test::waitUntil([&] { return host.hasPendingConnections(); }));
        // Checked without waiting: once the process has connected, the sample cloud must already
        // be complete on the disk.
        EXPECT_EQ(cloud::Folder().fileNamed("Project plan.docx").value().version(), 3);

        QLocalSocket *socket = host.nextPendingConnection();
        if (last.isEmpty())
            socket->abort();
        else
            socket->write(last);
        ASSERT_TRUE(test::waitUntil([&] { return process.state() == QProcess::NotRunning; }));
        // NormalExit tells that the process returned by itself and did not crash. It says nothing
        // about the exit code.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_THAT(process.readAllStandardError().toStdString(), testing::Not(testing::HasSubstr("two handlers")));
    }
    EXPECT_EQ(test::logged("The host sent a frame that is too long or malformed"), 1);
}

// One sync process for each data folder. One that starts while the process of a host that has ended still holds the
// folder, stopped or slow to end, waits for it however long that takes, writes nothing meanwhile, and then runs.
TEST(SyncService, RunsAloneOnItsDataFolder)
{
    // One host with its own process, so that two can overlap. Members are destroyed in reverse
    // order, so the process goes before its server. QProcess kills a program that still runs when
    // it is destroyed, and so an early return from the test leaves no stopped process behind.
    struct Started
    {
        QLocalServer host;
        QProcess process;

        explicit Started(const QString &name)
        {
            // A constructor cannot hold an ASSERT, which returns from the function, so a failure
            // to listen is recorded here and shows again when nothing connects.
            EXPECT_TRUE(host.listen(test::homePath(name)));
            process.start(test::installPath("tyxcloudsvr"), {host.fullServerName()});
        }
        bool connects()
        {
            return test::waitUntil([&] { return host.hasPendingConnections(); });
        }
        bool ends()
        {
            return test::waitUntil([&] { return process.state() == QProcess::NotRunning; });
        }
    };
    Started first("first");
    ASSERT_TRUE(first.connects());
    QLocalSocket *firstLink = first.host.nextPendingConnection();
    EXPECT_TRUE(os::NamedMutex::exists(test::kSyncRunningMark));
    // Its host killed while it was stopped: it holds the data folder until it goes on and sees the socket closed.
    ASSERT_TRUE(test::signalProcess(first.process, SIGSTOP));
    firstLink->abort();

    Started next("next");
    // The folder is the one that this test sees, so the line is found only if the process works on
    // the same folder.
    const QString waits = "The sync process waits for the sync process of a host that has ended, which still holds "
                          "the data folder "
                          + os::dataFolder() + ".";
    // The second condition ends the wait early if the process gives up instead of waiting. The
    // check of its state below then fails at once and shows the log.
    ASSERT_TRUE(test::waitUntil([&] {
        return test::logged(waits) == 1 || next.process.state() == QProcess::NotRunning;
    })) << test::logText();
    EXPECT_EQ(next.process.state(), QProcess::Running) << test::logText();
    // Taken after the waiting line has been logged, so what the process writes before it waits is
    // already in the snapshot.
    const QMap<QString, QByteArray> before = test::filesWithContent(test::homePath());
    test::settle();
    EXPECT_FALSE(next.host.hasPendingConnections());
    // Compared inside EXPECT_TRUE, so a difference does not print the contents of all the files.
    EXPECT_TRUE(test::filesWithContent(test::homePath()) == before) << "written while it waited";

    // Once it goes on, the first process sees its closed socket, ends and gives up the folder.
    // That lets the next one connect to its own host.
    EXPECT_TRUE(test::signalProcess(first.process, SIGCONT));
    EXPECT_TRUE(first.ends());
    EXPECT_TRUE(next.connects());
    next.host.nextPendingConnection()->abort();
    EXPECT_TRUE(next.ends());
    EXPECT_EQ(next.process.exitCode(), 0);
    EXPECT_EQ(test::logged("another sync process"), 0);
}

TEST(SyncService, AMissingProgramFailsTheCalls)
{
    // Set before the proxy starts its process. The test's home takes the place of the install
    // folder and holds no program to start.
    qputenv("KNUBO_INSTALL_DIR", test::homePath().toLocal8Bit());
    KZephCloudSvrProxy proxy;
    // Empty until the handler runs, which keeps a call that was answered with a failure apart from
    // one that was never answered.
    std::optional<bool> answer;
    proxy.startNuboProcess();
    proxy.request("getNuboVersion", {}, &proxy, [&](bool ok, const NuboIpcResult &) { answer = ok; });
    ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(proxy.checkNuboRunning());
}

TEST(SyncService, SignsInThroughItsWindow)
{
    Desktop desktop(Desktop::NoAddin | Desktop::SignedOut);
    KZephCloudSvrProxy &proxy = desktop.proxy();
    // Both spies exist before the first request, and their counts run on through the test: one
    // change of the login status after the sign-in and two after the logout. The cancelled and the
    // offline attempt must add none.
    QSignalSpy notices(&proxy, &KCloudSvrProxy::signal_notify);
    QSignalSpy changes(&proxy, &KCloudSvrProxy::loginStatusChanged);
    EXPECT_FALSE(desktop.call("listCloudFiles").succeeded());

    proxy.requestLogin();
    desktop.screenshotWindow(kLoginTitle, "sync-login");
    desktop.operateWindow(kLoginTitle, "Cancel");
    EXPECT_EQ(notices.value(0).value(0), "logincancel");

    desktop.app().zephSkin()->setDarkSkin(true);
    proxy.requestLogin();
    // The window has been asked for before the cloud goes offline, so it is the sign-in that
    // fails.
    desktop.setOffline();
    desktop.operateWindow(kLoginTitle, "Sign in");
    desktop.screenshotWindow(kLoginTitle, "sync-login-offline-dark");
    EXPECT_FALSE(proxy.isLoggedIn());
    // The setting holds the window's id as a number. The ping shows that the window still answers
    // after the failed attempt.
    EXPECT_TRUE(os::pingWindow(nxl::KPluginsSettings().value("officespace/loginwin/loginwin").toLongLong(), 30000));

    desktop.setOffline(false);
    // No new requestLogin comes before this: the same window has to outlive the failed attempt and
    // take another.
    desktop.operateWindow(kLoginTitle, "Sign in", {{"account", "Tomas Okafor"}, {"temporary", "true"}});
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(proxy.userValue("companyID").toString(), "70");
    EXPECT_TRUE(proxy.currentUser().temporaryLogin);
    EXPECT_TRUE(test::waitUntil([] { return os::findWindow(kLoginTitle) == 0; }));
    // Both files belong to user 1001, while Tomas is signed in. The group decides what he is
    // shown: the file in group 100 stays out of his list and the one in group 300 is in it.
    const cloud::File adas = desktop.addFile("Ada's.docx", "mine", {{"groupId", "100"}, {"ownerId", "1001"}});
    const cloud::File teams = desktop.addFile("Team's.docx", "ours", {{"groupId", "300"}, {"ownerId", "1001"}});
    QStringList listed;
    for (const std::string &entry : desktop.call("listCloudFiles").result.resultList)
        listed.append(JsonHelper::convertStringToQJson(QString::fromStdString(entry)).value("fileId").toString());
    EXPECT_FALSE(listed.contains(adas.id));
    EXPECT_TRUE(listed.contains(teams.id));

    proxy.request("logout");
    // The logout is sent without a handler, so a round trip lets its effect arrive before the
    // changes are counted.
    desktop.roundTrip();
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(proxy.getVipType(), VipType::NoAccount);
}

// A disk that refuses the sign-in's write is no network that cannot be reached: the window names the file and the
// system's reason, and the sign-in goes through once there is room.
TEST(SyncService, ASignInThatTheDiskRefusesSaysWhy)
{
    Desktop desktop(Desktop::NoAddin | Desktop::SignedOut);
    KZephCloudSvrProxy &proxy = desktop.proxy();
    const QString description = desktop.cloud().description().path();
    QStringList shown;
    {
        // A process takes its file size limit over from the one that starts it, so the sync
        // process is restarted while the limit of 0 holds. The block ends before the screenshot,
        // so that the test can write files again.
        const test::FileSizeLimit full(0);
        desktop.killSyncProcess();
        desktop.startSyncProcess();
        proxy.requestLogin();
        desktop.operateWindow(kLoginTitle, "Sign in");
        EXPECT_TRUE(test::waitUntil([&] {
            // Kept outside the predicate, so the checks below see the texts of the last look and a
            // failure can print them.
            shown = desktop.windowTexts(kLoginTitle);
            return shown.filter("could not be saved").size() == 1;
        }));
    }
    desktop.screenshotWindow(kLoginTitle, "sync-login-full-disk");
    EXPECT_TRUE(shown.contains("The change could not be saved, since " + description
                               + " cannot be written: File too large. Try again once that is mended."))
        << qPrintable(shown.join('|'));
    EXPECT_FALSE(shown.join(' ').contains("network"));
    EXPECT_FALSE(proxy.isLoggedIn());

    // The process keeps the limit that it started with.
    desktop.killSyncProcess();
    desktop.startSyncProcess();
    proxy.requestLogin();
    desktop.operateWindow(kLoginTitle, "Sign in");
    EXPECT_TRUE(test::waitUntil([&] { return proxy.isLoggedIn(); }));
}

// Each of the process's windows that a person meets stands over the middle of the host's window, as far as the screen
// lets it, and follows that window when it has moved.
TEST(SyncDialogs, OpenOverTheHostsWindowWhereItIsNow)
{
    Desktop desktop(Desktop::NoAddin);
    KZephCloudSvrProxy &proxy = desktop.proxy();
    const cloud::File file = desktop.addFile("Plan.docx", "plan", {{"ownerId", "2001"}});
    tyx::nubo::DownloadCloudFilesExArg download;
    download.fileInfo.push_back({});
    download.fileInfo.back().fileId = file.id.toStdString();
    // The target folder has to exist before the download is asked for, which happens later, inside
    // the loop.
    ASSERT_TRUE(QDir().mkpath(test::homePath("Downloads")));
    download.fileInfo.back().downloadPath = test::homePath("Downloads").toStdString();
    download.extraParam["showProgressBubble"] = "true";
    const tyx::nubo::ShowSecretFolderUnlockDlgArg unlock;
    // Each title is paired with the call that opens its window. The functions hold references to
    // the file and the arguments above and run twice, once for each place of the host.
    const std::pair<QString, std::function<void()>> windows[] = {
        {"User Login",
         [&] {
             proxy.request("login", {{"account", "2001"}});
         }},
        {"Request download",
         [&] {
             proxy.request("showDownloadApproval", {{"fileId", file.id}});
         }},
        {"Unlock the secret folder", [&] { proxy.asyncCall("showSecretFolderUnlockDlg", unlock); }},
        {"Download finished", [&] { proxy.asyncCall("downloadCloudFilesEx", download); }},
    };

    KZephMainWindow *host = desktop.window();
    const QRect screen = host->screen()->availableGeometry();
    // On a screen of 1920x1080 at the origin, this gives 1152x648. The first place is the upper
    // left corner. For the second, bottomRight() is (1919, 1079), since QRect counts its last
    // pixel, so the window moves to (767, 431) and ends one pixel short of the corner.
    const QSize size = screen.size() * 3 / 5;
    for (const QRect &place :
         {QRect(screen.topLeft(), size),
          QRect(QPoint(), size).translated(screen.bottomRight() - QPoint(size.width(), size.height()))}) {
        // Light at the first place and dark at the second, so the pictures cover both skins.
        desktop.app().zephSkin()->setDarkSkin(place.topLeft() != screen.topLeft());
        host->setGeometry(place);
        test::settle();
        // Read back after the window has settled, since a window manager may put it elsewhere than
        // asked. The dialogs are measured against where it really is.
        const QRect window = host->frameGeometry();
        for (const auto &[title, open] : windows) {
            open();
            EXPECT_TRUE(test::waitUntil([&] { return !desktop.windowTexts(title).isEmpty(); })) << qPrintable(title);
            const QRect dialog = placement::rectOf(desktop.call("describeWindow", {{"title", title}}).value("frame"));
            ASSERT_FALSE(dialog.isEmpty()) << qPrintable(title);
            // With the host at the origin and 1152x648 large, its centre is (575, 323), so a
            // dialog of 400x300 is expected at (376, 174). One that is 1300 wide would start at
            // -74, and movedInto then brings it back onto the screen.
            QRect expected(QPoint(), dialog.size());
            expected.moveCenter(window.center());
            expected = placement::movedInto(expected, screen);
            // The sum of both distances, which leaves room for rounding: off by one pixel each way
            // passes, while two one way and one the other fails.
            EXPECT_LE((dialog.topLeft() - expected.topLeft()).manhattanLength(), 2)
                << qPrintable(title) << " at " << qPrintable(placement::textOf(dialog)) << " over "
                << qPrintable(placement::textOf(window));
            // The first two words of the title name the picture: "Unlock the secret folder" at the
            // origin becomes sync-dialog-unlock-the-at-0-0.
            screenshotOver(desktop, title, dialog,
                           QString("sync-dialog-%1-at-%2-%3")
                               .arg(title.section(' ', 0, 1).toLower().replace(' ', '-'))
                               .arg(place.x())
                               .arg(place.y()));
            // Closed before the next one opens, so the second round opens each window anew over
            // the moved host.
            desktop.operateWindow(title, title == "Download finished" ? "Close" : "Cancel");
        }
    }
}

TEST(SyncService, TheSignInWindowFollowsTheDescriptionAndNeverSignsInNobody)
{
    Desktop desktop(Desktop::NoAddin | Desktop::SignedOut);
    const QString path = desktop.cloud().description().path();
    // Read while nobody is signed in. The test puts these bytes back to mend the file and again to
    // end a sign-in.
    const QByteArray whole = test::readFile(path);
    QJsonObject withoutAccounts = QJsonDocument::fromJson(whole).object();
    withoutAccounts.remove("accounts");
    const struct
    {
        const char *why;
        QByteArray content;
        QString says;
    } cases[] = {
        {"unreadable", whole.left(whole.size() / 2),
         "The sync data file " + path + " cannot be read. Repair or remove it, then try again."},
        {"no account", QJsonDocument(withoutAccounts).toJson(),
         "The sync data file " + path + " describes no account. Add one under \"accounts\", then try again."},
    };
    for (const auto &[why, content, says] : cases) {
        SCOPED_TRACE(why);
        test::writeFile(path, content);
        desktop.proxy().requestLogin();
        desktop.operateWindow(kLoginTitle, "Sign in");
        EXPECT_TRUE(desktop.windowTexts(kLoginTitle).contains(says))
            << qPrintable(desktop.windowTexts(kLoginTitle).join('|'));
        // A file that the process cannot use is left byte for byte as it was, for the user to
        // repair.
        EXPECT_EQ(test::readFile(path), content);
        desktop.screenshotWindow(kLoginTitle, QString("sync-login-%1").arg(why).replace(' ', '-'));

        // Mended while the window is open: its list offers the accounts again, and the reason goes.
        test::writeFile(path, whole);
        EXPECT_TRUE(test::waitUntil([&] { return !desktop.windowTexts(kLoginTitle).contains(says); }));
        desktop.operateWindow(kLoginTitle, "Sign in", {{"account", "Ada Lindqvist"}});
        EXPECT_TRUE(test::waitUntil([&] { return desktop.proxy().currentUser().userId == "1001"; }));
        EXPECT_TRUE(test::waitUntil([] { return os::findWindow(kLoginTitle) == 0; }));
        // The bytes from before the sign-in take it out of the file again, so the next case starts
        // signed out as well.
        test::writeFile(path, whole);
        EXPECT_TRUE(test::waitUntil([&] { return !desktop.proxy().isLoggedIn(); }));
    }
}

TEST(SyncService, AnEditedDescriptionReachesTheHostUnasked)
{
    Desktop desktop(Desktop::NoAddin);
    // Nothing is requested after the edit except the question in the wait below, so the process
    // has to notice the changed file by itself.
    desktop.cloud().description().edit([](QJsonObject &root) {
        const QJsonObject account{{"totalSpace", 5000}, {"privileges", QJsonObject{{"filesize_limit", 77}}}};
        root = cloud::merged(root, {{"accounts", QJsonObject{{"1001", account}}}});
        return true;
    });
    ASSERT_TRUE(test::waitUntil([&] {
        QMap<QString, kacctoutsdk::_PrivilegeInfo> privileges;
        // The map's first entry is read only after the call has reported success, since first()
        // must not be called on an empty map.
        return desktop.proxy().getPrivileges({"filesize_limit"}, privileges) && privileges.first().amount == 77;
    }));
    // Checked without another wait: the total space has to be in the settings by the time the new
    // privilege is seen.
    EXPECT_EQ(nxl::KTYXCloudSettings().value("usercenter/1001/totalsize").toInt(), 5000);
}

TEST(SyncService, AnEditOfTheDescriptionReachesTheHostWhetherReplacedOrWrittenInPlace)
{
    Desktop desktop(Desktop::NoAddin);
    const QString path = desktop.cloud().description().path();
    const QByteArray whole = test::readFile(path);
    const QByteArray broken = whole.left(whole.size() / 2);
    // The file is closed, and what is still buffered written, as the lambda returns, so the
    // process may see it empty or incomplete in between. A failed ASSERT leaves just the lambda,
    // not the test.
    const auto inPlace = [&](const QByteArray &content) {
        // As a shell's redirection and many editors write: truncated, then written, then closed.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    };
    // After a replacement the path leads to a new file. A watch on the old file alone would miss
    // the second write.
    const auto replaced = [&](const QByteArray &content) { ASSERT_TRUE(cloud::writeFile(path, content)); };
    const auto userName = [&] { return desktop.proxy().currentUser().userName; };
    // An empty name would make the last wait below pass without a sign-in.
    ASSERT_FALSE(userName().isEmpty());
    const QString signedIn = userName();

    // The first entry is spelled out as a pair with a std::function, which fixes the type of the
    // list, and the second is converted to it.
    for (const auto &[how, write] : {std::pair{"replaced", std::function(replaced)}, {"in place", inPlace}}) {
        SCOPED_TRACE(how);
        // The broken half has to sign the user out first. Otherwise the return of the name after
        // the whole file would prove nothing.
        write(broken);
        EXPECT_TRUE(test::waitUntil([&] { return !desktop.proxy().isLoggedIn(); }));
        write(whole);
        EXPECT_TRUE(test::waitUntil([&] { return userName() == signedIn; }));
    }
}

TEST(SyncService, FailsAsDescribed)
{
    Desktop desktop(Desktop::NoAddin);
    const QString plain = desktop.addFile("a.docx").id;
    // The failure is tied to this file and this method, so the same call for the other file still
    // gives 0.
    const QString broken = desktop.addFile("b.docx", "b", {{"failures", QJsonObject{{"getCloudFileInfo", 5}}}}).id;

    EXPECT_EQ(infoState(desktop, plain), 0);
    EXPECT_EQ(infoState(desktop, broken), 5);
    EXPECT_NE(infoState(desktop, "1"), 0);
    EXPECT_EQ(desktop.call("noSuchMethod").result.state, messages::kStateMethodNotFound);

    // Set for the method as a whole, so the file that gave 0 before now gives 9.
    desktop.fail("getCloudFileInfo", 9);
    EXPECT_EQ(infoState(desktop, plain), 9);

    const QStringList query{QString(R"({"fileId":"%1"})").arg(plain)};
    EXPECT_TRUE(desktop.callWithList("getFileInfo", query).ok);
    desktop.setOffline();
    // Offline, the call itself fails and ok is false, whereas the failures above came as a state
    // within an answer.
    EXPECT_FALSE(desktop.callWithList("getFileInfo", query).ok);
}

TEST(SyncService, ItemDataFollowsTheCloudFile)
{
    Desktop desktop(Desktop::NoAddin);
    const cloud::File file = desktop.addFile("Plan.docx", "one", {{"groupId", "300"}});
    const QString path = desktop.openFetched(file)->getDocPath();
    // Looked up afresh on every use and by the path in lower case, so each check sees the present
    // record.
    const auto item = [&] { return desktop.statusMgr().getItemData(path.toLower()); };
    EXPECT_EQ(test::readFile(path), "one");
    EXPECT_EQ(item().fileId(), file.id);
    EXPECT_EQ(item().virtualPath(), R"(Design team\Plan.docx)");
    EXPECT_FALSE(item().isOldVersion());

    // A second version in the cloud makes the local copy, still "one", an old version without
    // anything being opened again.
    desktop.cloud().addVersion(file.id, "two", "Tomas Okafor");
    EXPECT_TRUE(test::waitUntil([&] { return item().isOldVersion(); }));

    // An upload that the last process left unfinished is taken up again, by the rules of any other: this copy is
    // behind the cloud now, so it waits for the user rather than replace the newer version.
    CloudItemData uploading;
    // Made to look like an upload that was cut off: the state is stored with changed content on
    // the disk, and only then is the process replaced by one that finds both.
    uploading.setNumber(itemkey::kFileState, FileState::Uploading);
    test::writeFile(path, "mine");
    desktop.cache().setState(path, uploading);
    desktop.killSyncProcess();
    desktop.startSyncProcess();
    EXPECT_TRUE(test::waitUntil([&] { return item().fileState() == FileState::Waiting; }));
    // The file is looked up again, since the variable was filled before the second version was
    // added. The content "two" shows that "mine" did not replace it.
    EXPECT_EQ(test::readFile(desktop.cloud().contentPath(desktop.cloud().file(file.id).value())), "two");

    desktop.cache().forget(path);
    desktop.roundTrip();
    EXPECT_TRUE(item().isEmpty());
}

TEST(SyncService, ASynchronousCallAnswersOrGivesUp)
{
    Desktop desktop(Desktop::NoAddin);
    const QStringList arguments{"knubodlg", "https://plus.knubo.example/buy"};
    QSignalSpy pages(&desktop.proxy(), &KCloudSvrProxy::pageRequested);

    EXPECT_FALSE(desktop.proxy().syncCall("upgradeCompanyPackage", arguments, 30000).isEmpty());
    // The page is asked for through a signal apart from the call's own answer, so a round trip
    // lets it arrive.
    desktop.roundTrip();
    EXPECT_EQ(pages.value(0).value(0), arguments.last());

    // The answer is held back far beyond the limit of 20, so the call has to come back by its
    // limit, with an empty result.
    desktop.delay("upgradeCompanyPackage", 1h);
    EXPECT_TRUE(desktop.proxy().syncCall("upgradeCompanyPackage", arguments, 20).isEmpty());
}
