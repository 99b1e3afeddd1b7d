#include "services/quoncallbackwrapper.h"

#include "services/quonprotocol.h"

#include "config/log.h"
#include "core/sacooperation.h"
#include "messages/quonapi.h"

namespace KNuboDlgQuon {

KNubodlgQuonCallbackWrapper::KNubodlgQuonCallbackWrapper(QObject *receiver, const char *method)
    : m_receiver(receiver)
    , m_method(method)
{
}

bool KNubodlgQuonCallbackWrapper::queryFlag()
{
    return false;
}

void KNubodlgQuonCallbackWrapper::onCompleted(const QByteArray &data)
{
    // What does not decode is still delivered: the receiver finds no answer inside, and need not wait any longer.
    quonapi::QuonApiResult result;
    quon::decodeProtocol(data, result);

    const QMutexLocker locker(&m_receiverLock);
    if (m_receiver && !isForAnotherAccount(result))
        QMetaObject::invokeMethod(m_receiver, m_method, Qt::QueuedConnection, Q_ARG(quonapi::QuonApiResult, result));
}

bool KNubodlgQuonCallbackWrapper::isForAnotherAccount(const quonapi::QuonApiResult &result) const
{
    const QString userId = QString::fromStdString(result.userId);
    const QString loginUserId = SACooperation::getUserId();
    if (userId.isEmpty() || userId.compare(loginUserId, Qt::CaseInsensitive) == 0)
        return false;
    logShareInfo("account has changed, method:%1, loginUserId:%2, userId:%3", m_method, loginUserId, userId);
    return true;
}

void KNubodlgQuonCallbackWrapper::detach()
{
    const QMutexLocker locker(&m_receiverLock);
    m_receiver.clear();
}

} // namespace KNuboDlgQuon
