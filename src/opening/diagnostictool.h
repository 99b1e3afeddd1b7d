#pragma once

#include <QVariantMap>

namespace CloudModuleHlp {

/// Starts the suite's network diagnostic tool in a process of its own, without waiting for it.
/// Each entry of `extra` becomes an option "/key=value". False when the tool is missing or did not start.
bool launchDiagnosticTool(const QString &source, const QString &feedbackProductId, const QString &feedbackProductName,
                          const QVariantMap &extra);

} // namespace CloudModuleHlp
