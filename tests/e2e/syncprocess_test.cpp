/*
 * Follows calls from the host to its sync process through answer, death and restart. Each call
 * returns an id at once, and Asker files the later answer under that id, so a test can tell
 * several open calls apart. The later tests kill the process, start it again and count the signals
 * raised on the way, so each spy has to exist before the step that it watches.
 */
#include "e2e/fixture/desktop.h"
#include "messages/nubo.h"
#include "os/namedmutex.h"
#include "support/syncmark.h"

using test::Desktop;

namespace {

class Asker : public QObject
{
    Q_OBJECT

public:
    QString ask(KCloudSvrProxy &proxy, const QString &fileId)
    {
        tyx::nubo::GetCloudFileInfoArg arg;
        arg.fileId = fileId.toStdString();
        // The slot is named by a string, so the compiler does not notice when onInfo is renamed;
        // the string has to follow.
        return proxy.asyncCall("getCloudFileInfo", QGenericArgument("GetCloudFileInfoArg", &arg), this, "onInfo");
    }

    QMap<QString, test::Answer<GetCloudFileInfoResult>> answers;

private slots:
    void onInfo(bool ok, const QString &callId, const GetCloudFileInfoResult &result)
    {
        answers[callId] = {ok, result};
    }
};

} // namespace

TEST(SyncProcess, AnswersInTheNamedSlotAfterTheSend)
{
    Desktop desktop(Desktop::NoAddin);
    const cloud::File file = desktop.addFile("计划.docx", "text", {{"folder", "Work/Drafts"}});
    Asker asker;

    const QString callId = asker.ask(desktop.proxy(), file.id);
    // No answer arrives inside the call itself: the caller holds the id before the answer that
    // belongs to it.
    EXPECT_TRUE(asker.answers.isEmpty());
    ASSERT_TRUE(test::waitUntil([&] { return asker.answers.contains(callId); }));

    EXPECT_TRUE(asker.answers[callId].succeeded());
    EXPECT_EQ(asker.answers[callId].result.fileInfo.name, "计划.docx");
    EXPECT_EQ(asker.answers[callId].result.fileInfo.path, R"(My cloud\Work\Drafts)");
}

TEST(SyncProcess, ItsDeathFailsEveryOpenCallAndARestartMendsThat)
{
    Desktop desktop(Desktop::NoAddin);
    KZephCloudSvrProxy &proxy = desktop.proxy();
    const cloud::File file = desktop.addFile();
    // An hour's delay keeps the two calls below open until the process is killed.
    desktop.delay("getCloudFileInfo", 1h);
    Asker asker;
    QStringList callIds{asker.ask(proxy, file.id), asker.ask(proxy, file.id)};
    desktop.roundTrip();
    QSignalSpy lost(proxy.nuboEventObject(), SIGNAL(SocketDisConnected()));
    QSignalSpy repair(proxy.nuboEventObject(), &KNuboEventObject::signal_notifyNuboProcessRepairStatusChanged);
    QSignalSpy login(&proxy, SIGNAL(loginStatusChanged()));
    EXPECT_TRUE(os::NamedMutex::exists(test::kSyncRunningMark));

    desktop.killSyncProcess();
    callIds.append(asker.ask(proxy, file.id));
    test::settle();
    // A call without an answer defaults to ok = true and fails here, so all three calls, the two
    // open ones and the one made after the kill, must have been told of their failure.
    for (const QString &callId : callIds)
        EXPECT_FALSE(asker.answers.value(callId, {true, {}}).ok) << qPrintable(callId);
    EXPECT_EQ(lost.size(), 1);
    // The login ends without its signal: isLoggedIn() turns false below while this count stays at
    // 0.
    EXPECT_EQ(login.size(), 0);
    EXPECT_FALSE(proxy.checkNuboRunning());
    EXPECT_FALSE(proxy.isLoggedIn());
    EXPECT_FALSE(os::NamedMutex::exists(test::kSyncRunningMark));

    // This call is made while the new process is still starting.
    desktop.cloud().description().setValue("delays", QJsonValue::Null);
    // The delays are lifted before the start, or the call below would be held back for an hour
    // too.
    proxy.startNuboProcess();
    const QString callId = asker.ask(proxy, file.id);
    ASSERT_TRUE(test::waitUntil([&] { return asker.answers.contains(callId); }));
    EXPECT_TRUE(asker.answers[callId].succeeded());
    EXPECT_TRUE(proxy.isLoggedIn());
    // Counted since before the kill: one signal with true, then one with false.
    ASSERT_EQ(repair.size(), 2);
    EXPECT_TRUE(repair[0][0].toBool());
    EXPECT_FALSE(repair[1][0].toBool());
}

TEST(SyncProcess, TheAddInAsksARestartedProcessForItsFeatures)
{
    Desktop desktop;
    QObject *addin = desktop.proxy().nuboDlgObj();
    ASSERT_TRUE(addin);
    // The spy is made after the first start, so the one signal counted below belongs to the
    // restart.
    QSignalSpy features(addin, SIGNAL(featureSupportDataReached()));

    desktop.killSyncProcess();
    desktop.startSyncProcess();
    EXPECT_EQ(features.size(), 1);
}

#include "syncprocess_test.moc"
