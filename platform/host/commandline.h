#pragma once

#include <QStringList>

/// What the host was asked to do.
struct CommandLine
{
    QStringList documents; ///< names on the start page, paths or web addresses
    QString screenshot;
    bool dark = false;
    /// A link that the add-in has the host open, as "/zephcore LINK" asks: nobody reads what the start says.
    bool linkLaunch = false;
    /// The suite's program also launches its small tools. None of them comes with this host.
    bool toolLaunch = false;

    /// Ends the program for --help and for a mistake.
    static CommandLine parse(const QStringList &arguments);
};
