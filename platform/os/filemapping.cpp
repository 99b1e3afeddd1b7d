/*
 * Shares memory between processes through a POSIX shared memory object or a file in the runtime
 * folder, which a descriptor then sizes and maps alike. create() makes and reserves the object or
 * falls back to open(), and map() hands out views that unmap themselves. Only the mapping that
 * made an object keeps its name, and removes it when destroyed.
 */
#include "os/filemapping.h"

#include "os/folders.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

using Backing = FileMapping::Backing;

QByteArray systemName(const QString &name, Backing backing)
{
    return QFile::encodeName(backing == Backing::Memory ? '/' + scopedName(name) : runtimeFile("mapping/" + name));
}

Descriptor openObject(const QByteArray &name, Backing backing, int flags)
{
    // shm_open() sets close-on-exec by itself; open() needs the flag.
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    return Descriptor(backing == Backing::Memory ? ::shm_open(name, flags, kOwnerOnly)
                                                 : ::open(name, flags | O_CLOEXEC, kOwnerOnly));
}

std::nullptr_t failWith(int error)
{
    errno = error;
    return nullptr;
}

} // namespace

MappedView::MappedView(char *data, qint64 length)
    : m_data(data)
    , m_length(length)
{
}

MappedView::~MappedView()
{
    ::munmap(m_data, size_t(m_length));
}

FileMapping::FileMapping(Descriptor file, Access access, Backing backing)
    : m_file(std::move(file))
    , m_access(access)
    , m_backing(backing)
{
}

FileMapping::~FileMapping()
{
    if (m_ownedName.isEmpty())
        return;
    if (m_backing == Backing::Memory)
        ::shm_unlink(m_ownedName);
    else
        ::unlink(m_ownedName);
}

std::unique_ptr<FileMapping> FileMapping::create(const QString &name, qint64 size, Access access, Backing backing)
{
    if (size < 1)
        return failWith(EINVAL);

    const QByteArray object = systemName(name, backing);
    // O_EXCL tells maker from opener: on EEXIST the object there is opened with the size it has,
    // and `size` goes unused.
    Descriptor file = openObject(object, backing, O_RDWR | O_CREAT | O_EXCL);
    if (!file.isValid())
        return errno == EEXIST ? open(name, access, backing) : nullptr;

    std::unique_ptr<FileMapping> mapping(new FileMapping(std::move(file), access, backing));
    // Named before the space is reserved, so that a failure there removes the object again.
    mapping->m_ownedName = object;
    // Reserved now: a page that cannot be had later would end the process that touches it.
    if (const int error = ::posix_fallocate(mapping->m_file.handle(), 0, size)) {
        // Destroyed first, since unlinking may change errno.
        mapping.reset();
        return failWith(error);
    }
    return mapping;
}

std::unique_ptr<FileMapping> FileMapping::open(const QString &name, Access access, Backing backing)
{
    Descriptor file = openObject(systemName(name, backing), backing, access == Access::ReadWrite ? O_RDWR : O_RDONLY);
    if (!file.isValid())
        return nullptr;
    return std::unique_ptr<FileMapping>(new FileMapping(std::move(file), access, backing));
}

int FileMapping::granularity()
{
    return int(::sysconf(_SC_PAGESIZE));
}

qint64 FileMapping::size() const
{
    struct stat status = {};
    return ::fstat(m_file.handle(), &status) == 0 ? status.st_size : 0;
}

std::unique_ptr<MappedView> FileMapping::map(Access access, qint64 offset, qint64 length) const
{
    const bool writable = access == Access::ReadWrite;
    // create() opens for writing even with ReadOnly access, so the system would not refuse this
    // view.
    if (writable && m_access == Access::ReadOnly)
        return failWith(EACCES);

    // Of 10000 bytes, offset 4096 leaves 5904: length 0 maps those, 6000 gives EINVAL. A negative
    // offset, one at the end or a failed fstat() leaves nothing to map.
    const qint64 available = offset < 0 ? 0 : size() - offset;
    if (length == 0)
        length = available;
    if (length < 1 || length > available)
        return failWith(EINVAL);

    void *data =
        ::mmap(nullptr, size_t(length), PROT_READ | (writable ? PROT_WRITE : 0), MAP_SHARED, m_file.handle(), offset);
    if (data == MAP_FAILED)
        return nullptr;
    return std::unique_ptr<MappedView>(new MappedView(static_cast<char *>(data), length));
}

} // namespace os
