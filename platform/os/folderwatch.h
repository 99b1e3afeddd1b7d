#pragma once

#include "os/descriptor.h"

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace os {

/// Reads away all that an inotify descriptor holds, for a listener to whom any change means the same.
void dropWatchRecords(const Descriptor &inotify);

/// Tells when the files of a folder change: one is made, removed, moved in or out, or closed after a write. A file
/// that is written in place counts once its writer has closed it, so that nobody reads it half written, and a file
/// that is replaced stays watched, since it is its folder that is.
class FolderWatch : public QObject
{
    Q_OBJECT

public:
    /// Watches nothing when the folder does not exist or the system refuses: see isWatching().
    explicit FolderWatch(const QString &folder, QObject *parent = nullptr);
    ~FolderWatch() override;

    bool isWatching() const { return m_notifier != nullptr; }

signals:
    /// Once for all the changes that have come together.
    void changed();

private:
    void takeChanges();

    Descriptor m_inotify;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace os
