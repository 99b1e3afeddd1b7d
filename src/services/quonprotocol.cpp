#include "services/quonprotocol.h"

#include "core/sacooperation.h"
#include "messages/quonapi.h"

namespace quon {

bool encodeProtocol(const messages::Message &arg, QByteArray &out)
{
    const std::string bytes = messages::encode(arg, messages::Protocol::Compact);
    if (bytes.empty())
        return false;
    out = QByteArray::fromStdString(bytes);
    return true;
}

bool decodeProtocol(const QByteArray &data, messages::Message &out)
{
    return messages::decode(std::string_view(data.constData(), data.size()), out, messages::Protocol::Compact);
}

bool decodeProtocol(const std::string &data, messages::Message &out)
{
    return messages::decode(data, out, messages::Protocol::Compact);
}

void addUserId(quonapi::RequestBaseInfo &baseInfo)
{
    baseInfo.extraParam["userId"] = SACooperation::getCurrentUserId().toStdString();
}

} // namespace quon
