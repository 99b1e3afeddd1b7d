#include "syncprocess/call.h"

#include "messages/synclink.h"
#include "syncprocess/service.h"
#include "widgets/placement.h"

#include <utility>

namespace syncprocess {

struct Call::State
{
    ~State() { fail(messages::kStateFailed); }

    bool isListCall() const { return request.bodyType == synclink::kStringListType; }
    void fail(int state) { answer(synclink::makeBareReply(request.callId, !isListCall(), state)); }

    void answer(const synclink::Frame &reply)
    {
        if (std::exchange(answered, true) || !Service::instance())
            return;
        // What the request changed reaches the host before the answer does.
        service().publish();
        service().send(reply);
    }

    synclink::Frame request;
    QString method;
    Values arguments;
    QStringList list;
    bool answered = false;
};

Call::Call(const synclink::Frame &request)
    : m_state(std::make_shared<State>())
{
    m_state->request = request;
    m_state->method = QString::fromStdString(request.name);
    if (request.name == messages::kGenericMethod) {
        if (const auto generic = messages::decodeAs<tyx::nubo::NuboIpcArg>(request.body)) {
            m_state->method = QString::fromStdString(generic->method);
            m_state->arguments = messages::toQtMap(generic->argMap);
        }
    } else if (m_state->isListCall()) {
        if (const auto list = messages::decodeAs<tyx::nubo::StringListArg>(request.body))
            m_state->list = messages::toQtList(list->arguments);
    }
}

QString Call::method() const
{
    return m_state->method;
}

Values Call::arguments() const
{
    return m_state->arguments;
}

QStringList Call::list() const
{
    return m_state->list;
}

QRect Call::hostWindow() const
{
    const auto window = m_state->request.values.find(synclink::kHostWindowValue);
    return window == m_state->request.values.end() ? QRect()
                                                   : placement::rectOf(QString::fromStdString(window->second));
}

WId Call::hostWindowId() const
{
    const auto window = m_state->request.values.find(synclink::kHostWindowIdValue);
    return window == m_state->request.values.end() ? 0 : QString::fromStdString(window->second).toULongLong();
}

const std::string &Call::body() const
{
    return m_state->request.body;
}

void Call::reply(const Values &values) const
{
    // A KRpcResponse reads the same bytes.
    NuboIpcResult result;
    result.resultMap = messages::toStdMap(values);
    reply(result);
}

void Call::reply(const messages::Message &result) const
{
    m_state->answer(synclink::makeReply(m_state->request.callId, result));
}

void Call::replyText(const QString &resultString) const
{
    NuboIpcResult result;
    result.resultString = resultString.toStdString();
    reply(result);
}

void Call::replyList(const QStringList &resultList) const
{
    NuboIpcResult result;
    result.resultList = messages::toStdList(resultList);
    reply(result);
}

void Call::fail(int state) const
{
    m_state->fail(state);
}

} // namespace syncprocess
