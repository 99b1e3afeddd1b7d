#include "core/filetaskmgr.h"
#include "support/testing.h"

namespace {

using testing::ElementsAre;

class FileTasks : public testing::Test
{
protected:
    FileTasks()
    {
        QObject::connect(manager.get(), &KNuboDlgFileTaskMgr::sig_fileInfoFinished,
                         [this](int taskId, const QVariantMap &result, const QVariantMap &parameters) {
                             finished << taskId;
                             lastResult = result;
                             lastParameters = parameters;
                         });
    }

    std::unique_ptr<KNuboDlgFileTaskMgr> manager = std::make_unique<KNuboDlgFileTaskMgr>();
    QList<int> finished;
    QVariantMap lastResult;
    QVariantMap lastParameters;
};

TEST_F(FileTasks, PathsAreGroupedByTheirRoot)
{
    using Kind = PathRoot::Kind;
    const std::tuple<QString, Kind, QString> cases[] = {
        {"/home/a.docx", Kind::Drive, "/"},
        {R"(C:\a.docx)", Kind::Drive, "C:"},
        {R"(\\?\C:\a.docx)", Kind::LongPathDrive, "C:"},
        {R"(\\server\share\dir\a.docx)", Kind::NetworkShare, R"(\\server\share\)"},
        {R"(\dir\a.docx)", Kind::Unrecognised, "unknow"},
        {"a.docx", Kind::Unrecognised, "unknow"},
    };
    for (const auto &[path, kind, root] : cases) {
        EXPECT_EQ(KNuboDlgFileTaskMgr::getPathRoot(path).kind, kind) << qPrintable(path);
        EXPECT_EQ(KNuboDlgFileTaskMgr::getPathRoot(path).root, root);
        EXPECT_EQ(KNuboDlgFileTaskMgr::isKnownPathRoot(path), kind != Kind::Unrecognised);
    }
}

TEST_F(FileTasks, FactsArriveFromThePoolWithTheirParameters)
{
    const QString path = test::writeFile(test::homePath("Plan.docx"), "12345");
    const QString backup = test::writeFile(path + ".20260131174500.bak", "123");
    const QVariantMap parameters{{"backupFullName", backup}};

    const int id = manager->addTask(path, parameters);
    ASSERT_TRUE(test::waitUntil([&] { return finished.contains(id); }));
    const QVariantMap expected{{"filePath", path},
                               {"isDir", false},
                               {"exists", true},
                               {"size", 5},
                               {"isBackup", false},
                               {"backupFullNameSize", 3},
                               {"lastModified", QFileInfo(path).lastModified()}};
    EXPECT_EQ(lastResult, expected);
    EXPECT_EQ(lastParameters, parameters);

    const QVariantMap direct = KNuboDlgFileTaskMgr::runFileInfoTaskInDocDelegate(backup, {});
    EXPECT_TRUE(direct["isBackup"].toBool());
    EXPECT_FALSE(direct.contains("backupFullNameSize"));
}

TEST_F(FileTasks, OneRunsForEachRootAndOnlyTheNewestWaits)
{
    const int first = manager->addTask("/a", {});
    manager->addTask("/b", {});
    const int third = manager->addTask("/c", {});
    const int otherRoot = manager->addTask(R"(D:\a)", {});

    ASSERT_TRUE(test::waitUntil([&] { return finished.contains(third) && finished.contains(otherRoot); }));
    finished.removeOne(otherRoot);
    EXPECT_THAT(finished, ElementsAre(first, third));
}

TEST_F(FileTasks, StoppingAtAnyMomentReportsNothing)
{
    // Many rounds, so that the stop meets tasks that wait, that a thread has just taken, and that run.
    for (int round = 0; round < 500; ++round) {
        KNuboDlgFileTaskMgr shortLived;
        for (const char *path : {"/a", "/b", R"(C:\a)", R"(D:\a)"})
            shortLived.addTask(path, {});
    }

    manager->addTask("/a", {});
    zullite::KThreadPool::globalInstance()->waitForDone();
    manager->stopAllTasks();
    test::settle();
    EXPECT_EQ(manager->addTask("/a", {}), KNuboDlgFileTaskMgr::kNoTask);
    EXPECT_TRUE(finished.isEmpty());
}

TEST_F(FileTasks, AReceiverMayDeleteTheManager)
{
    QObject::connect(manager.get(), &KNuboDlgFileTaskMgr::sig_fileInfoFinished, [this] { manager.reset(); });
    const int first = manager->addTask("/a", {});
    manager->addTask("/b", {});

    ASSERT_TRUE(test::waitUntil([&] { return !manager; }));
    EXPECT_THAT(finished, ElementsAre(first));
}

} // namespace
