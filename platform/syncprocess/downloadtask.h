#pragma once

#include "syncprocess/cloud/localcache.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

#include <limits>
#include <memory>
#include <optional>

namespace syncprocess {

/// How the description wants the file to be downloaded: its own "download" laid over the cloud's.
QJsonObject downloadConditions(const cloud::File &file);

/// Copies one version of a cloud file into the signed-in account's cache, step by step. The copy gets its name only
/// once it is whole; destroying the task before that leaves the cache as it was.
///
/// A file that the user may read but not keep comes into memory instead: the cache records it at its path, so that
/// it is known as the file's copy, but no byte of it is written there. The host gets it in shared memory. What came
/// stays with the task until the host takes it or cancels the task, as it does when the document's page goes.
class DownloadTask : public QObject
{
    Q_OBJECT

public:
    enum class Landing {
        Cache,  ///< a copy in the cache
        Memory, ///< this process's memory, until the host opens it
    };

    struct Failure
    {
        int code = 0;
        QString description;
        QString message;
    };

    /// The most that one download into memory holds: what a byte array can, its header and end aside.
    static constexpr qint64 kMostInMemory = std::numeric_limits<int>::max() - qint64(sizeof(QByteArrayData)) - 1;

    /// `version` 0 is the newest.
    DownloadTask(const cloud::File &file, qint64 version, Landing landing, QObject *parent);

    /// What a download into memory brought for `path`, given once: its task goes with it.
    static std::optional<QByteArray> takeFromMemory(const QString &path);
    /// Whether it holds what it brought into memory, for the host to take.
    bool holdsContent() const { return m_landed; }

    QString path() const { return m_path; }
    /// What the file at path() measures once whole: the version on its way, or the copy that did.
    qint64 size() const;
    bool hasEnded() const { return !m_timer.isActive(); }
    int percent() const;
    qint64 bytesPerSecond() const;
    /// Its code is 0 unless the task has failed.
    Failure failure() const { return m_failure; }

private:
    void begin(const cloud::File &file);
    void step();
    bool cacheWillDo(const cloud::File &file) const;
    qint64 bytesAt(const QJsonValue &percent) const;
    bool copyUpTo(qint64 position);
    QString targetError() const;
    bool land(QString *error);
    void finish(const cloud::File &file);
    void end(const Failure &failure);
    static Failure tooLarge();

    QString m_userId;
    cloud::LocalCache m_cache;
    QString m_fileId;
    qint64 m_wantedVersion;
    Landing m_landing;
    qint64 m_version = 0;
    QString m_path;
    QFile m_source;
    std::unique_ptr<QSaveFile> m_target; ///< null for a download into memory
    QByteArray m_content;                ///< what a download into memory has brought
    std::optional<qint64> m_broughtSize; ///< what a download into memory brought in all
    bool m_landed = false;               ///< m_content is whole, and waits for the host
    QTimer m_timer;
    QElapsedTimer m_clock;
    Failure m_failure;
};

} // namespace syncprocess
