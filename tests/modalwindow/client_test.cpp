/*
 * Runs the dialog's side of the modal connection against a plain local server in the same process.
 * The fixture shows a dialog and starts its client while nobody listens; a test may then let time
 * pass, answer the dialog or call listen(), and reads with heard() what the client said before it
 * hung up. Several tests also check that losing the connection leaves the dialog open.
 */
#include "support/testing.h"

#include "messages/modalprotocol.h"
#include "syncprocess/communicatorclient.h"

#include <QDialog>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

/// A dialog whose client starts before anybody listens.
class ModalClient : public testing::Test
{
protected:
    ModalClient()
    {
        dialog->show();
        client = new KWindowCommunicatorClient(dialog.get(), name, [] { return "answer"; });
    }

    ~ModalClient() override
    {
        // The dialog goes first, then time moves on so that the client can finish before the
        // server and the name are destroyed.
        dialog.reset();
        test::advance(4s);
    }

    void listen()
    {
        ASSERT_TRUE(server.listen(name));
        ASSERT_TRUE(test::waitUntil([&] { return server.hasPendingConnections(); }));
        peer = server.nextPendingConnection();
    }

    /// All that the client says until it hangs up.
    QString heard()
    {
        // Waits for the hang-up first, so the lines read are complete; a client that stays
        // connected fails the test here.
        EXPECT_TRUE(test::waitUntil([&] { return peer->state() == QLocalSocket::UnconnectedState; }));
        return modal::readLines(*peer).texts.join(' ');
    }

    const QString name = test::homePath("server");
    std::unique_ptr<QDialog> dialog = std::make_unique<QDialog>();
    // Becomes null when the client is deleted, which is how the tests see that it has ended.
    QPointer<KWindowCommunicatorClient> client;
    QLocalServer server;
    QLocalSocket *peer = nullptr;
};

} // namespace

TEST_F(ModalClient, GivesUpAfterSevenAttemptsAndLeavesTheDialog)
{
    test::advance(10s);
    EXPECT_EQ(test::logged("MsgHandlerClient::start error"), 7);
    EXPECT_FALSE(client);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ModalClient, AnAnswerGivenBeforeTheConnectionIsSentAlone)
{
    dialog->accept();
    listen();
    // The expression must match the whole text, so an announcement before the answer would fail
    // it.
    EXPECT_THAT(heard().toStdString(), testing::MatchesRegex("msgType=19&result=answer&wid=[0-9]+&msgId=[0-9]+"));
}

TEST_F(ModalClient, HangsUpOnAServerThatDoesNotAnswerItsHeartbeat)
{
    listen();
    test::advance(4s);
    EXPECT_THAT(heard().toStdString(),
                testing::AllOf(testing::StartsWith("msgType=1000&wid="), testing::HasSubstr("heartBeatMsg=0\n")));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ModalClient, AnActivatedHostWindowLeavesTheDialogOpen)
{
    listen();
    modal::writeLine(*peer, "msgType=24&wid=5");
    test::settle();
    EXPECT_FALSE(heard().contains("msgType=19"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ModalClient, HangsUpAtOnceOnAServerWhoseLineIsTooLongAndLeavesTheDialog)
{
    listen();
    peer->write(QByteArray(modal::kMostLineBytes + 1, 'A'));
    EXPECT_THAT(heard().toStdString(), testing::StartsWith("msgType=1000&wid="));
    test::settle();
    EXPECT_FALSE(client);
    EXPECT_TRUE(dialog->isVisible());
}
