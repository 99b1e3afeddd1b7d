#include "os/descriptor.h"

#include <cerrno>
#include <unistd.h>

namespace os {

Descriptor::~Descriptor()
{
    if (!isValid())
        return;
    // Cleaning up after a failure must not hide its reason.
    const int error = errno;
    ::close(m_handle);
    errno = error;
}

int lastError()
{
    return errno;
}

} // namespace os
