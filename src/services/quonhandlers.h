#pragma once

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <string>

namespace quonapi {
class QuonApiResult;
}

namespace KNuboDlgQuon {

class KNubodlgQuonCallbackWrapper;

/// Sends one kind of call to the web-API kit and hands on the JSON text of the answer.
///
/// Each `request` answers false when there is no kit client or a required argument is empty. True promises no
/// answer: none comes when the kit is missing or silent, or when the account has changed meanwhile, so callers keep
/// their own timer. Only a handler's latest request is answered. A time-out of 0 or less keeps the kit's default.
class KQuonRequestHandler : public QObject
{
    Q_OBJECT

public:
    ~KQuonRequestHandler() override;

signals:
    /// `errorCode` is a QNetworkReply::NetworkError; `json` is empty when the answer could not be read.
    void sig_finished(int errorCode, std::string json, int requestTime);

protected:
    KQuonRequestHandler() = default;

    void send(const QString &apiName, const QByteArray &encodedArg);

    /// Emits sig_finished() and deletes the handler.
    virtual void finish(const quonapi::QuonApiResult &result, const std::string &json);

private slots:
    void onCallbackResult(const quonapi::QuonApiResult &result);

private:
    void forgetPendingCall();

    std::shared_ptr<KNubodlgQuonCallbackWrapper> m_callback;
};

/// Asks for the packages above `spkgName` that give more of the privilege `privName`.
class KQuonCompanyPackageUpgradableHandler : public KQuonRequestHandler
{
    Q_OBJECT

public:
    bool request(const QString &spkgName, const QString &privName, int timeout);
};

/// Asks what the promotion service wants shown in the window `windowKey`.
class KQuonCompanyPromoPolicyHandler : public KQuonRequestHandler
{
    Q_OBJECT

public:
    bool request(const QString &windowKey, const QString &companyId, const QString &utmSource, int timeout);
};

/// Asks for the package and the cloud space of companies.
class KQuonCompanyServiceSpaceHandler : public KQuonRequestHandler
{
    Q_OBJECT

public:
    /// This query always has the kit's default time-out, and names no user.
    bool request(const QStringList &companyIds, int timeout);
};

/// Asks for the privileges of the package `spkgName`.
class KQuonCompanySpackagePrivilegeHandler : public KQuonRequestHandler
{
    Q_OBJECT

public:
    bool request(const QString &spkgName, int timeout);
};

/// Asks for a cloud file's information with its link and co-editing data, and remembers the file's co-editing switch
/// in the cloud configuration store. Unlike the other handlers it stays until its creator deletes it.
///
/// Dynamic properties shape the request: "include" and "from" (texts), "review", "withLink" and
/// "bGetCooperationFlag" (booleans).
class KQuonGetFileInfoV5Handler : public KQuonRequestHandler
{
    Q_OBJECT

public:
    /// `source` names the caller in the request key; `timeout` comes back as the signal's `requestTime`.
    bool request(const QString &fileId, const QString &source, int timeout);

    /// Records in the store whether the file that `json` describes is open for co-editing.
    static void parseCollaborationSwitch(const QByteArray &json);

protected:
    void finish(const quonapi::QuonApiResult &result, const std::string &json) override;

private:
    int m_requestTime = 0;
    std::chrono::steady_clock::time_point m_startOpenTime;
};

} // namespace KNuboDlgQuon
