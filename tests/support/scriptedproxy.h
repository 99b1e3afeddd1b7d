#pragma once

#include "messages/codec.h"
#include "messages/ipc.h"
#include "shell/cloudsvrproxy.h"

#include <QHash>
#include <QList>

#include <functional>

namespace test {

using Values = QMap<QString, QString>;

/// A request as the sync process would have got it.
struct Request
{
    QString callId;
    QString method;   ///< of a generic request, the inner method
    Values arguments; ///< of a generic request
    QStringList list; ///< of a string-list call
    std::string body;

    /// The structure of a typed request.
    template <typename Message>
    Message as() const
    {
        return messages::decodeAs<Message>(body).value();
    }
};

/// One call of `openVirtualCloudDisk`, whole.
struct CloudDiskOpening
{
    QString userId;
    QString fileId;
    QString path;
    QString source;
    bool newWindow = false;
};

/// A free personal account, "1001", whose cache folders lie in this test's home.
NuboUserInfo sampleUser();

/// The real proxy with a script in place of the sync process. It starts connected, with nobody signed in.
///
///     proxy.answer("getNuboVersion", {{"nuboVersion", "3.1"}});
///     proxy.fail("rename");
///     ...
///     test::settle();   // replies arrive from the event loop
///     EXPECT_EQ(proxy.last("rename").as<tyx::nubo::RenameArg>().newName, "Plan.docx");
///
/// A method without a script is held: its calls stay open until the test replies to them.
class ScriptedProxy : public KZephCloudSvrProxy
{
public:
    explicit ScriptedProxy(QObject *parent = nullptr);

    // What becomes of the later calls of a method. A new script replaces the old one.

    /// Success, with these values in the result map of a NuboIpcResult or KRpcResponse.
    void answer(const QString &method, const Values &values = {});
    void answer(const QString &method, const messages::Message &result);
    void answerText(const QString &method, const QString &resultString);
    void answerList(const QString &method, const QStringList &resultList);
    /// The call goes through, and its result has this state.
    void fail(const QString &method, int state = messages::kStateFailed);
    /// The call does not go through: ok is false.
    void refuse(const QString &method);
    /// Ok is false, and yet the result holds these values, as some failures of the sync process send them.
    void refuse(const QString &method, const Values &values);
    void refuse(const QString &method, const messages::Message &result);
    void hold(const QString &method);
    /// Never answered, not even by release().
    void drop(const QString &method);
    /// `script` sees each request, and may reply to it.
    void on(const QString &method, std::function<void(const Request &)> script);

    // Replies to one call, in any order.
    void reply(const Request &request, const Values &values = {});
    void reply(const Request &request, const messages::Message &result);
    void replyFailure(const Request &request, int state = messages::kStateFailed);
    void replyRefusal(const Request &request);
    void replyRefusal(const Request &request, const Values &values);
    void replyRefusal(const Request &request, const messages::Message &result);
    /// Reaches the caller's slot even when the call has had its reply, or was failed when the sync process went:
    /// a late or doubled answer.
    void replyAgain(const Request &request, const Values &values = {}, bool ok = true);
    void replyAgain(const Request &request, const messages::Message &result, bool ok = true);
    /// Lets the method's present script see the calls that were held, and delivers its replies.
    void release(const QString &method);

    /// The requests so far, oldest first; of all methods when `method` is empty.
    QList<Request> requests(const QString &method = {}) const;
    int count(const QString &method) const { return requests(method).size(); }
    /// Fails the test when there is none.
    Request last(const QString &method) const;
    void clearRequests() { m_requests.clear(); }

    /// The cloud's folders were asked for, oldest first; the proxy still tells the host.
    void openVirtualCloudDisk(const QString &userId, const QString &fileId, const QString &path, const QString &source,
                              bool newWindow) override;
    const QList<CloudDiskOpening> &cloudDiskOpenings() const { return m_cloudDiskOpenings; }

    // These take effect at once. Signing in again as the same user only changes the record.
    void signIn(const NuboUserInfo &user = sampleUser());
    void signOut();
    void setPrivilege(const QString &name, qint64 bytes);
    void setSuperVipPrivilege(const QString &name, qint64 megabytes);

    /// The sync process dies. After startNuboProcess() it runs again, and connects on finishStart().
    void stopNuboProcess() override;
    void finishStart();
    bool checkNuboRunning() const override { return m_running; }
    int startCount() const { return m_startCount; }

protected:
    void launch() override;
    bool transmit(const synclink::Frame &frame) override;
    void opening(const std::string &callId, const Delivery &delivery) override;

private:
    void run(const Request &request);

    QHash<QString, std::function<void(const Request &)>> m_scripts;
    QList<Request> m_requests;
    QList<Request> m_held;
    QHash<QString, Delivery> m_deliveries;
    QList<CloudDiskOpening> m_cloudDiskOpenings;
    Account m_accountAtStop;
    bool m_running = true;
    int m_startCount = 0;
};

} // namespace test
