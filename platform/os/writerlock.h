#pragma once

#include "os/descriptor.h"

#include <QString>

#include <optional>

namespace os {

/// The file that a write of `path` lands in: the end of its chain of symbolic links, which need not be there yet. None
/// where the chain has no end, as with a link that leads back to itself.
std::optional<QString> writtenFile(const QString &path);

/// Keeps every other writer of the files in one folder out, in this process and in any other, while it lives. It is
/// the kernel's lock of the folder itself, which nobody removes and which ends with its holder, also when that is
/// killed: whoever holds it knows that no other writer is at work there, so whatever a writer left half done there
/// was left by one that died. No age is guessed.
class WriterLock
{
public:
    /// A reader shares the lock with other readers and keeps writers out, so that no file takes the place of the one
    /// that it reads between its read and its look at the file's size and time.
    enum class Use { Writing, Reading };

    /// Waits for the lock of the folder that `path`'s target lies in, for as long as another writer holds it, or for
    /// `Writing` another reader.
    explicit WriterLock(const QString &path, Use use = Use::Writing);
    ~WriterLock();
    WriterLock(const WriterLock &) = delete;
    WriterLock &operator=(const WriterLock &) = delete;

    /// Whether this holds the lock. Not where the folder cannot be opened or locked, nor when this thread holds a
    /// writer lock already, since another folder's lock taken inside one could deadlock with a second process.
    bool isHeld() const { return m_folder.isValid(); }

private:
    Descriptor m_folder;
};

} // namespace os
