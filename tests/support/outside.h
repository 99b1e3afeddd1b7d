#pragma once

#include <QList>
#include <QStringList>

// A test starts no program and opens no address: what would have left the process is written down here.

namespace test {

struct Launch
{
    QString program;
    QStringList arguments;
};

/// The calls of `KProcess::StartDetach` so far.
QList<Launch> launches();

/// Makes further starts fail.
void refuseLaunches();

/// Lets further starts really happen.
void allowLaunches();

/// The web, mail and folder addresses handed to the desktop so far.
QStringList openedUrls();

/// Begins the recording; every test program does that when it starts.
void recordOutsideCalls();

} // namespace test
