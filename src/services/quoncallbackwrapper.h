#pragma once

#include "messages/quonapicallback.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QPointer>

namespace quonapi {
class QuonApiResult;
}

namespace KNuboDlgQuon {

/// The callback that goes to the web-API kit with each call. It decodes the answer on the kit's thread and posts it
/// to a method of the receiver, unless the answer belongs to an account that is no longer the user's.
class KNubodlgQuonCallbackWrapper : public QObject, public IQuonApiCallback<QByteArray>
{
    Q_OBJECT

public:
    /// `method` is the bare name of a slot that takes a quonapi::QuonApiResult.
    KNubodlgQuonCallbackWrapper(QObject *receiver, const char *method);

    bool queryFlag() override;
    void onCompleted(const QByteArray &data) override;

    /// True, with a log line, for an answer that names another user than the present (or else the last) one.
    bool isForAnotherAccount(const quonapi::QuonApiResult &result) const;

    /// Nothing is posted once this has returned. The kit may be inside onCompleted() at any time, so a receiver calls
    /// this before it goes: the guarded pointer alone is not safe across threads.
    void detach();

private:
    QMutex m_receiverLock;
    QPointer<QObject> m_receiver;
    const QByteArray m_method;
};

} // namespace KNuboDlgQuon
