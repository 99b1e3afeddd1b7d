#include "services/sharedmemory.h"

#include "runtime/processlock.h"

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace {

constexpr int kCommonHeaderSize = 4;
constexpr int kWindowSize = 10 * 1024 * 1024;
constexpr int kLargestSize = std::numeric_limits<int>::max();
constexpr int kUnreadable = -1;

bool isHeaderWidth(int size)
{
    return size == 8 || size == 4 || size == 2 || size == 1;
}

} // namespace

KSharedMemoryWrapper::KSharedMemoryWrapper(int headerSize)
    : m_headerSize(headerSize)
    , m_position(headerSize)
{
}

void KSharedMemoryWrapper::setUseTempFile(bool useTempFile)
{
    m_backing = useTempFile ? os::FileMapping::Backing::TemporaryFile : os::FileMapping::Backing::Memory;
}

bool KSharedMemoryWrapper::create(int size, os::Access mode)
{
    m_mode = mode;
    if (m_key.isEmpty())
        return false;
    detach();
    m_size = size;
    return hold(os::FileMapping::create(m_key, size, mode, m_backing)) && (fits(size) || refuse());
}

bool KSharedMemoryWrapper::attach(os::Access mode)
{
    m_mode = mode;
    if (m_key.isEmpty())
        return false;
    detach();
    m_size = 0;
    if (!hold(os::FileMapping::open(m_key, mode, m_backing)))
        return false;
    if (m_headerSize < 1)
        return true;

    const qint64 dataSize = readSizeHeader();
    if (dataSize < 0 || !fits(m_headerSize + dataSize))
        return refuse();
    m_size = int(m_headerSize + dataSize);
    return true;
}

bool KSharedMemoryWrapper::hold(std::unique_ptr<os::FileMapping> mapping)
{
    if (!mapping)
        m_lastError = os::lastError();
    m_mapping = std::move(mapping);
    return isAttached();
}

bool KSharedMemoryWrapper::fits(qint64 size) const
{
    return size <= std::min<qint64>(m_mapping->size(), kLargestSize);
}

bool KSharedMemoryWrapper::refuse()
{
    detach();
    m_lastError = EINVAL;
    return false;
}

bool KSharedMemoryWrapper::detach()
{
    m_window = {};
    unmapView();
    closeHandle();
    return true;
}

std::unique_ptr<os::FileMapping> KSharedMemoryWrapper::takeHandle()
{
    unmapView();
    return std::move(m_mapping);
}

void *KSharedMemoryWrapper::data()
{
    return m_mode == os::Access::ReadWrite ? wholeView() : nullptr;
}

char *KSharedMemoryWrapper::wholeView()
{
    if (!m_wholeView && m_mapping)
        m_wholeView = m_mapping->map(m_mode);
    return m_wholeView ? m_wholeView->data() : nullptr;
}

int KSharedMemoryWrapper::readSizeHeader()
{
    if (!isAttached())
        return kUnreadable;
    if (m_size > 0)
        return m_size - m_headerSize;
    if (!isHeaderWidth(m_headerSize))
        return kUnreadable;

    const QByteArray header = readBytes(m_headerSize, 0);
    if (header.size() != m_headerSize)
        return kUnreadable;
    // Read as writeSizeHeader wrote it: unsigned, in the header's whole width.
    qint64 size = kUnreadable;
    switch (m_headerSize) {
    case 1:
        size = quint8(header.front());
        break;
    case 2:
        size = qFromLittleEndian<quint16>(header.data());
        break;
    case 4:
        size = qFromLittleEndian<qint32>(header.data());
        break;
    default:
        size = qFromLittleEndian<qint64>(header.data());
    }
    return size >= 0 && size <= kLargestSize ? int(size) : kUnreadable;
}

bool KSharedMemoryWrapper::writeSizeHeader(qint64 dataSize)
{
    if (!isAttached() || m_mode != os::Access::ReadWrite || !isHeaderWidth(m_headerSize))
        return false;
    if (dataSize < 0 || dataSize > kLargestSize || !fits(m_headerSize + dataSize))
        return false;

    m_size = int(m_headerSize + dataSize);
    char header[sizeof(qint64)];
    qToLittleEndian(dataSize, header);
    return write(header, m_headerSize, 0) == m_headerSize;
}

QByteArray KSharedMemoryWrapper::readBytes(int length, int offset)
{
    const char *bytes = access(offset, length);
    return bytes ? QByteArray(bytes, length) : QByteArray();
}

int KSharedMemoryWrapper::read(char *buffer, int length, int offset)
{
    const char *bytes = access(offset, length);
    if (!bytes)
        return 0;
    std::copy_n(bytes, length, buffer);
    return length;
}

int KSharedMemoryWrapper::write(const char *data, int length, int offset)
{
    if (m_mode != os::Access::ReadWrite) {
        m_lastError = EACCES;
        return 0;
    }
    char *bytes = access(offset, length);
    if (!bytes)
        return 0;
    std::copy_n(data, length, bytes);
    return length;
}

char *KSharedMemoryWrapper::access(int offset, int &length)
{
    if (offset == kAtPosition)
        offset = m_position;
    char *bytes = pointerAt(offset, length);
    if (bytes && offset >= m_headerSize)
        m_position = offset + length;
    return bytes;
}

char *KSharedMemoryWrapper::pointerAt(int offset, int &length)
{
    const int end = m_size > 0 ? m_size : kLargestSize;
    if (!isAttached() || offset < 0 || offset >= end || length < 1) {
        m_lastError = EINVAL;
        return nullptr;
    }
    length = std::min(length, end - offset);
    if (!windowPointer(offset, length))
        mapWindow(offset, m_size > 0 ? std::min(std::max(length, kWindowSize), end - offset) : length);
    return windowPointer(offset, length);
}

void KSharedMemoryWrapper::mapWindow(int offset, int length)
{
    const qint64 lead = offset % os::FileMapping::granularity();
    m_window = {.begin = offset - lead, .view = nullptr};
    m_window.view = m_mapping->map(m_mode, m_window.begin, lead + length);
    if (!m_window.view)
        m_lastError = os::lastError();
}

char *KSharedMemoryWrapper::windowPointer(int offset, int length) const
{
    const qint64 inWindow = offset - m_window.begin;
    if (!m_window.view || inWindow < 0 || inWindow + length > m_window.view->length())
        return nullptr;
    return m_window.view->data() + inWindow;
}

KSharedMemoryCommon::KSharedMemoryCommon(const QString &key)
    : KSharedMemoryWrapper(kCommonHeaderSize)
    , m_lock(_XCreateKProcessLockInstance(qUtf8Printable(key + "_lock")))
{
    KSharedMemoryWrapper::setKey(key);
}

KSharedMemoryCommon::~KSharedMemoryCommon() = default;

bool KSharedMemoryCommon::create(int size, os::Access mode)
{
    if (size < 0 || size > kLargestSize - kCommonHeaderSize)
        return false;
    const bool created = KSharedMemoryWrapper::create(size + kCommonHeaderSize, mode);
    writeSizeHeader(size);
    return created;
}

int KSharedMemoryCommon::size() const
{
    return KSharedMemoryWrapper::size() - kCommonHeaderSize;
}

void *KSharedMemoryCommon::data()
{
    auto *block = static_cast<char *>(KSharedMemoryWrapper::data());
    return block ? block + kCommonHeaderSize : nullptr;
}

const void *KSharedMemoryCommon::constData()
{
    const auto *block = static_cast<const char *>(KSharedMemoryWrapper::constData());
    return block ? block + kCommonHeaderSize : nullptr;
}
