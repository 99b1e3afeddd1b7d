#pragma once

#include "os/filemapping.h"

#include <QByteArray>
#include <QString>

#include <memory>

class IKProcessLockInstance;

/// A named block of memory that processes share. It starts with a header that holds the size of the data.
class IKSharedMemoryWrapper
{
public:
    /// As an offset: go on where the last read or write ended.
    static constexpr int kAtPosition = -1;

    virtual ~IKSharedMemoryWrapper() = default;

    virtual void setKey(const QString &key) = 0;
    virtual QString key() const = 0;
    virtual void setNativeKey(const QString &key) = 0;
    virtual QString nativeKey() const = 0;

    /// A block that has the name already is opened, if it is large enough.
    virtual bool create(int size, os::Access mode) = 0;
    virtual int size() const = 0;
    /// Fails when the header announces more than the block holds.
    virtual bool attach(os::Access mode) = 0;
    virtual bool isAttached() const = 0;
    virtual bool detach() = 0;

    /// Null for a read-only block.
    virtual void *data() = 0;
    virtual const void *constData() = 0;

    virtual int error() const = 0;
    virtual QString errorString() const = 0;

    virtual int headerSize() const = 0;
    /// The size of the data; negative when it cannot be read.
    virtual int readSizeHeader() = 0;
    virtual bool writeSizeHeader(qint64 dataSize) = 0;

    // Offsets count from the start of the header. These stop at the end of the block, and tell how far they came.
    virtual QByteArray readBytes(int length, int offset) = 0;
    virtual int read(char *buffer, int length, int offset) = 0;
    virtual int write(const char *data, int length, int offset) = 0;

    /// Holds for the next create() or attach().
    virtual void setUseTempFile(bool useTempFile) = 0;
};

/// The block with a header of 8, 4, 2 or 1 bytes, or none. size(), data() and constData() include the header.
/// The reason for a failure is in lastError(), not in error().
class KSharedMemoryWrapper : public IKSharedMemoryWrapper
{
public:
    explicit KSharedMemoryWrapper(int headerSize);

    void setKey(const QString &key) override { m_key = key; }
    QString key() const override { return m_key; }
    void setNativeKey(const QString &key) override { setKey(key); }
    QString nativeKey() const override { return key(); }

    bool create(int size, os::Access mode) override;
    int size() const override { return m_size; }
    bool attach(os::Access mode) override;
    bool isAttached() const override { return m_mapping != nullptr; }
    bool detach() override;

    void *data() override;
    const void *constData() override { return wholeView(); }

    int error() const override { return 0; }
    QString errorString() const override { return {}; }

    int headerSize() const override { return m_headerSize; }
    int readSizeHeader() override;
    bool writeSizeHeader(qint64 dataSize) override;

    QByteArray readBytes(int length, int offset) override;
    int read(char *buffer, int length, int offset) override;
    int write(const char *data, int length, int offset) override;

    void setUseTempFile(bool useTempFile) override;

    virtual std::unique_ptr<os::FileMapping> takeHandle();
    virtual void unmapView() { m_wholeView.reset(); }
    virtual void closeHandle() { m_mapping.reset(); }
    virtual int lastError() const { return m_lastError; }

private:
    /// The part of the block that positioned access has mapped.
    struct MappedWindow
    {
        qint64 begin = 0;
        std::unique_ptr<os::MappedView> view;
    };

    bool hold(std::unique_ptr<os::FileMapping> mapping);
    bool fits(qint64 size) const;
    bool refuse();
    char *wholeView();
    /// The bytes of a read or write, which also moves the position.
    char *access(int offset, int &length);
    char *pointerAt(int offset, int &length);
    void mapWindow(int offset, int length);
    char *windowPointer(int offset, int length) const;

    os::Access m_mode = os::Access::ReadOnly;
    const int m_headerSize;
    std::unique_ptr<os::FileMapping> m_mapping;
    QString m_key;
    int m_position;
    os::FileMapping::Backing m_backing = os::FileMapping::Backing::Memory;
    MappedWindow m_window;
    int m_size = 0; ///< 0 while it is not known
    std::unique_ptr<os::MappedView> m_wholeView;
    int m_lastError = 0;
};

/// The block with a header of four bytes, which size(), data() and constData() leave out.
class KSharedMemoryCommon : public KSharedMemoryWrapper
{
public:
    explicit KSharedMemoryCommon(const QString &key);
    ~KSharedMemoryCommon() override;

    bool create(int size, os::Access mode) override;
    int size() const override;
    void *data() override;
    const void *constData() override;

private:
    std::unique_ptr<IKProcessLockInstance> m_lock; ///< never taken: the messages around a block order its use
};
