#include "syncprocess/downloadtask.h"

#include "syncprocess/handler.h"

#include "os/wholefile.h"

#include <QFileInfo>

namespace syncprocess {
namespace {

constexpr int kStepMs = 20;
constexpr qint64 kMostBytesPerStep = 8 << 20;
constexpr int kNetworkFailure = -1;
constexpr int kDiskFailure = 10;
constexpr int kTooLarge = 19;

/// The downloads into memory that hold what they brought, for the host to open.
QList<DownloadTask *> holdersOf(const QString &path)
{
    QList<DownloadTask *> holders;
    for (DownloadTask *task : service().findChildren<DownloadTask *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (task->holdsContent() && task->path() == path)
            holders.append(task);
    }
    return holders;
}

} // namespace

QJsonObject downloadConditions(const cloud::File &file)
{
    return cloud::merged(service().cloud().description().value("download").toObject(), file["download"].toObject());
}

DownloadTask::DownloadTask(const cloud::File &file, qint64 version, Landing landing, QObject *parent)
    : QObject(parent)
    , m_userId(service().account().id)
    , m_cache(m_userId)
    , m_fileId(file.id)
    , m_wantedVersion(version)
    , m_landing(landing)
{
    connect(&m_timer, &QTimer::timeout, this, &DownloadTask::step);
    m_timer.start(kStepMs);
    begin(file);
    if (!hasEnded())
        step();
}

std::optional<QByteArray> DownloadTask::takeFromMemory(const QString &path)
{
    const QList<DownloadTask *> holders = holdersOf(path);
    if (holders.isEmpty())
        return std::nullopt;
    QByteArray content = std::exchange(holders.first()->m_content, {});
    delete holders.first();
    return content;
}

qint64 DownloadTask::size() const
{
    if (m_source.isOpen())
        return m_source.size();
    return m_broughtSize ? *m_broughtSize : QFileInfo(m_path).size();
}

int DownloadTask::percent() const
{
    return m_source.isOpen() && m_source.size() > 0 ? int(m_source.pos() * 100 / m_source.size()) : 0;
}

qint64 DownloadTask::bytesPerSecond() const
{
    return m_source.isOpen() ? m_source.pos() * 1000 / qMax<qint64>(1, m_clock.elapsed()) : 0;
}

void DownloadTask::begin(const cloud::File &file)
{
    m_version = m_wantedVersion != 0 ? m_wantedVersion : file.version();
    m_path = m_cache.pathFor(file, m_wantedVersion);
    if (cacheWillDo(file))
        return end({});

    m_clock.start();
    m_source.close();
    m_source.setFileName(service().cloud().contentPath(file, m_wantedVersion));
    if (!m_source.open(QIODevice::ReadOnly))
        return end({kStateFileNotFound, "File Not Found", "sourceMissing"});
    m_content.clear();
    m_broughtSize.reset();
    m_target.reset();
    if (m_landing == Landing::Memory) {
        if (m_source.size() > kMostInMemory)
            return end(tooLarge());
        // In one piece, where growing it would copy it over and over.
        m_content.reserve(int(m_source.size()));
        return;
    }
    m_target = std::make_unique<QSaveFile>(m_path);
    if (!cloud::makeFolderOf(m_path) || !m_target->open(QIODevice::WriteOnly))
        end({kDiskFailure, m_target->errorString(), "cacheNotWritable"});
}

/// A copy with changes that the cloud does not have is never overwritten: it is the user's work, and serves a download
/// into memory too. Any other copy serves only a download into the cache.
bool DownloadTask::cacheWillDo(const cloud::File &file) const
{
    const auto copy = m_cache.copyAt(m_path);
    if (!copy || copy->fileId() != file.id || !QFile::exists(m_path))
        return false;
    return (m_landing == Landing::Cache && copy->version() == m_version) || m_cache.hasLocalChanges(*copy);
}

void DownloadTask::step()
{
    const cloud::Folder &cloud = service().cloud();
    const std::optional<cloud::File> file = cloud.file(m_fileId);
    if (service().account().id != m_userId)
        return end({kStateNotSignedIn, "The account is offline. Please login again", "logout"});
    if (cloud.isOffline())
        return end({kNetworkFailure, "Can not connect to server, please check your network setting", "offline"});
    if (!file)
        return end({kStateFileNotFound, "File Not Found", "sourceMissing"});
    if (m_cache.pathFor(*file, m_wantedVersion) != m_path || (m_wantedVersion == 0 && file->version() != m_version))
        return begin(*file);

    const QJsonObject conditions = downloadConditions(*file);
    const QJsonValue failure = conditions["failure"];
    const qint64 failAt = bytesAt(failure.isObject() ? failure["at"].toInt() : QJsonValue());
    const qint64 stallAt = bytesAt(conditions["stallAt"]);
    qint64 due = std::min({m_source.pos() + kMostBytesPerStep, failAt, stallAt});
    if (const double speed = conditions["speed"].toDouble(); speed > 0)
        due = std::min(due, qint64(speed * double(m_clock.elapsed()) / 1000));

    // The file may have grown since it was opened.
    if (!m_target && due > kMostInMemory)
        end(tooLarge());
    else if (!copyUpTo(due))
        end({kDiskFailure, targetError(), "cacheNotWritable"});
    else if (failure.isObject() && m_source.pos() >= failAt)
        end({failure["code"].toInt(kNetworkFailure), failure["description"].toString(), failure["message"].toString()});
    else if (m_source.atEnd() && !conditions["stallAt"].isDouble())
        finish(*file);
}

/// The whole file when no percentage is given.
qint64 DownloadTask::bytesAt(const QJsonValue &percent) const
{
    constexpr int kWhole = 100;
    return (m_source.size() * qBound(0, percent.toInt(kWhole), kWhole) + kWhole - 1) / kWhole;
}

bool DownloadTask::copyUpTo(qint64 position)
{
    const qint64 count = position - m_source.pos();
    if (count <= 0)
        return true;
    const QByteArray piece = m_source.read(count);
    if (piece.size() != count)
        return false;
    if (m_target)
        return m_target->write(piece) == count;
    m_content += piece;
    return true;
}

DownloadTask::Failure DownloadTask::tooLarge()
{
    return {kTooLarge, Service::tr("The file is too large to be opened without a copy on this device."),
            "noLandState:FileSizeExceeded"};
}

QString DownloadTask::targetError() const
{
    return m_target ? m_target->errorString() : m_source.errorString();
}

/// Puts what has come whole where it is kept.
bool DownloadTask::land(QString *error)
{
    if (m_target)
        return os::commitWhole(*m_target, error);
    m_broughtSize = m_content.size();
    // What an earlier download into memory brought for the path is out of date, and nobody opens it now.
    qDeleteAll(holdersOf(m_path));
    m_landed = true;
    return true;
}

void DownloadTask::finish(const cloud::File &file)
{
    // The earlier copy may have been edited while this one was on its way.
    QString error;
    if (cacheWillDo(file) || (land(&error) && m_cache.link(m_path, file, m_wantedVersion)))
        end({});
    else if (!m_cache.records().isReadable())
        end({kDiskFailure, unreadableFileText(m_cache.records().path()), "cacheNotWritable"});
    else
        end({kDiskFailure, error.isEmpty() ? targetError() : error, "cacheNotWritable"});
}

void DownloadTask::end(const Failure &failure)
{
    m_failure = failure;
    m_timer.stop();
    m_source.close();
    m_target.reset();
    if (!m_landed || failure.code != 0)
        m_content = QByteArray();
    m_landed = m_landed && failure.code == 0;
}

} // namespace syncprocess
