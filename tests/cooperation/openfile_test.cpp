#include "documentwindow.h"

#include "cooperation/lookuptasks.h"
#include "cooperation/statusopenfile.h"
#include "runtime/kcc.h"
#include "services/kitfixture.h"
#include "shell/clouddocspage.h"
#include "shell/webpage.h"
#include "support/config.h"
#include "support/dralvex.h"
#include "widgets/database.h"

#include <QThreadPool>

using namespace SACooperation;
using testing::ElementsAre;
using testing::IsEmpty;
using Flow = KCooperationStatusOpenFile;

namespace {

std::string fileInfo(const std::string &collaboration, const std::string &group = "normal", int update = 1)
{
    const std::string link = collaboration.empty() ? "" : R"("collaboration_switch":")" + collaboration + '"';
    return R"({"groupinfo":{"type":")" + group + R"("},"linkinfo":{)" + link + R"(},"user_acl":{"update":)"
           + std::to_string(update) + R"(},"fileinfo":{"fileid":123456789012,"fname":"New.docx"}})";
}

class OpenFlow : public ScriptedKitFixture
{
protected:
    OpenFlow()
    {
        window->show();
        test::setCloudSetting("usercenter/1001/cacheFileRoot", test::homePath("cache"));
    }

    bool open(bool cloud, test::Values params = {})
    {
        outcomes.clear();
        if (KZephWebPage *page = onlinePage(); page && !keepOnlinePage)
            page->close();
        test::settle();

        document = window->centralArea()->addDocument(cloudRequest("501"));
        test::Values all{{"docId", QString::number(document->documentID())},
                         {"pageType", "3"},
                         {"openDocMode", "3"},
                         {"filePath", path},
                         {"fileId", "501"},
                         {"fileName", "Q&A %1.docx"}};
        all.insert(params);
        flow = new Flow(window.get());
        QObject::connect(flow, &Flow::sig_cooperationStatusOpenLocalFile, [this] { outcomes.append("local"); });
        QObject::connect(flow, &Flow::sig_cooperationStatusOpenCloudFile, [this](int, bool group, test::Values map) {
            outcomes.append(QStringList{group ? "group" : "-", map["cooperationFlag"], map["userAcl"]}.join(' '));
        });
        return cloud ? flow->openCloudFile(all, document->page()) : flow->openFile(all, document->page());
    }

    KZephWebPage *onlinePage() const
    {
        return qobject_cast<KZephWebPage *>(window->centralArea()->pageByType(KZephPage::DocsPreview));
    }

    void runSql(const QString &database, const QString &table, const QString &columns, const QVariantList &row)
    {
        test::writeFile(path, "text");
        zullite::KDB db;
        ASSERT_TRUE(db.open(test::homePath("cache/" + database), false));
        db.execQuery("DROP TABLE " + table);
        db.execQuery(QString("CREATE TABLE %1 (%2)").arg(table, columns));
        ASSERT_TRUE(db.execQuery(
            QString("INSERT INTO %1 VALUES (?%2)").arg(table, QString(",?").repeated(row.size() - 1)), row));
    }

    void storeStatus(qint64 time)
    {
        runSql("shareandcooperation.db", "cooperation_status_table", "localPath, a, b, id, c, modifyTimeL, flag",
               {path.toUpper(), "", "", "501", "", time, "1"});
    }

    void storeFileId()
    {
        runSql("cache.db", "filecache_data", "syncFileFolder, filename, id",
               {QFileInfo(path).path().toUpper(), QFileInfo(path).fileName(), "501"});
    }

    /// Runs the look-ups to their end without letting time pass.
    static void finishLookups(int rounds = 3)
    {
        for (int round = 0; round < rounds; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        }
    }

    std::unique_ptr<KZephMainWindow> window = std::make_unique<KZephMainWindow>();
    const QString path = test::homePath("cache/Übersicht/Ada's.docx");
    QPointer<KZephTyxSubPage> document;
    QPointer<Flow> flow;
    QStringList outcomes;
    bool keepOnlinePage = false;
};

TEST_F(OpenFlow, TheAnswerDecides)
{
    test::setCloudSetting("ShareAndCooperation/SACooperationRequestTime", 600000);
    const struct
    {
        std::string json;
        int error;
        test::Values params;
        const char *outcome; ///< null for online
        const char *deleteRow;
    } cases[] = {
        {fileInfo("open", "tmp", 0), 0, {}, nullptr, "false"},
        {fileInfo("Open"), 0, {}, R"(group false {"update":1})", "false"},
        {fileInfo(""), 0, {}, R"(group false {"update":1})", "true"},
        {fileInfo("open", "secret"), 0, {}, "- false ", ""},
        {fileInfo("open"), 0, {{"from", "CRASHRECOVER"}}, R"(group true {"update":1})", "false"},
        {fileInfo("open", "normal", 0), 0, {{"openFrom", "1"}}, "group true ", "false"},
        {"not JSON", 0, {}, "- false ", ""},
        {R"({"result":"PERMISSIONDENIED"})", 201, {}, nullptr, ""},
        {"", 4, {}, "- false ", ""},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.json);
        suite.proxy().clearRequests();
        ASSERT_TRUE(open(true, row.params));
        answer("getFileInfoV5", row.json, row.error);
        EXPECT_EQ(outcomes, row.outcome ? QStringList(row.outcome) : QStringList());
        EXPECT_EQ(onlinePage() != nullptr, !row.outcome);
        EXPECT_EQ(flow.isNull(), !row.outcome);
        EXPECT_EQ(suite.proxy().requests("shareAndCooperationWriteDb").value(0).arguments["bDeleteData"],
                  row.deleteRow);
    }
    EXPECT_EQ(test::lastEvent("collaboration_notify")["outtimeTime"], "600000");
    ASSERT_EQ(test::events("dystartpage_operationmenu_action").size(), 1);
    EXPECT_EQ(test::lastEvent("dystartpage_operationmenu_action")["result"], "local");
}

TEST_F(OpenFlow, TheOnlineDocumentTakesOverTheTabOnce)
{
    open(true, {{"from", "sharepanel_invite"}, {"openFrom", "2"}, {"startTime", "9"}});
    KZephTab *tab = document->getTab();
    answer("getFileInfoV5", fileInfo("open"));
    ASSERT_TRUE(onlinePage());
    EXPECT_EQ(onlinePage()->url(), "https://docs.knubo.example/p/501?from=sharepanel_invite&startTime=9"
                                   "&edit_by_local_tyx=tyxweb&officeType=w&openEnv=hybrid");
    EXPECT_EQ(tab->subPage(), onlinePage()->initialSubPage());
    EXPECT_EQ(tab->titleText(), "Q&A %1");
    EXPECT_EQ(suite.proxy().last("shareAndCooperationWriteDb").arguments["fileId"], "123456789012");

    keepOnlinePage = true;
    open(true);
    answer("getFileInfoV5", fileInfo("open"));
    EXPECT_FALSE(document);
    EXPECT_EQ(window->tabBar()->currentTab(), tab);
    EXPECT_EQ(window->centralArea()->pages().size(), 2);
}

TEST_F(OpenFlow, ADocumentClosedMeanwhileDoesNotOpenOnline)
{
    open(true);
    document->close();
    test::settle();
    answer("getFileInfoV5", fileInfo("open"));
    EXPECT_FALSE(onlinePage());
    EXPECT_EQ(outcomes.size(), 1);
}

TEST_F(OpenFlow, APrecreatedPageStartsLoadingAtOnce)
{
    keepOnlinePage = true;
    window->centralArea()->addPage(KZephPage::DocsPreview, {}, {{"precreated_page_id", "501"}});
    test::setConfigItem("60/58350", {{"enabled", true}});
    open(true);
    EXPECT_TRUE(onlinePage()->url().contains("/p/501?from=cooperationstatusopenfile"));
}

TEST_F(OpenFlow, ACloudDocumentFallsBackOnceWithoutAnAnswer)
{
    open(true);
    test::advance(6s);
    answer("getFileInfoV5", fileInfo("open"));
    EXPECT_THAT(outcomes, ElementsAre("- false "));
    EXPECT_FALSE(onlinePage());

    setInstance(nullptr); // the request cannot even be sent
    EXPECT_TRUE(open(true));
    EXPECT_THAT(outcomes, IsEmpty());
    test::advance(10ms);
    EXPECT_THAT(outcomes, ElementsAre("- false "));
}

TEST_F(OpenFlow, WhatCannotBeCoEditedIsRefused)
{
    EXPECT_FALSE(open(false, {{"openDocMode", "5"}}));
    EXPECT_FALSE(open(false, {{"pageType", "17"}}));
    EXPECT_FALSE(open(false, {{"filePath", "/a/b.xlsx"}}));
    EXPECT_FALSE(open(true, {{"fileId", ""}}));
    suite.proxy().signOut();
    EXPECT_FALSE(open(false));
}

TEST_F(OpenFlow, AFreshRowOpensOnlineAndAStaleOneAsksAgain)
{
    storeFileId();
    storeStatus(0);
    open(false);
    finishLookups();
    EXPECT_TRUE(onlinePage());
    EXPECT_THAT(kit->calls, IsEmpty());

    storeStatus(1);
    open(false);
    finishLookups();
    EXPECT_EQ(kit->calls.size(), 1);
    // The kit has 300 ms to answer, and its answer a moment more to arrive, before the file opens as it is.
    test::advance(370ms);
    EXPECT_THAT(outcomes, IsEmpty());
    test::advance(70ms);
    EXPECT_THAT(outcomes, ElementsAre("local"));
    EXPECT_FALSE(flow);
}

TEST_F(OpenFlow, ADatabaseAnswerAfterItsGuardIsDropped)
{
    test::setCloudSetting("ShareAndCooperation/SACooperationReadDbTime", 60000);
    storeStatus(0);
    zullite::KDB lock;
    lock.open(test::homePath("cache/shareandcooperation.db"), false);
    ASSERT_TRUE(lock.execQuery("BEGIN EXCLUSIVE"));

    // The flow is still there when the row arrives: signed out now but signed in last, it waits for the account.
    // The account changes before the lookups start, which read it on their own threads.
    test::setCloudSetting("ShareAndCooperation/SACooperationWaitLoginTime", 60000);
    suite.proxy().signOut();
    kacctoutsdk::AccountInfo last;
    last.loggedIn = true;
    last.userId = "1001";
    suite.accountSdk().getAccountService()->accountManager()->setLastAccount(last);
    open(false);
    finishLookups(1);
    test::jump(61s);
    test::settle();
    lock.close();
    finishLookups();
    EXPECT_THAT(test::events("collaboration_notify"), IsEmpty());
    EXPECT_THAT(outcomes, IsEmpty());

    signIn("1001");
    finishLookups();
    test::advance(1s);
    EXPECT_THAT(outcomes, ElementsAre("local"));
    EXPECT_FALSE(onlinePage());
}

TEST_F(OpenFlow, MissingAndCorruptDatabasesEndInALocalOpen)
{
    for (const char *reason : {"db open error", "db execQuery error"}) {
        open(false);
        finishLookups();
        EXPECT_THAT(outcomes, ElementsAre("local"));
        EXPECT_EQ(test::logged(reason), 2);
        EXPECT_GT(test::logged("<SACooperation::KGetFileIdTask::run#"), 0);
        for (const char *name : {"cache/cache.db", "cache/shareandcooperation.db"})
            test::writeFile(test::homePath(name), QByteArray(4096, 'x'));
    }
}

TEST_F(OpenFlow, SyncFoldersAreReadFromTheListOrTheStore)
{
    const auto matches = [](const QString &file, bool company = false) {
        KCheckIsSyncFolderFileTask task(file, company);
        QSignalSpy finished(&task, &KCheckIsSyncFolderFileTask::sig_finished);
        task.run();
        EXPECT_EQ(finished.size(), 1);
        return finished.value(0).value(0).toBool();
    };
    test::writeFile(test::homePath("cache/syncfolderInfo.xml"), R"(<root><syncFolderList>
        <a localPath="/On" status="1"/><a localPath="/off" status="0"/><a id="9" status="1"/>
        <a originPath="/origin" localPath="/shadow" status="1"/></syncFolderList></root>)");
    EXPECT_TRUE(matches("/on/a.docx") && matches("/origin/a.docx"));
    EXPECT_FALSE(matches("/off/a.docx") || matches("/shadow/a.docx") || matches("/on/a.docx", true));

    const QString branch = "tyxoffice/plugins/nubo/1001/syncfolderInfo/";
    const QVariantMap stored{
        {"ismove", true}, {"syncidlist", QStringList{"1"}}, {"1/localPath", "/new"}, {"1/status", 1}};
    for (const QString &key : stored.keys())
        nxl::kcc::setValue(branch + key, stored[key]);
    EXPECT_TRUE(matches("/new/a.docx"));
    EXPECT_FALSE(matches("/on/a.docx"));

    suite.proxy().signOut();
    EXPECT_FALSE(matches("/new/a.docx"));
}

TEST_F(OpenFlow, ADeeplyNestedSyncFolderListCountsAsEmpty)
{
    // Read on a pool thread, as a local open does, where a recursive parse runs out of stack.
    const auto matchesOnPool = [] {
        auto *task = new KCheckIsSyncFolderFileTask("/on/a.docx", false);
        QObject here;
        std::optional<bool> matches;
        QObject::connect(task, &KCheckIsSyncFolderFileTask::sig_finished, &here, [&](bool found) { matches = found; });
        QThreadPool::globalInstance()->start(task);
        EXPECT_TRUE(test::waitUntil([&] { return matches.has_value(); }));
        return matches.value_or(false);
    };
    const QByteArray entry = R"(<a localPath="/On" status="1"/>)";
    const int depth = 50000;
    test::writeFile(test::homePath("cache/syncfolderInfo.xml"),
                    "<root><syncFolderList>" + entry + QByteArray("<a>").repeated(depth)
                        + QByteArray("</a>").repeated(depth) + "</syncFolderList></root>");
    EXPECT_FALSE(matchesOnPool());
    EXPECT_EQ(test::logged("syncfolderInfo.xml"), 1);

    test::writeFile(test::homePath("cache/syncfolderInfo.xml"),
                    "<root><syncFolderList>" + entry + "<b><c/></b></syncFolderList><x/></root>");
    EXPECT_TRUE(matchesOnPool());
    test::writeFile(test::homePath("cache/syncfolderInfo.xml"), "<root><syncFolderList>" + entry + "</root>");
    EXPECT_FALSE(matchesOnPool());
}

TEST(CloudDocsLink, ItsFieldsMayComeInEitherOrder)
{
    for (const char *tail : {"&version=2&fileid=7&downprohibited=1&suffix=docx&filename=a\nb.docx",
                             "&fileid=7&suffix=docx&filename=a\nb.docx&cmd=x&version=2"}) {
        const auto link =
            CloudDocsLink::parse(QString("plugin://pageCloudDocs?url=https://d.example/p/7?a=1&b=2") + tail);
        EXPECT_EQ(link.value().url, "https://d.example/p/7?a=1&b=2");
        EXPECT_EQ(link->fileId, "7");
        EXPECT_EQ(link->fileName, "a&b.docx");
    }
}

} // namespace
