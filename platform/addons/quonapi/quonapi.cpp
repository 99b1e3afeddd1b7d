// The entry points of the web-API kit. They are called on the user-interface thread.

#include "addons/quonapi/webservice.h"
#include "messages/quonapicallback.h"

#include <QThread>
#include <QTimer>

#include <memory>

namespace {

using Callback = std::weak_ptr<IQuonApiCallback<QByteArray>>;

/// The thread that serves the calls and answers them. Calls that are open when it goes are never answered.
class Kit
{
public:
    Kit()
    {
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.setObjectName("quonapi");
        m_thread.start();
    }

    ~Kit()
    {
        m_thread.quit();
        m_thread.wait();
    }

    void call(const QString &apiName, const QByteArray &encodedArg, const Callback &callback)
    {
        QMetaObject::invokeMethod(m_worker, [worker = m_worker, apiName, encodedArg, callback] {
            const webapi::Answer answer = webapi::serve(apiName, encodedArg);
            QTimer::singleShot(answer.delay, worker, [answer, callback] {
                if (const auto receiver = callback.lock())
                    receiver->onCompleted(answer.result);
            });
        });
    }

private:
    QThread m_thread;
    QObject *const m_worker = new QObject;
};

std::unique_ptr<Kit> runningKit;

} // namespace

extern "C" {

Q_DECL_EXPORT void QuonApiInit()
{
    if (!runningKit)
        runningKit = std::make_unique<Kit>();
}

Q_DECL_EXPORT void QuonApiFree()
{
    runningKit.reset();
}

Q_DECL_EXPORT void QuonApiCall(const QString &apiName, const QByteArray &encodedArg, Callback callback)
{
    if (runningKit)
        runningKit->call(apiName, encodedArg, callback);
}
}
