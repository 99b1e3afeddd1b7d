#pragma once

// The program's own fcntl, through which every lock of a file goes: a test can have the system refuse them all, as a
// network file system may, or hold a writer between opening its lock file and locking it. Linked into each program
// that needs it, which exports fcntl and fcntl64.

namespace test::locks {

/// While set, every lock of a file is refused with ENOLCK.
void refuseAll(bool refuse);

/// Holds each lock of a writers' lock file ("*.writer") `ms` before the system sees it.
void holdBeforeEach(int ms);

} // namespace test::locks
