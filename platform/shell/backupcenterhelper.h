#pragma once

class QString;

/// The suite's backups of documents. A backup is named after its document and its time:
/// "Plan.docx.20260131174500.bak".
namespace KBackupCenterHelper {

/// Looks at the name only, so any thread may ask.
bool isBackupFileName(const QString &path);

} // namespace KBackupCenterHelper
