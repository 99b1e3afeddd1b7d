#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace knubodlg::starmemory {

/// The sync process has said whether the file carries the star. Kept for the process: what one pane heard serves
/// every pane and tab that shows the file while the sync process cannot be asked.
void remember(const QString &fileId, bool starred);

/// The star to show while the sync process cannot say: as it last said, else as the host's record of the open page
/// has it (Home lists each file with its star); none where neither knows.
std::optional<bool> lastSeen(const QString &fileId, const QMap<QString, QString> &pageRecord);

} // namespace knubodlg::starmemory
