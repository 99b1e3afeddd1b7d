#include "shell/network.h"

#include "os/wholefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

namespace {

class Request final : public INetworkDownloadRequest
{
public:
    void setProperties(const QVariantMap &properties) override { m_properties = properties; }
    QVariantMap properties() const override { return m_properties; }
    NetworkSettings &settings() override { return m_settings; }

    QNetworkRequest http;
    QString path;
    bool keepExisting = false;

private:
    QVariantMap m_properties;
    NetworkSettings m_settings;
};

struct Callbacks
{
    INetworkManager::ProgressCallback progress;
    INetworkManager::FinishedCallback finished;
};

/// "Plan.docx", or else "Plan (2).docx" and so on.
QString freePath(const QString &path)
{
    const QFileInfo wanted(path);
    const QString suffix = wanted.suffix().isEmpty() ? QString() : '.' + wanted.suffix();
    QString candidate = path;
    for (int number = 2; QFileInfo::exists(candidate); ++number)
        candidate = wanted.dir().filePath(wanted.completeBaseName() + QString(" (%1)").arg(number) + suffix);
    return candidate;
}

/// One transfer. Its file appears only when it is whole.
class Download final : public QObject, public INetworkDownloadReply
{
public:
    Download(std::unique_ptr<Request> request, const Callbacks &callbacks, QNetworkAccessManager *access)
        : QObject(access)
        , m_request(std::move(request))
        , m_callbacks(callbacks)
        , m_file(m_request->keepExisting ? freePath(m_request->path) : m_request->path)
    {
        if (!m_request->http.url().scheme().startsWith("http")) {
            end({NetworkError::Transfer, QNetworkReply::ProtocolUnknownError});
            return;
        }
        if (!QFileInfo(m_file.fileName()).dir().mkpath(".") || !m_file.open(QIODevice::WriteOnly)) {
            end({NetworkError::File, m_file.error()});
            return;
        }

        m_request->http.setTransferTimeout(m_request->settings().timeoutMs);
        m_reply = access->get(m_request->http);
        m_clock.start();
        connect(m_reply, &QNetworkReply::readyRead, this, &Download::onData);
        connect(m_reply, &QNetworkReply::finished, this, &Download::onFinished);
    }

    NetworkError error() const override { return m_error; }
    QString localFilePath() const override { return m_file.fileName(); }
    const INetworkDownloadRequest *request() const override { return m_request.get(); }
    void deleteLater() override { QObject::deleteLater(); }

    void cancel()
    {
        if (m_reply)
            end({NetworkError::Cancelled, 0});
    }

private:
    void onData()
    {
        if (!take(m_reply->readAll()))
            return;
        const qint64 received = m_file.pos();
        const qint64 total = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (m_callbacks.progress && m_reply->error() == QNetworkReply::NoError)
            m_callbacks.progress(this, 1000.0 * double(received) / double(m_clock.elapsed() + 1), received, total);
    }

    void onFinished()
    {
        if (!take(m_reply->readAll()))
            return;
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_reply->error() == QNetworkReply::OperationCanceledError) // by the time-out; our own is disconnected
            end({NetworkError::TimedOut, 0});
        else if (m_reply->error() != QNetworkReply::NoError)
            end({NetworkError::Transfer, status != 0 ? status : m_reply->error()});
        else if (!os::commitWhole(m_file))
            end({NetworkError::File, QFileDevice::WriteError});
        else
            end({});
    }

    /// Writes `piece` into the file. A disk that takes only a part of it ends the download, and the earlier file
    /// stays: a large piece goes to the disk at once, which takes what it has room for and tells no error.
    bool take(const QByteArray &piece)
    {
        if (os::fillWhole(m_file, piece))
            return true;
        m_file.cancelWriting();
        end({NetworkError::File, QFileDevice::WriteError});
        return false;
    }

    void end(NetworkError error)
    {
        m_error = error;
        if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
        QTimer::singleShot(0, this, [this] {
            if (m_callbacks.finished)
                m_callbacks.finished(this);
        });
    }

    std::unique_ptr<Request> m_request;
    const Callbacks &m_callbacks;
    QSaveFile m_file;
    QNetworkReply *m_reply = nullptr;
    QElapsedTimer m_clock;
    NetworkError m_error;
};

class Manager final : public INetworkManager
{
public:
    explicit Manager(const QString &userAgent)
        : m_userAgent(userAgent)
    {
        m_access.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }

    ~Manager()
    {
        for (const QPointer<Download> &download : std::as_const(m_downloads))
            delete download.data();
    }

    void cancel(qint64 id) override
    {
        if (Download *download = m_downloads.value(id - 1))
            download->cancel();
    }

    std::unique_ptr<INetworkDownloadRequest> createDownloadRequest(const QString &url, const QString &path,
                                                                   const QString &referrer, bool keepExisting) override
    {
        auto request = std::make_unique<Request>();
        request->http.setUrl(url);
        request->http.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
        if (!referrer.isEmpty())
            request->http.setRawHeader("Referer", QUrl(referrer).toEncoded());
        request->path = path;
        request->keepExisting = keepExisting;
        return request;
    }

    qint64 start(std::unique_ptr<INetworkDownloadRequest> request) override
    {
        std::unique_ptr<Request> own(static_cast<Request *>(request.release()));
        m_downloads.append(new Download(std::move(own), m_callbacks, &m_access));
        return m_downloads.size();
    }

    void setProgressCallback(ProgressCallback callback) override { m_callbacks.progress = std::move(callback); }
    void setFinishedCallback(FinishedCallback callback) override { m_callbacks.finished = std::move(callback); }

private:
    QString m_userAgent;
    Callbacks m_callbacks;
    QNetworkAccessManager m_access;
    QList<QPointer<Download>> m_downloads; ///< The id of each is its place, counted from 1.
};

} // namespace

extern "C" Q_DECL_EXPORT bool createNetworkManager(const QString &, const QString &, const QString &userAgent,
                                                   const QString &, INetworkManager **manager)
{
    *manager = new Manager(userAgent);
    return true;
}

extern "C" Q_DECL_EXPORT void destroyNetworkManager(INetworkManager *manager)
{
    delete static_cast<Manager *>(manager);
}
