#pragma once

#include <utility>

namespace os {

/// What the system calls an open file, event or mapping.
using Handle = int;
constexpr Handle kNoHandle = -1;

/// Owns a handle and closes it.
class Descriptor
{
public:
    explicit Descriptor(Handle handle = kNoHandle)
        : m_handle(handle)
    {
    }
    Descriptor(Descriptor &&other) noexcept
        : m_handle(std::exchange(other.m_handle, kNoHandle))
    {
    }
    Descriptor &operator=(Descriptor other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~Descriptor();

    Handle handle() const { return m_handle; }
    bool isValid() const { return m_handle != kNoHandle; }

private:
    Handle m_handle;
};

/// The system's code for the last call that failed on this thread.
int lastError();

} // namespace os
