#pragma once

#include "support/testing.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace test {

/// An X server of the test's own, on a display number that it finds free itself, for as long as the object lives. It
/// runs no window manager.
class VirtualXServer
{
public:
    /// `screen` is the size of its one screen, as "WIDTHxHEIGHT".
    explicit VirtualXServer(const QString &screen = "640x480")
    {
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen + "x24", "-nolisten", "tcp"});
        // It writes the number once it takes connections.
        if (m_server.waitForStarted()
            && waitUntil([this] { return m_server.canReadLine() || m_server.state() != QProcess::Running; })
            && m_server.canReadLine())
            m_display = ':' + QString::fromLatin1(m_server.readLine().trimmed());
    }

    ~VirtualXServer()
    {
        m_server.terminate();
        if (!m_server.waitForFinished()) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    VirtualXServer(const VirtualXServer &) = delete;
    VirtualXServer &operator=(const VirtualXServer &) = delete;

    /// Empty when the server could not start.
    QString display() const { return m_display; }

    /// What a program needs to show its windows on this server, with the xcb platform.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", m_display);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // Nothing here draws with OpenGL, whose plug-in would only be loaded and unloaded.
        environment.insert("QT_XCB_GL_INTEGRATION", "none");
        return environment;
    }

private:
    QProcess m_server;
    QString m_display;
};

} // namespace test
