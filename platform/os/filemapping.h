#pragma once

#include "os/descriptor.h"

#include <QString>

#include <memory>

namespace os {

enum class Access { ReadOnly, ReadWrite };

/// A range of a mapping in this process's memory. It stays usable after its mapping is closed.
class MappedView
{
public:
    ~MappedView();
    Q_DISABLE_COPY_MOVE(MappedView)

    char *data() const { return m_data; }
    qint64 length() const { return m_length; }

private:
    friend class FileMapping;
    MappedView(char *data, qint64 length);

    char *m_data;
    qint64 m_length;
};

/// Memory that the processes of one data folder share under a name. The name goes with the object that made it.
/// Whatever fails gives null, and leaves the reason in `lastError()`.
class FileMapping
{
public:
    enum class Backing { Memory, TemporaryFile };

    /// Makes a zeroed mapping, or opens the one that has the name already.
    static std::unique_ptr<FileMapping> create(const QString &name, qint64 size, Access access,
                                               Backing backing = Backing::Memory);
    static std::unique_ptr<FileMapping> open(const QString &name, Access access, Backing backing = Backing::Memory);

    /// What the offset of a view must be a multiple of.
    static int granularity();

    ~FileMapping();
    Q_DISABLE_COPY_MOVE(FileMapping)

    qint64 size() const;

    /// Maps `length` bytes from `offset`, or for length 0 all from there. A range beyond the end is refused.
    std::unique_ptr<MappedView> map(Access access, qint64 offset = 0, qint64 length = 0) const;

private:
    FileMapping(Descriptor file, Access access, Backing backing);

    Descriptor m_file;
    Access m_access;
    Backing m_backing;
    QByteArray m_ownedName;
};

} // namespace os
