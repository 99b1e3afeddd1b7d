#include "core/requests.h"

#include "shell/application.h"
#include "shell/cloudsvrproxy.h"

#include <QLocale>
#include <QVariant>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

KZephCloudSvrProxy *cloudProxy()
{
    const KZephApplication *app = KZephApplication::instance();
    return app ? app->cloudSvrProxy() : nullptr;
}

QString invokeCloudSvrMethod(const void *arg, const char *argTypeName, QObject *receiver, const QString &replySlot,
                             const QString &method)
{
    KZephCloudSvrProxy *proxy = cloudProxy();
    return proxy ? proxy->asyncCall(method, QGenericArgument(argTypeName, arg), receiver, replySlot) : QString();
}

namespace request {

QByteArray bareTypeName(const std::type_info &type)
{
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const QByteArray name(demangled.get());
    return name.mid(name.lastIndexOf(':') + 1);
}

QString call(const QString &method, const Arguments &arguments, QObject *receiver, const QString &replySlot)
{
    return send(messages::kGenericMethod, messages::makeIpcArg(method, arguments), receiver, replySlot);
}

QString callWithList(const QString &method, const QStringList &arguments, QObject *receiver, const QString &replySlot)
{
    KZephCloudSvrProxy *proxy = cloudProxy();
    return proxy ? proxy->asyncCall(method, arguments, receiver, replySlot) : QString();
}

} // namespace request

QString reply::toText(const QJsonValue &value)
{
    const QVariant variant = value.toVariant();
    if (variant.type() == QVariant::Double)
        return QString::number(variant.toDouble(), 'f', QLocale::FloatingPointShortest);
    return variant.toString();
}

QStringList reply::toList(const std::vector<std::string> &list)
{
    return messages::toQtList(list);
}
