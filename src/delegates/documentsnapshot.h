#pragma once

#include "controls/documenttypes.h"
#include "shell/clouditemdata.h"
#include "shell/tyxsubpage.h"

#include <QPointer>

namespace knubodlg {

/// An office document as its delegate saw it at one moment. An operation that waits for a reply or a dialog keeps one
/// and finishes on it, because the delegate may be bound to another tab by then.
struct DocumentSnapshot
{
    QPointer<KZephTyxSubPage> page; ///< null once the document is closed
    CloudItemData item;
    FileSrcType fileSrc = FileSrcType::None;
    QString filePath;      ///< the delegate's `filePath`
    QString localFilePath; ///< the delegate's `localFilePath`
    bool localOnly = true;
    bool noCloudCopy = false;
};

/// The file that stands for the document on the disk; for a backup, the one that the suite recovers from.
inline QString pathToLocate(const KZephTyxSubPage &page)
{
    return page.isBackupFile() ? page.getRecoverFileId() : page.getDocPath();
}

} // namespace knubodlg
