// The entry points of the assistant client. They are called on the user-interface thread.

#include "addons/kcopilotclient/aiservice.h"
#include "shell/copilotchannel.h"
#include "widgets/dralvex.h"
#include "widgets/jsonhelper.h"
#include "widgets/logger.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QUuid>

namespace {

constexpr qint64 kAssistantProject = 128;
constexpr qint64 kEntryItem = 70164;

constexpr int kLongestLoggedText = 80;

/// The request for the log, whole but for long texts such as a document's parts, which only give their length.
QString describe(const QVariantMap &params)
{
    QJsonObject data = params.value("data").toJsonObject();
    for (auto value = data.begin(); value != data.end(); ++value) {
        if (value->isString() && value->toString().size() > kLongestLoggedText)
            *value = QString("<%1 characters>").arg(value->toString().size());
    }
    QJsonObject shown = QJsonObject::fromVariantMap(params);
    if (params.contains("data"))
        shown["data"] = data;
    return JsonHelper::convertQJsonToString(shown);
}

/// Calls that are open when it goes are never answered.
class Channel final : public QObject, public ICopilotRequestChannel
{
    Q_OBJECT

public:
    Channel()
    {
        if (KDralvex *centre = KDralvex::getInstance())
            centre->addWatch(kAssistantProject, kEntryItem, this, SLOT(onEntryChanged(qint64, qint64)));
    }

    void asyncCall(QString &requestId, const QString &method, QGenericArgument argument, QObject *receiver,
                   const QString &replySlot) override
    {
        requestId.clear();
        if (method != "copilotIpcCall" || !QByteArray(argument.name()).contains("KCopilotIpcArg")) {
            KxLoggerLite::writeWarning("copilot", QString("refused %1 of type %2").arg(method, argument.name()));
            return;
        }

        const QVariantMap &params = static_cast<const kcopilot::KCopilotIpcArg *>(argument.data())->params;
        KxLoggerLite::writeInfo("copilot", "asked " + describe(params));
        const aiservice::Answer answer =
            aiservice::serve(params["ext"].toJsonObject().value("api_path").toString(), params["data"].toJsonObject());
        const kcopilot::KCopilotIpcResult result{answer.result.contains("error_code") ? 1 : 0, answer.result};

        requestId = QUuid::createUuid().toString(QUuid::Id128);
        QTimer::singleShot(answer.delay, this, [receiver = QPointer(receiver), replySlot, requestId, result] {
            if (receiver) {
                QMetaObject::invokeMethod(receiver, qPrintable(replySlot), Qt::DirectConnection,
                                          Q_ARG(QString, requestId), Q_ARG(kcopilot::KCopilotIpcResult, result));
            }
        });
    }

    void addChangeCallback(QObject *context, ChangeCallback callback) override
    {
        m_callbacks.append({context, callback});
    }

    void removeChangeCallback(QObject *context, ChangeCallback callback) override
    {
        m_callbacks.removeAll({context, callback});
    }

private slots:
    void onEntryChanged(qint64 /*project*/, qint64 /*item*/)
    {
        for (const auto &[context, callback] : QList(m_callbacks)) {
            if (context)
                (context.data()->*callback)();
        }
    }

private:
    QList<std::pair<QPointer<QObject>, ChangeCallback>> m_callbacks;
};

QHash<int, const char *> errorTexts;

} // namespace

extern "C" {

Q_DECL_EXPORT ICopilotRequestChannel *CreateCopilotRequestChannel()
{
    return new Channel;
}

/// This service keeps no conversations, so a session is a channel like any other.
Q_DECL_EXPORT ICopilotRequestChannel *CreateCopilotSessionChannel()
{
    return new Channel;
}

Q_DECL_EXPORT void DestroyCopilotChannel(ICopilotRequestChannel *channel)
{
    delete static_cast<Channel *>(channel);
}

Q_DECL_EXPORT void InitErrorMessageResource()
{
    errorTexts = {
        {aiservice::Offline, QT_TRANSLATE_NOOP("KCopilotError", "No network connection. Check it and try again")},
        {aiservice::UnknownUpload, QT_TRANSLATE_NOOP("KCopilotError", "The assistant no longer has this document")},
        {aiservice::DamagedUpload, QT_TRANSLATE_NOOP("KCopilotError", "The document did not arrive whole. Try again")},
    };
}

/// With `showCode`, the code follows the text.
Q_DECL_EXPORT void GetErrorMessage(const QString &code, QString &message, int showCode)
{
    constexpr const char *kOtherError = QT_TRANSLATE_NOOP("KCopilotError", "The assistant cannot answer right now");
    message = QCoreApplication::translate("KCopilotError", errorTexts.value(code.toInt(), kOtherError));
    if (showCode)
        message += QString(" (%1)").arg(code);
}
}

#include "kcopilotclient.moc"
