#include "controls/starmemory.h"

#include "shell/clouditemdata.h"

#include <QHash>

namespace knubodlg::starmemory {
namespace {

/// By file id.
QHash<QString, bool> &heard()
{
    static QHash<QString, bool> stars;
    return stars;
}

} // namespace

void remember(const QString &fileId, bool starred)
{
    if (!fileId.isEmpty())
        heard().insert(fileId, starred);
}

std::optional<bool> lastSeen(const QString &fileId, const QMap<QString, QString> &pageRecord)
{
    if (const auto said = heard().constFind(fileId); said != heard().cend())
        return *said;
    const QString opened = pageRecord.value(itemkey::kStarState);
    if (fileId.isEmpty() || pageRecord.value(itemkey::kFileId) != fileId || (opened != "1" && opened != "0"))
        return std::nullopt;
    return opened == "1";
}

} // namespace knubodlg::starmemory
