#include "shell/messagetypes.h"

#include "messages/nubo.h"

#include <QHash>
#include <QMetaMethod>

using namespace tyx::nubo;

namespace messagetypes {
namespace {

using synclink::Frame;

constexpr int kReplyParameterCount = 3;

template <typename Request>
const messages::Message *asMessage(const void *request)
{
    return static_cast<const Request *>(request);
}

void invoke(QObject &receiver, const QMetaMethod &slot, bool ok, const Frame &reply, const void *result)
{
    slot.invoke(&receiver, Qt::DirectConnection, Q_ARG(bool, ok), Q_ARG(QString, QString::fromStdString(reply.callId)),
                QGenericArgument("result", result));
}

template <typename Result>
void deliver(QObject &receiver, const QMetaMethod &slot, const Frame &reply)
{
    Result result;
    invoke(receiver, slot, readResult(reply, result), reply, &result);
}

void deliverBytes(QObject &receiver, const QMetaMethod &slot, const Frame &reply)
{
    NuboIpcResult bare;
    bare.state = reply.state;
    const std::string bytes = reply.body.empty() ? messages::encode(bare) : reply.body;
    invoke(receiver, slot, reply.ok, reply, &bytes);
}

const QHash<QByteArray, const messages::Message *(*)(const void *)> kRequestTypes = {
    {"BatchQueryUserDataArg", asMessage<BatchQueryUserDataArg>},
    {"CancelStarItemArg", asMessage<CancelStarItemArg>},
    {"CheckCurrentOnSecretFolderArg", asMessage<CheckCurrentOnSecretFolderArg>},
    {"CloudItemsMoveToArg", asMessage<CloudItemsMoveToArg>},
    {"DownloadCloudFilesExArg", asMessage<DownloadCloudFilesExArg>},
    {"EnableQuickAccessArg", asMessage<EnableQuickAccessArg>},
    {"GetCloudFileInfoArg", asMessage<GetCloudFileInfoArg>},
    {"GetCloudItemByPathArg", asMessage<GetCloudItemByPathArg>},
    {"GetFileStatusArg2022", asMessage<GetFileStatusArg2022>},
    {"GetRecentFilesArg", asMessage<GetRecentFilesArg>},
    {"GetUserThumbnailArg", asMessage<GetUserThumbnailArg>},
    {"NotifyShowtTransDeatilArg", asMessage<NotifyShowtTransDeatilArg>},
    {"NuboIpcArg", asMessage<NuboIpcArg>},
    {"QueryQuickAccessStateArg", asMessage<QueryQuickAccessStateArg>},
    {"RenameArg", asMessage<RenameArg>},
    {"SetQuickAccessItemArg", asMessage<SetQuickAccessItemArg>},
    {"SetStarItemArg", asMessage<SetStarItemArg>},
    {"ShowFileShareDlgArg", asMessage<ShowFileShareDlgArg>},
    {"ShowSecretFolderUnlockDlgArg", asMessage<ShowSecretFolderUnlockDlgArg>},
    {"SubscribeDocCollaborativeStatusArg", asMessage<SubscribeDocCollaborativeStatusArg>},
    {"VerifyQuickAccessItemArg", asMessage<VerifyQuickAccessItemArg>},
};

const QHash<QByteArray, void (*)(QObject &, const QMetaMethod &, const Frame &)> kResultTypes = {
    {"BatchQueryUserDataResult", deliver<BatchQueryUserDataResult>},
    {"CancelStarItemResult", deliver<CancelStarItemResult>},
    {"CheckCurrentOnSecretFolderResult", deliver<CheckCurrentOnSecretFolderResult>},
    {"CloudItemsMoveToResult", deliver<CloudItemsMoveToResult>},
    {"EnableQuickAccessResult", deliver<EnableQuickAccessResult>},
    {"GetCloudFileInfoResult", deliver<GetCloudFileInfoResult>},
    {"GetFileStatusResult2022", deliver<GetFileStatusResult2022>},
    {"GetRecentFilesResult", deliver<GetRecentFilesResult>},
    {"GetUserThumbnailResult", deliver<GetUserThumbnailResult>},
    {"KRpcResponse", deliver<KRpcResponse>},
    {"NuboIpcResult", deliver<NuboIpcResult>},
    {"QueryQuickAccessStateResult", deliver<QueryQuickAccessStateResult>},
    {"RenameResult", deliver<RenameResult>},
    {"SetQuickAccessItemResult", deliver<SetQuickAccessItemResult>},
    {"SetStarItemResult", deliver<SetStarItemResult>},
    {"SubscribeDocCollaborativeStatusResult", deliver<SubscribeDocCollaborativeStatusResult>},
    {"VerifyQuickAccessItemResult", deliver<VerifyQuickAccessItemResult>},
    {"string", deliverBytes},
};

bool isReplySlot(const QMetaMethod &method)
{
    return method.parameterCount() == kReplyParameterCount && method.parameterType(0) == QMetaType::Bool
           && method.parameterType(1) == QMetaType::QString;
}

} // namespace

QByteArray bareName(const char *typeName)
{
    const QByteArray name = QMetaObject::normalizedType(typeName);
    return name.mid(name.lastIndexOf(':') + 1);
}

const messages::Message *messageIn(QGenericArgument argument)
{
    const auto convert = kRequestTypes.value(bareName(argument.name()));
    return convert ? convert(argument.data()) : nullptr;
}

void invokeReplySlot(QObject &receiver, const QString &slotName, const Frame &reply)
{
    const QByteArray name = slotName.toLatin1();
    const QMetaObject *type = receiver.metaObject();
    for (int index = type->methodCount() - 1; index >= 0; --index) {
        const QMetaMethod slot = type->method(index);
        if (slot.name() != name)
            continue;
        const auto delivery = isReplySlot(slot) ? kResultTypes.value(bareName(slot.parameterTypes().last())) : nullptr;
        if (delivery)
            return delivery(receiver, slot, reply);
        qWarning("Incompatible sender/receiver arguments: %s is not a reply slot", slot.methodSignature().constData());
    }
}

} // namespace messagetypes
