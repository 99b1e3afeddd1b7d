/*
 * Stands in for the C library's fcntl: each call goes to lockOrNot, which may refuse or delay a
 * lock by two process-wide atomics that tests set, then hands it to the kernel.
 */
#include "runtime/lockcalls.h"

#include <QByteArray>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <ctime>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> refused = false;
std::atomic<int> holdMs = 0;

bool isWritersLockFile(int handle)
{
    char name[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(handle);
    // readlink adds no terminating zero, so the name is taken by the size returned.
    const ssize_t size = ::readlink(link.constData(), name, sizeof name - 1);
    return size > 0 && QByteArray(name, int(size)).endsWith(".writer");
}

int lockOrNot(int handle, int command, void *argument)
{
    const bool locking = command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK || command == F_OFD_SETLKW;
    if (locking && refused) {
        errno = ENOLCK;
        return -1;
    }
    if (const int ms = holdMs; locking && ms > 0 && isWritersLockFile(handle)) {
        // Split because nanosleep rejects a full second of nanoseconds: 1500 ms becomes 1 s and
        // 500,000,000 ns.
        const timespec hold = {ms / 1000, (ms % 1000) * 1'000'000L};
        ::nanosleep(&hold, nullptr);
    }
    // The raw system call, since fcntl here would call this function again without end; it still
    // sets errno and returns -1 on failure.
    return int(::syscall(SYS_fcntl, handle, command, argument));
}

} // namespace

void test::locks::refuseAll(bool refuse)
{
    refused = refuse;
}

void test::locks::holdBeforeEach(int ms)
{
    holdMs = ms;
}

// Both names, since which one the headers call depends on the size of file offsets. Every command takes an integer or
// a pointer, which pass alike.
extern "C" __attribute__((visibility("default"))) int fcntl(int handle, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void *const argument = va_arg(arguments, void *);
    va_end(arguments);
    return lockOrNot(handle, command, argument);
}

extern "C" __attribute__((visibility("default"), alias("fcntl"))) int fcntl64(int handle, int command, ...);
