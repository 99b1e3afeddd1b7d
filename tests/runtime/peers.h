#pragma once

// The processes of settingspeer that a test starts; its head says what each of its modes does.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace test {

inline QString peerProgram()
{
    return QCoreApplication::applicationDirPath() + "/settingspeer/settingspeer";
}

/// A peer process, started; its output is read line by line.
inline std::unique_ptr<QProcess> startPeer(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(peerProgram(), arguments);
    EXPECT_TRUE(process->waitForStarted()) << qPrintable(peerProgram());
    return process;
}

/// The next line that the peer prints; empty when it ended first.
inline QString nextLine(QProcess &process)
{
    while (!process.canReadLine()) {
        if (process.state() == QProcess::NotRunning || !process.waitForReadyRead(60'000))
            return process.canReadLine() ? QString::fromUtf8(process.readLine()).trimmed() : QString();
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

/// What the peer printed from now until its end, and whether it ended well.
inline QString finish(QProcess &process)
{
    EXPECT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    return QString::fromUtf8(process.readAll()).trimmed();
}

} // namespace test
