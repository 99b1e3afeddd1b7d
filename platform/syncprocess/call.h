#pragma once

#include "messages/codec.h"
#include "messages/ipc.h"

#include <QRect>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

#include <memory>

namespace synclink {
class Frame;
}

namespace syncprocess {

using Values = QMap<QString, QString>;

/// One request of the host, and the way to answer it. Keep a copy to answer later: only the first answer counts,
/// and the call fails when its last copy goes without one.
class Call
{
public:
    explicit Call(const synclink::Frame &request);

    /// Of a generic request, the inner method.
    QString method() const;
    /// The named arguments of a generic request.
    Values arguments() const;
    QString argument(const QString &name) const { return arguments().value(name); }
    /// The arguments of a string-list call.
    QStringList list() const;
    /// Where the host's window that asked is now; empty when the host did not say.
    QRect hostWindow() const;
    /// The native id of that window; 0 when the request does not tell.
    WId hostWindowId() const;
    /// The encoded structure of a typed request.
    const std::string &body() const;

    /// Success, with these values in the result map of a NuboIpcResult or KRpcResponse.
    void reply(const Values &values = {}) const;
    void reply(const messages::Message &result) const;
    void replyText(const QString &resultString) const;
    void replyList(const QStringList &resultList) const;
    /// Fits every result type. The receivers of a string-list call heed only the ok flag, so there it is false too.
    void fail(int state = messages::kStateFailed) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace syncprocess
