#include "services/quonhandlers.h"

#include "services/quonapiproxy.h"
#include "services/quoncallbackwrapper.h"
#include "services/quonprotocol.h"

#include "config/log.h"
#include "core/sacooperation.h"
#include "messages/ipc.h"
#include "messages/quonapi.h"
#include "runtime/kcc.h"
#include "shell/application.h"
#include "shell/cloudcollectinfomgr.h"
#include "widgets/jsonhelper.h"

#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>

namespace KNuboDlgQuon {

namespace {

constexpr char kResultSlot[] = "onCallbackResult";
constexpr int kResultStateOk = 0;
constexpr int kMaxRememberedSwitches = 100;

bool hasProxy()
{
    return SACooperation::getQuonApiProxy() != nullptr;
}

/// The bytes of a request that is made for the current user.
template <typename Arg>
QByteArray encodeForUser(Arg &arg, int timeout)
{
    if (timeout > 0)
        arg.baseInfo.timeout = timeout;
    QByteArray bytes;
    quon::encodeProtocolWithUserId(arg, bytes);
    return bytes;
}

QByteArray encodePackageQuery(const QString &spkgName, const QString &privName, int timeout)
{
    quonapi::others::GetCompanyPackageUpgradableArg arg;
    arg.spkgName = spkgName.toStdString();
    arg.privName = privName.toStdString();
    return encodeForUser(arg, timeout);
}

KZephCloudCollectInfoMgr *collectInfoMgr()
{
    const KZephApplication *application = KZephApplication::instance();
    return application ? application->getCloudCollectInfoMgr() : nullptr;
}

} // namespace

KQuonRequestHandler::~KQuonRequestHandler()
{
    forgetPendingCall();
}

void KQuonRequestHandler::send(const QString &apiName, const QByteArray &encodedArg)
{
    forgetPendingCall();
    m_callback = std::make_shared<KNubodlgQuonCallbackWrapper>(this, kResultSlot);
    if (KNubodlgQuonApiProxy *proxy = SACooperation::getQuonApiProxy())
        proxy->call(apiName, encodedArg, m_callback);
}

void KQuonRequestHandler::forgetPendingCall()
{
    if (!m_callback)
        return;
    m_callback->detach();
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall); // its answer may already be in the queue
}

void KQuonRequestHandler::onCallbackResult(const quonapi::QuonApiResult &result)
{
    // The account can also change while the answer waits in the queue.
    if (m_callback && m_callback->isForAnotherAccount(result))
        return;

    const QString method = QString(metaObject()->className()) + "::" + kResultSlot;
    const auto log = [&method](const QString &message, std::source_location where = std::source_location::current()) {
        writeShareLine(LogLevel::Info, method, where.line(), message);
    };

    log(formatText("resultState:%1,kNetworkError:%2,qNetworkError:%3,httpStatusCode:%4", result.resultState,
                   result.kNetworkError, result.qNetworkError, result.httpStatusCode));
    if (result.qNetworkError == QNetworkReply::TimeoutError)
        log("TimeoutError");

    quonapi::DirectJsonResult body;
    if (!quon::decodeProtocol(result.resultData, body))
        log("quon::decodeProtocol error");
    finish(result, body.jsonValue);
}

void KQuonRequestHandler::finish(const quonapi::QuonApiResult &result, const std::string &json)
{
    const QPointer<QObject> self(this);
    emit sig_finished(result.qNetworkError, json, 0);
    if (self)
        deleteLater();
}

bool KQuonCompanyPackageUpgradableHandler::request(const QString &spkgName, const QString &privName, int timeout)
{
    if (!hasProxy() || spkgName.isEmpty() || privName.isEmpty())
        return false;
    send("others.getCompanyPackageUpgradable", encodePackageQuery(spkgName, privName, timeout));
    return true;
}

bool KQuonCompanyPromoPolicyHandler::request(const QString &windowKey, const QString &companyId,
                                             const QString &utmSource, int timeout)
{
    if (!hasProxy() || windowKey.isEmpty())
        return false;
    quonapi::others::GetPromoPolicyArg arg;
    arg.windowKey = windowKey.toStdString();
    arg.companyId = companyId.toStdString();
    arg.utmSoucre = utmSource.toStdString();
    send("others.getPromoPolicy", encodeForUser(arg, timeout));
    return true;
}

bool KQuonCompanyServiceSpaceHandler::request(const QStringList &companyIds, int /*timeout*/)
{
    if (!hasProxy() || companyIds.isEmpty())
        return false;
    quonapi::others::GetCompanyServiceSpaceArg arg;
    arg.companyIds = messages::toStdList(companyIds);
    QByteArray bytes;
    quon::encodeProtocol(arg, bytes);
    send("others.getCompanyServiceSpaceArg", bytes);
    return true;
}

bool KQuonCompanySpackagePrivilegeHandler::request(const QString &spkgName, int timeout)
{
    if (!hasProxy() || spkgName.isEmpty())
        return false;
    send("others.getCompanySpackagesPrivilege", encodePackageQuery(spkgName, {}, timeout));
    return true;
}

bool KQuonGetFileInfoV5Handler::request(const QString &fileId, const QString &source, int timeout)
{
    if (!hasProxy())
        return false;
    m_requestTime = timeout;

    quonapi::clouddoc::GetFileInfoV5Arg arg;
    arg.baseInfo.requestKey = "metaDataV5";
    if (!source.isEmpty())
        arg.baseInfo.requestKey += '-' + source.toStdString();
    arg.fileId = fileId.toStdString();
    arg.bReview = property("review").toBool();
    for (const char *name : {"from", "include"}) {
        if (const QString text = property(name).toString(); !text.isEmpty())
            arg.extraParam[name] = text.toStdString();
    }
    for (const char *name : {"withLink", "bGetCooperationFlag"}) {
        if (property(name).toBool())
            arg.extraParam[name] = "true";
    }

    if (const KZephCloudCollectInfoMgr *collector = collectInfoMgr())
        m_startOpenTime = collector->getStartOpenTime();
    send("clouddocfile.getFileInfoV5", encodeForUser(arg, timeout));
    return true;
}

void KQuonGetFileInfoV5Handler::finish(const quonapi::QuonApiResult &result, const std::string &json)
{
    // While the receivers run, the host's telemetry times the opening that this request belongs to.
    const QPointer<KZephCloudCollectInfoMgr> collector = collectInfoMgr();
    if (collector)
        collector->setStartOpenTime(m_startOpenTime);
    m_startOpenTime = {};
    const auto clearStartOpenTime = qScopeGuard([collector] {
        if (collector)
            collector->setStartOpenTime({});
    });

    emit sig_finished(result.qNetworkError, json, m_requestTime); // may delete this handler
    if (result.resultState == kResultStateOk)
        parseCollaborationSwitch(QByteArray::fromStdString(json));
}

void KQuonGetFileInfoV5Handler::parseCollaborationSwitch(const QByteArray &json)
{
    const QJsonObject answer = JsonHelper::convertByteArrayToQJson(json);
    const QString fileId = answer["fileinfo"]["fileid"].toVariant().toString();
    if (fileId.isEmpty())
        return;

    const QString key = nxl::kcc::pluginPerfix() + "kclouddocs/file_collaration_state";
    const QJsonObject stored = JsonHelper::convertStringToQJson(nxl::kcc::value(key).toString());
    QJsonObject openFiles = stored.size() > kMaxRememberedSwitches ? QJsonObject() : stored;
    if (answer["linkinfo"]["collaboration_switch"].toString() == "open")
        openFiles.insert(fileId, true);
    else
        openFiles.remove(fileId);
    // Writing the configuration costs the host a file; most answers leave it as it was.
    if (openFiles != stored)
        nxl::kcc::setValue(key, JsonHelper::convertQJsonToString(openFiles));
}

} // namespace KNuboDlgQuon
