#pragma once

#include "os/descriptor.h"

#include <QString>

namespace os {

/// A lock between the processes of one data folder. It ends with its holder, also when that is killed, so a process
/// can hold one for its whole life to show that it runs. Its file is there while it is held, and a killed holder's
/// until the next one lets go.
class NamedMutex
{
public:
    explicit NamedMutex(const QString &name);
    ~NamedMutex();
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    /// Whether anybody, in this process or another, holds the mutex. Asking never gets in a holder's way.
    static bool exists(const QString &name);

    /// Takes the mutex unless somebody else has it, or the system refuses it.
    bool tryLock();
    /// Waits for the mutex; false when the system refuses it.
    bool lock();
    /// Lets go of the mutex, and deletes its file.
    void unlock();

    /// Why the last tryLock() or lock() failed when it was the system that refused the mutex: the lock file, or its
    /// folder, and the system's reason. Empty after one that took the mutex, or found that somebody else has it.
    QString errorString() const { return m_error; }

private:
    bool take(int command);

    QString m_path;
    Descriptor m_file;
    QString m_error;
};

} // namespace os
