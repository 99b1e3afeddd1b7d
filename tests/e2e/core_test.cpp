/*
 * Exercises the add-in end to end on a Desktop fixture, partly through functions looked up by name
 * in libknubodlg.so and partly through NuboDlgAddin::instance(). Commands are asynchronous:
 * sending one only tells whether it was taken, and its answer arrives later through a signal that
 * Requester sorts by requester and command text. Two tests free the library themselves and then
 * check that calls do nothing, so the order of init, free and round trips matters in them. The
 * others check what a sign-in, a pin or a tag leaves behind, where possible from a restarted or
 * separate process.
 */
#include "core/addin.h"
#include "e2e/fixture/desktop.h"
#include "shell/accountnotices.h"
#include "shell/addin.h"
#include "shell/startpage.h"
#include "shell/tab.h"
#include "shell/tabmenu.h"
#include "support/modal.h"
#include "widgets/litetoast.h"

#include <QLibrary>
#include <QProcess>
#include <QTreeView>

using test::Desktop;
using test::Values;

namespace {

/// A page of the host that sends commands and keeps their answers.
class Requester : public QObject
{
    Q_OBJECT

public:
    // The signal is matched by its text at run time, so a changed signature still compiles and
    // only fails to connect. nuboDlgObj() has to exist by now, which is why a Requester is made
    // after the Desktop.
    Requester()
    {
        connect(NuboDlgAddin::instance().nuboDlgObj(), SIGNAL(commandResultNotify(bool, QString, const QObject *)),
                SLOT(onAnswer(bool, QString, const QObject *)));
    }

    // Passing this marks the request as ours; onAnswer compares that pointer. The result says only
    // that the command was accepted, not how it ended.
    bool send(const QString &command) { return NuboDlgAddin::instance().respondToCommand(command, this); }

    // Taking the answer out lets the same command be sent and awaited again. If no answer comes,
    // the wait records a failure and false is returned, so an expected false cannot hide a missing
    // answer.
    bool answerTo(const QString &command)
    {
        EXPECT_TRUE(test::waitUntil([&] { return m_answers.contains(command); }));
        return m_answers.take(command);
    }

private slots:
    // The signal reaches every connected object, so answers to other requesters, or to a null one,
    // are dropped here.
    void onAnswer(bool ok, const QString &command, const QObject *requester)
    {
        if (requester == this)
            m_answers.insert(command, ok);
    }

private:
    // Keyed by the full command text: of two equal commands under way, the later answer replaces
    // the earlier.
    QMap<QString, bool> m_answers;
};

// Signature is a plain function type such as bool(). Nothing checks it against the library, so it
// must match the export exactly; a name that cannot be resolved gives null.
template <class Signature>
Signature *exported(const char *name)
{
    return reinterpret_cast<Signature *>(QLibrary::resolve(test::installPath("libknubodlg.so"), name));
}

// Runs the readtag program that lies beside the test and returns what it prints. A fresh process
// shares no memory with this one, so it can only see what was really stored. The wait has no time
// limit.
QByteArray tagSeenByAnotherProcess(const QString &path)
{
    QProcess reader;
    reader.start(QCoreApplication::applicationDirPath() + "/readtag", {path});
    EXPECT_TRUE(reader.waitForFinished(-1));
    return reader.readAllStandardOutput();
}

TEST(Core, ExportsAreNeutralBeforeInitAndAfterFree)
{
    // NoAddin leaves init and free to the test, so that the first free() below comes before any
    // init().
    Desktop desktop(Desktop::NoAddin);
    const auto init = exported<bool()>("NuboDlgInit");
    const auto free = exported<void()>("NuboDlgFree");
    const auto object = exported<QObject *()>("NuboDlgObj");
    ASSERT_TRUE(init && free && object);

    // Adds up four yes-or-no results, so 0 means that none acted and 4 that all did.
    // ClearReadingModeTag returns empty values in both states and could not tell them apart, so it
    // is checked on its own.
    const auto exportsThatAct = [&] {
        const Values args{
            {"filePath", test::homePath("a.docx")}, {"readingMode", "1"}, {"method", "getFileReadingModeTag"}};
        const QString verify = "vertifyQuickAccessItem&home&file&|&1";
        const int count = (object() != nullptr)
                          + exported<bool(const QString &, const QObject *)>("respondToCommand")(verify, nullptr)
                          + exported<bool(const Values &)>("knuboDlg_officeSpaceNotify")(args)
                          + !exported<Values(const Values &)>("WriteReadingModeTag")(args).isEmpty();
        EXPECT_EQ(exported<Values(const Values &)>("ClearReadingModeTag")(args), Values());
        return count;
    };

    // The second round shows that free() may follow free() and that init() works again after it.
    for (int round = 0; round < 2; ++round) {
        free();
        EXPECT_EQ(exportsThatAct(), 0);

        EXPECT_TRUE(init());
        // A QPointer turns null when its object is destroyed, which the end of the round relies
        // on. The second init() must keep this object rather than make another.
        const QPointer first = object();
        EXPECT_TRUE(init());
        EXPECT_EQ(object(), first);
        EXPECT_EQ(exportsThatAct(), 4);

        free();
        desktop.roundTrip(); // the answers to its requests find nobody
        EXPECT_FALSE(first);
    }
}

TEST(Core, NoExportTouchesTheWindowAfterFree)
{
    Desktop desktop;
    KZephTyxSubPage *document = desktop.openFetched(desktop.addFile());
    KZephMainWindow *window = desktop.window();
    KZephPage *page = document->page();
    const NuboDlgAddin &addin = NuboDlgAddin::instance();
    exported<void()>("NuboDlgFree")();
    desktop.roundTrip();
    test::settle();
    // Taken after the free, as the baseline for the calls below: none of them may add or remove a
    // widget.
    const QWidgetList widgets = QApplication::allWidgets();

    addin.setLabelPanelVisible(true, false, {}, 0, window->findChild<KZephTab *>(), false);
    addin.showDocCooperativeStatus(window, "1", 1);
    addin.showNuboErrNotice(window, true);
    addin.showNuboErrNotice(window, true, "kaccountsdk");
    addin.deleteLoadingWidget(page);
    // Each call is reduced to a bool, pointers by comparison with null, so that one matcher can
    // demand the neutral answer of all.
    const bool answers[] = {
        addin.checkDocCooperativeStatus(window, page, 1, "1", "Plan.docx", "home", 0, true, true, true, false),
        addin.clearCooperativeDoc("1"),
        addin.cooperativeDocHasOpened("1"),
        addin.cooperationStatusOpenFile({{"filePath", document->getDocPath()}, {"docId", "1"}}, page),
        addin.showAutoRoamingModeNotice(window),
        addin.checkIfShowProtocolUpdateDlg(),
        addin.notifyLastMainWindowAboutQueryClose(),
        addin.labelPanelTab() != nullptr,
        addin.isLabelPanelVisible(),
        addin.labelPanelSupportsRename(),
        addin.labelPanelNotify({{"type", "readOnlyCheck"}}),
        addin.isSupportUseLoadingWidget(),
        addin.createLoadingWidget(page, 0, false) != nullptr,
        addin.createLoadingWidgetNew(window, "Plan.docx", document->getDocPath(), {}) != nullptr,
        addin.isLabelRelaying(page),
        addin.loadingTipsProxy() != nullptr,
    };
    EXPECT_THAT(answers, testing::Each(false));
    EXPECT_THAT(QApplication::allWidgets(), testing::UnorderedElementsAreArray(widgets));
    // Made only after the widgets were compared, since the menu is itself a widget and would upset
    // that comparison.
    const KZephTabMenu menu(document->getTab());
    EXPECT_THAT(menu.actions(), testing::Not(testing::Contains(testing::Property(&QAction::text, "Rename"))));
}

TEST(Core, TheTracePointsOfASignInAreReported)
{
    Desktop desktop(Desktop::SignedOut);
    offerAccountNotices(&desktop.proxy());
    desktop.proxy().requestLogin(0, {}, {});
    desktop.operateWindow("User Login", "Sign in");
    NuboDlgAddin::instance().unload();

    // Looked up after the unload, so it has to have been reported by the time the add-in is gone.
    const test::Fields event = test::lastEvent("login_nubo_triggerdotinfo");
    EXPECT_EQ(event["source"], "kaccountsdk");
    EXPECT_TRUE(event["td_firstkey"].startsWith("TD_NUBODESK_ACCEPT_HOST_MESSAGE|")) << qPrintable(event["td_detail"]);
}

TEST(Core, FeaturesAreThoseOfTheSyncProcess)
{
    Desktop desktop(Desktop::NoAddin);
    // Described before the add-in is loaded, and in another case than it is asked for below:
    // "Time_Travel" has to answer to "time_travel". A feature left out of the list has to be
    // refused.
    desktop.describe("features", QJsonArray{"Time_Travel"});
    desktop.loadAddin();
    desktop.roundTrip();

    const auto *addin = dynamic_cast<IAddIn *>(NuboDlgAddin::instance().nuboDlgObj());
    ASSERT_TRUE(addin);
    EXPECT_TRUE(addin->isFeatureSupported("time_travel"));
    EXPECT_FALSE(addin->isFeatureSupported("hux_get_file_creator"));
}

TEST(Core, APinLeadsThroughSignInAndTheGuideToAStoredItem)
{
    Desktop desktop(Desktop::SignedOut);
    const cloud::File plan = desktop.addFile("Plan.docx", "Plan", {{"groupId", "100"}});
    // Carries the file's id and then its group, the same 100 that the file was added with.
    const QString pin = "pinToQuickAccess&home&cloudFile&|&" + plan.id + "|100|";
    Requester page;

    // Set up before the command is sent, so that the dialog finds its click waiting when it opens.
    test::clickOnNextDialog("Upgrade to Quick Access");
    ASSERT_TRUE(page.send(pin));
    desktop.operateWindow("User Login", "Sign in");
    EXPECT_TRUE(page.answerTo(pin));

    const auto *toast = desktop.window()->findChild<KLiteToastWidget *>();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->defaultText(), "Added to \"Home > Documents > Quick Access\"");

    // With the sync process killed and started anew, the item can only be found if it was stored
    // outside that process's memory.
    desktop.killSyncProcess();
    desktop.startSyncProcess();
    test::jump(1min);
    // The id "0" was never pinned and has to be answered with false; without it, a check that
    // always says yes would pass.
    for (const QString &fileId : {plan.id, QString("0")}) {
        const QString verify = "vertifyQuickAccessItem&home&file&|&" + fileId;
        ASSERT_TRUE(page.send(verify));
        EXPECT_EQ(page.answerTo(verify), fileId == plan.id);
    }
}

TEST(Core, AFilePinnedOnTheStartPageShowsInItsQuickAccessSection)
{
    Desktop desktop;
    desktop.addFile("Budget.xlsx");
    desktop.addFile("Plan.docx");
    desktop.describe("quickAccess/1001/enabled", true);
    auto *page = desktop.window()->findChild<KZephStartPage *>();
    page->followCloud(&desktop.proxy());
    ASSERT_TRUE(test::waitUntil([&] { return page->cloudEntries().size() == 2; }));
    page->showSection(KZephStartPage::QuickAccess);
    const auto *list = page->findChild<QTreeView *>();
    EXPECT_EQ(list->model()->rowCount(), 0);

    // Which of the two files comes last does not matter, as the row is compared with the name
    // taken here.
    const KZephCloudFileInfo file = page->cloudEntries().last().cloudFile;
    ASSERT_TRUE(page->pinToQuickAccess(file));
    ASSERT_TRUE(test::waitUntil([&] { return list->model()->rowCount() == 1; }));
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), file.fileName);
    test::screenshotSkins(desktop.window(), "quickaccess-section");
    if (auto *toast = desktop.window()->findChild<KLiteToastWidget *>())
        test::screenshotSkins(toast, "quickaccess-toast");
}

TEST(Core, AnotherProcessSeesTheReadingModeTagUntilItIsCleared)
{
    Desktop desktop;
    const QString path = test::homePath("计划.docx");

    // The value goes in as "true" and is read back as "1"; a file without the tag reads as "none".
    NuboDlgAddin::instance().writeReadingModeTag({{"filePath", path}, {"readingMode", "true"}});
    EXPECT_EQ(tagSeenByAnotherProcess(path), "1");

    NuboDlgAddin::instance().clearReadingModeTag({{"filePath", path}});
    EXPECT_EQ(tagSeenByAnotherProcess(path), "none");
}

} // namespace

#include "core_test.moc"
