#pragma once

#include "syncprocess/cloud/localcache.h"
#include "syncprocess/cloud/operations.h"

#include <QTimer>

namespace syncprocess {

/// Carries a local file into the signed-in account's cloud, step by step, and deletes itself at the end. The cloud
/// changes only with the last step.
class Transfer : public QObject
{
    Q_OBJECT

public:
    struct Job
    {
        const char *kind; ///< the key of its conditions in the description: "upload" or "backup"
        QString path;
        QString fileId; ///< the file that gets a new version; empty for a new file
        QString folder; ///< where a new file goes in the account's own space
        /// What goes up, when it is not the file at `path`: a document that lives in memory alone.
        std::optional<QByteArray> content = std::nullopt;
    };

    /// It starts from the event loop.
    explicit Transfer(const Job &job);

    /// Null when no such transfer is under way.
    static Transfer *find(const char *kind, const QString &path);

signals:
    void progressed(int percent);
    void failed(const cloud::Refusal &refusal);
    void stored(const cloud::File &file);

private:
    QJsonObject conditions() const;
    std::optional<cloud::Refusal> refusal() const;
    void step();
    void store();
    void retire();

    Job m_job;
    QString m_userId;
    std::optional<QByteArray> m_content;
    QTimer m_timer;
    int m_percent = 0;
};

} // namespace syncprocess
