// The way into the suite's assistant.

#include "shell/application.h"
#include "shell/cloudsvrproxy.h"

#include <QPointer>
#include <QTimer>

/// Decides whether the user may use the assistant: anybody who is signed in, unless the account's administrator
/// keeps documents out of the cloud. Somebody who is not signed in is asked to.
class AssistantEntry : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Answers later in the receiver's slot of that bare name: (bool proceed, QVariantMap answer).
    Q_INVOKABLE bool checkAIAccess(const QVariantMap &parameters, QObject *receiver, const QString &slotName)
    {
        if (!receiver)
            return false;
        KCloudSvrProxy *proxy = KZephApplication::instance() ? KZephApplication::instance()->cloudSvrProxy() : nullptr;
        const bool signedIn = proxy && proxy->isLoggedIn();
        if (proxy && !signedIn)
            proxy->requestLogin(0, parameters["open_position"].toString());

        const QVariantMap answer{{"ai_available", signedIn && !proxy->isCloudRestricted()}, {"can_continue", signedIn}};
        QTimer::singleShot(0, receiver, [receiver, slot = slotName.toLatin1(), signedIn, answer] {
            QMetaObject::invokeMethod(receiver, slot, Q_ARG(bool, signedIn), Q_ARG(QVariantMap, answer));
        });
        return true;
    }
};

extern "C" Q_DECL_EXPORT QObject *GetPluginInstance()
{
    static QPointer<AssistantEntry> entry;
    if (!entry)
        entry = new AssistantEntry(QCoreApplication::instance());
    return entry;
}

#include "assistantentry.moc"
