#include "addons/quonapi/webservice.h"

#include "addons/quonapi/companies.h"
#include "messages/codec.h"
#include "messages/ipc.h"
#include "messages/quonapi.h"
#include "syncprocess/cloud/filedetails.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkReply>

#include <algorithm>

namespace webapi {
namespace {

using messages::Protocol;
using namespace quonapi::others;

/// What the service made of a request.
struct Response
{
    QJsonObject body;
    int error = QNetworkReply::NoError;
};

int httpStatusOf(int error)
{
    switch (error) {
    case QNetworkReply::NoError:
        return 200;
    case QNetworkReply::ProtocolInvalidOperationError:
        return 400;
    case QNetworkReply::ContentAccessDenied:
        return 403;
    case QNetworkReply::ContentNotFoundError:
        return 404;
    default:
        return 0; // the server was not reached
    }
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

QString userOf(const quonapi::RequestBaseInfo &header)
{
    return messages::valueOf(header.extraParam, "userId");
}

Response getFileInfo(const cloud::Folder &cloud, const quonapi::clouddoc::GetFileInfoV5Arg &arg)
{
    const std::optional<cloud::File> file = cloud.file(text(arg.fileId));
    if (!file)
        return {{{"result", "fileNotExists"}}, QNetworkReply::ContentNotFoundError};

    const cloud::DetailParts parts{.group = messages::valueOf(arg.extraParam, "include").contains("group"),
                                   .link = messages::valueOf(arg.extraParam, "withLink") == "true"};
    const QJsonObject details = cloud::fileDetails(cloud, *file, userOf(arg.baseInfo), parts);
    if (details["user_acl"]["read"].toInt() == 0)
        return {{{"result", "permissionDenied"}}, QNetworkReply::ContentAccessDenied};
    return {details};
}

Response getServiceSpace(const cloud::Folder &cloud, const GetCompanyServiceSpaceArg &arg)
{
    QStringList ids;
    std::ranges::transform(arg.companyIds, std::back_inserter(ids), text);
    return {serviceSpace(cloud, ids)};
}

Response getUpgrades(const cloud::Folder &cloud, const GetCompanyPackageUpgradableArg &arg)
{
    return {upgrades(cloud, text(arg.spkgName), text(arg.privName))};
}

Response getPackagePrivileges(const cloud::Folder &cloud, const GetCompanyPackageUpgradableArg &arg)
{
    return {packagePrivileges(cloud, text(arg.spkgName))};
}

Response getPromotion(const cloud::Folder &cloud, const GetPromoPolicyArg &arg)
{
    return {promotion(cloud, text(arg.windowKey))};
}

Answer answerWith(const QString &apiName, const Response &response, const QString &userId = {}, int delayMs = 0)
{
    quonapi::DirectJsonResult body;
    if (!response.body.isEmpty())
        body.jsonValue = QJsonDocument(response.body).toJson(QJsonDocument::Compact).toStdString();

    quonapi::QuonApiResult result;
    result.resultState = response.error == QNetworkReply::NoError ? messages::kStateOk : messages::kStateFailed;
    result.qNetworkError = response.error;
    result.httpStatusCode = httpStatusOf(response.error);
    result.resultData = messages::encode(body, Protocol::Compact);
    result.replyTimestamp = QDateTime::currentMSecsSinceEpoch() + delayMs;
    result.duration = delayMs;
    result.api = apiName.toStdString();
    result.userId = userId.toStdString();
    return {QByteArray::fromStdString(messages::encode(result, Protocol::Compact)), std::chrono::milliseconds(delayMs)};
}

template <typename Arg>
Answer run(const QString &apiName, const QByteArray &encodedArg, Response (*api)(const cloud::Folder &, const Arg &))
{
    const std::optional<Arg> arg = messages::decodeAs<Arg>(encodedArg.toStdString(), Protocol::Compact);
    if (!arg)
        return answerWith(apiName, {{}, QNetworkReply::ProtocolInvalidOperationError});

    const cloud::Folder cloud;
    const QString userId = userOf(arg->baseInfo);
    if (cloud.isOffline())
        return answerWith(apiName, {{}, QNetworkReply::HostNotFoundError}, userId);

    QString fileId;
    if constexpr (requires { arg->fileId; })
        fileId = text(arg->fileId);
    const int timeoutMs = std::max(arg->baseInfo.timeout, 0);
    const int delayMs = std::max(cloud.described("delays", apiName, fileId).toInt(), 0);
    if (delayMs > timeoutMs)
        return answerWith(apiName, {{}, QNetworkReply::TimeoutError}, userId, timeoutMs);

    const int failure = cloud.described("failures", apiName, fileId).toInt();
    return answerWith(apiName, failure != 0 ? Response{{}, failure} : api(cloud, *arg), userId, delayMs);
}

} // namespace

Answer serve(const QString &apiName, const QByteArray &encodedArg)
{
    if (apiName == "clouddocfile.getFileInfoV5")
        return run(apiName, encodedArg, getFileInfo);
    if (apiName == "others.getCompanyServiceSpaceArg")
        return run(apiName, encodedArg, getServiceSpace);
    if (apiName == "others.getCompanyPackageUpgradable")
        return run(apiName, encodedArg, getUpgrades);
    if (apiName == "others.getCompanySpackagesPrivilege")
        return run(apiName, encodedArg, getPackagePrivileges);
    if (apiName == "others.getPromoPolicy")
        return run(apiName, encodedArg, getPromotion);
    return answerWith(apiName, {{}, QNetworkReply::ContentNotFoundError});
}

} // namespace webapi
