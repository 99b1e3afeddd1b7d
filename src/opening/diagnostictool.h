#pragma once

#include <QStringList>
#include <QVariantMap>

namespace CloudModuleHlp {

/// Starts the suite's network diagnostic tool in a process of its own, without waiting for it.
/// Each entry of `extra` becomes an option "/key=value". False when the tool is missing or did not start.
bool launchDiagnosticTool(const QString &source, const QString &feedbackProductId, const QString &feedbackProductName,
                          const QVariantMap &extra);

// The pieces of the tool's command line, for a caller with rules of its own.

/// The tool's library; empty when it is not installed.
QString diagnosticLibraryPath();

/// The option that names the feedback product.
QString feedbackOption(const QString &feedbackProductId, const QString &feedbackProductName);

/// Has the suite's launcher run `libraryPath`, with `options` after the source.
bool runDiagnosticLibrary(const QString &libraryPath, const QString &source, const QStringList &options);

} // namespace CloudModuleHlp
