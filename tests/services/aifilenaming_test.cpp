// AI file naming from the document's page to the assistant client's service.

#include "services/aifilenamingtaskmgr.h"
#include "services/copilotmodule.h"
#include "services/sharedmemory.h"
#include "shell/documentview.h"
#include "support/suite.h"
#include "syncprocess/cloud/folder.h"

#include <QPlainTextEdit>

using testing::ElementsAre;

namespace {

const QString kGaveUp = "I am studying hard and cannot identify this document yet";
const QString kServerException = "server exception, please try again later";

class AIFileNaming : public testing::Test
{
protected:
    AIFileNaming()
    {
        manager.setCurrentSubPage(plan, "tyx");
        QObject::connect(&manager, &KAIFileNamingTaskMgr::sigFileNamingTaskResult, &context,
                         [this](bool ok, const QString &name, const QString &text) { results << (ok ? name : text); });
    }

    static void describe(const QString &keys, const QJsonValue &value)
    {
        ASSERT_TRUE(cloud::Folder().description().setValue(keys, value));
    }

    /// The name, or the message of the failure.
    QString result()
    {
        EXPECT_TRUE(test::waitUntil([this] { return !manager.isTaskRunning(); }));
        return std::exchange(results, {}).join('|');
    }

    QString suggest()
    {
        manager.startTask("Document1");
        return result();
    }

    /// Starts a task, and returns as soon as it has written this log line.
    void startUntil(const QString &line)
    {
        const int before = test::logged(line);
        manager.startTask("Document1");
        ASSERT_TRUE(test::waitUntil([&] { return test::logged(line) > before; }));
    }

    static int uploads() { return test::logged("KUploadTask::uploads, upload request id"); }

    test::Suite suite;
    KZephTyxSubPage *plan = suite.openLocal("Plan.docx", "Garden plan: 春 2025\n" + QByteArray(900, 'x'));
    KAIFileNamingTaskMgr &manager = *KAIFileNamingTaskMgr::instance();
    QStringList results;
    QObject context;
};

const QString kPlanName = "Garden plan 春 2025";

TEST_F(AIFileNaming, ExportsUploadsInPartsNamesAndFreesTheBlock)
{
    describe("aiChunkSize", 400);
    QString key;
    QObject::connect(plan->tyxPage(), &KZephTyxPage::sigNotifyGetDcxResult, &context, [&](const QJsonObject &answer) {
        key = answer["data"]["shared_memory_key"].toString();
        EXPECT_TRUE(KSharedMemoryCommon(key).attach(os::Access::ReadOnly));
    });
    manager.setTrackId("track");

    EXPECT_EQ(suggest(), kPlanName);
    EXPECT_EQ(test::logged("upload parts request id"), 3);
    EXPECT_EQ(test::logged("[copilot] asked {"), 6);
    EXPECT_EQ(test::logged("\"chunk_number\":1,\"data\":\"<536 characters>\""), 1);
    EXPECT_FALSE(KSharedMemoryCommon(key).attach(os::Access::ReadOnly));

    const test::Fields finish = test::lastEvent("ai_finishrequest");
    EXPECT_THAT((QStringList{finish["result"], finish["scene"], finish["track_id"], finish["request_source"],
                             finish["intention_code"], finish["rp"]}),
                ElementsAre("success", "finish", "track", "request", "tyx_tyx_yavi_filenaming", "1"));
    EXPECT_EQ(test::lastEvent("ai_requestresult")["result"], "success");
    EXPECT_EQ(test::logged("generate request id: " + test::lastEvent("ai_createrequest").value("request_id", "?")), 1);
}

TEST_F(AIFileNaming, UploadsAgainOnlyAfterAnEdit)
{
    suggest();
    EXPECT_EQ(suggest(), kPlanName);
    EXPECT_EQ(uploads(), 1);
    EXPECT_EQ(test::lastEvent("ai_finishrequest")["request_source"], "retry");

    plan->view()->editor()->setPlainText("Shopping list");
    EXPECT_EQ(suggest(), "Shopping list");
    EXPECT_EQ(uploads(), 2);

    // The service knows this content already, and wants no parts.
    const int parts = test::logged("upload parts request id");
    plan->view()->editor()->setPlainText("Shopping list");
    EXPECT_EQ(suggest(), "Shopping list");
    EXPECT_EQ(test::logged("upload parts request id"), parts);
}

TEST_F(AIFileNaming, AnUploadThatAnEditOvertookIsNotKept)
{
    describe("delays/ai.complete", 300);
    startUntil("upload parts request id");
    plan->view()->editor()->setPlainText("Shopping list");
    EXPECT_EQ(result(), kPlanName);
    EXPECT_EQ(suggest(), "Shopping list");
}

TEST_F(AIFileNaming, StoppedInAnyPhaseAndRestartedAtOnceItNamesTheRightDocument)
{
    int round = 0;
    for (const auto &[slowApi, line] : {std::pair("none", "start task"),
                                        {"ai.uploads", "upload request id"},
                                        {"ai.parts", "upload parts request id"},
                                        {"ai.rename", "generate request id"}}) {
        SCOPED_TRACE(line);
        const QString name = QString("Second %1").arg(++round);
        KZephTyxSubPage *first = suite.openLocal(QString("First %1.docx").arg(round), "First " + name.toUtf8());
        KZephTyxSubPage *second = suite.openLocal(name + ".docx", name.toUtf8());
        describe("delays", QJsonObject{{slowApi, 5000}});
        manager.setCurrentSubPage(first, "tyx");
        startUntil(line);

        describe("delays", QJsonValue());
        manager.cancelTask(false);
        EXPECT_EQ(test::lastEvent("ai_finishrequest")["scene"], "discontinue");
        manager.setCurrentSubPage(second, "tyx");
        EXPECT_EQ(suggest(), name);
        test::advance(6s);
        EXPECT_EQ(suggest(), name);
    }
}

TEST_F(AIFileNaming, AnUploadBelongsToTheDocumentItBeganWith)
{
    KZephTyxSubPage *notes = suite.openLocal("Notes.docx", "Notes");
    manager.startTask("Plan");
    manager.setCurrentSubPage(notes, "tyx");
    EXPECT_EQ(result(), kPlanName);
    EXPECT_EQ(suggest(), "Notes");
}

TEST_F(AIFileNaming, ASilentServiceIsGivenTenSecondsForAllPhases)
{
    describe("delays", QJsonObject{{"ai.uploads", 6000}, {"ai.rename", 6000}});
    startUntil("upload request id");
    test::advance(13s);

    EXPECT_EQ(result(), kGaveUp);
    EXPECT_EQ(test::lastEvent("ai_finishrequest")["fail_reason"], "4");
}

TEST_F(AIFileNaming, EachFailureOfTheServiceHasItsText)
{
    const std::tuple<QString, QJsonValue, QString, QString> cases[] = {
        {"offline", true, "500000001", "No network connection. Check it and try again (500000001)"},
        {"aiChunkSize", 0, "2", kServerException},
        {"aiChunkSize", -5, "2", kServerException},
        {"answers/ai.uploads", "<html>", "2", kServerException},
        {"failures/ai.parts", 3, "3", "The assistant cannot answer right now (3)"},
        {"answers/ai.parts", "{}", "500409001", "The document did not arrive whole. Try again (500409001)"},
        {"answers/ai.complete", "{}", "2", kServerException},
        {"answers/ai.rename", "[1, 2", "-1", kGaveUp},
        {"failures/ai.rename", 500426403, "500426403", kGaveUp},
    };
    for (const auto &[keys, value, reason, text] : cases) {
        SCOPED_TRACE(keys.toStdString());
        describe(keys, value);
        EXPECT_EQ(suggest(), text);
        EXPECT_EQ(test::lastEvent("ai_finishrequest")["fail_reason"], reason);
        EXPECT_EQ(test::lastEvent("ai_finishrequest")["scene"], "finish");
        describe(keys, QJsonValue());
    }
}

TEST_F(AIFileNaming, WhatThePageAnnouncesIsChecked)
{
    QJsonObject changes;
    // Connected before the manager, this puts a changed answer ahead of the page's own.
    QObject::connect(plan->tyxPage(), &KZephTyxPage::sigNotifyGetDcxResult, &context, [&](const QJsonObject &answer) {
        if (!changes.isEmpty())
            emit plan->tyxPage()->sigNotifyGetDcxResult(cloud::merged(answer, {{"data", std::exchange(changes, {})}}));
    });
    for (const QJsonObject &wrong :
         {QJsonObject{{"shared_memory_size", -1}}, QJsonObject{{"shared_memory_size", 4000}},
          QJsonObject{{"shared_memory_size", 1e12}}, QJsonObject{{"shared_memory_key", "absent"}}}) {
        changes = wrong;
        EXPECT_EQ(suggest(), kServerException);
    }
    EXPECT_EQ(uploads(), 0);

    manager.setCurrentSubPage(suite.openNew(), "tyx");
    EXPECT_EQ(suggest(), "please select a file with content");
    manager.setCurrentSubPage(suite.openLocal("Scan.pdf", QByteArray("\0\1", 2)), "pdf");
    EXPECT_EQ(suggest(), kServerException);
}

TEST_F(AIFileNaming, ADocumentThatClosesEndsItsTaskAndStartsNoOther)
{
    manager.startTask("Plan");
    plan->discard();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::advance(11s);
    EXPECT_EQ(result(), kGaveUp);

    EXPECT_EQ(suggest(), kGaveUp);
    EXPECT_EQ(test::lastEvent("ai_finishrequest")["fail_reason"], "-1");
    EXPECT_EQ(test::lastEvent("ai_finishrequest")["total_duration"], "0");
}

TEST_F(AIFileNaming, WithoutTheAssistantClientATaskTimesOut)
{
    qputenv("KNUBO_INSTALL_DIR", test::homePath("bare").toUtf8());
    startUntil("copilotchannel nullptr");
    test::advance(11s);

    EXPECT_EQ(result(), kGaveUp);
    EXPECT_EQ(copilotErrorMessage(42, 1),
              "The service is experiencing issues, please try again later or contact customer service(42)");
}

TEST_F(AIFileNaming, QuittingEndsATaskWithoutAWord)
{
    describe("delays/ai.parts", 5000);
    startUntil("upload parts request id");
    QMetaObject::invokeMethod(&manager, "unInit");
    test::advance(11s);

    EXPECT_EQ(result(), "");
    EXPECT_TRUE(test::events("ai_finishrequest").isEmpty());
}

} // namespace
