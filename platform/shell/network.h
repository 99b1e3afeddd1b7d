#pragma once

// The interface of the add-on "knetwork", which downloads web addresses into files. It lives on the user-interface
// thread, and calls back from the event loop, never from inside a call.

#include <QVariantMap>

#include <functional>
#include <memory>

struct NetworkError
{
    enum Code { None = 0, Transfer = 1, TimedOut = 2, Cancelled = 3, File = 4 };

    int code = None;
    int subCode = 0; ///< The HTTP status, or else Qt's number for the error.
};

struct NetworkSettings
{
    int timeoutMs = 0; ///< The longest silence of the server; 0 for no limit.
};

class INetworkDownloadRequest
{
public:
    virtual ~INetworkDownloadRequest() = default;

    /// Whatever the caller wants to find again in the reply.
    virtual void setProperties(const QVariantMap &properties) = 0;
    virtual QVariantMap properties() const = 0;
    virtual NetworkSettings &settings() = 0;
};

class INetworkDownloadReply
{
public:
    virtual NetworkError error() const = 0;
    virtual QString localFilePath() const = 0;
    virtual const INetworkDownloadRequest *request() const = 0;
    /// Frees a finished reply once the callback has returned. One that is not freed goes with its manager.
    virtual void deleteLater() = 0;

protected:
    ~INetworkDownloadReply() = default;
};

class INetworkManager
{
public:
    /// `total` is 0 when the server does not tell it.
    using ProgressCallback =
        std::function<void(INetworkDownloadReply *reply, double bytesPerSecond, qint64 received, qint64 total)>;
    using FinishedCallback = std::function<void(INetworkDownloadReply *reply)>;

    /// The download ends with NetworkError::Cancelled.
    virtual void cancel(qint64 id) = 0;
    /// With `keepExisting`, a file that is already at `path` stays, and the download gets a numbered name beside it.
    virtual std::unique_ptr<INetworkDownloadRequest>
    createDownloadRequest(const QString &url, const QString &path, const QString &referrer, bool keepExisting) = 0;
    /// Takes a request of this manager, and answers an id above 0.
    virtual qint64 start(std::unique_ptr<INetworkDownloadRequest> request) = 0;
    virtual void setProgressCallback(ProgressCallback callback) = 0;
    virtual void setFinishedCallback(FinishedCallback callback) = 0;

protected:
    ~INetworkManager() = default;
};

// The add-on's exports "createNetworkManager" and "destroyNetworkManager". Destroying ends all downloads silently.
using CreateNetworkManager = bool(const QString &module, const QString &version, const QString &userAgent,
                                  const QString &proxy, INetworkManager **manager);
using DestroyNetworkManager = void(INetworkManager *manager);
