#pragma once

#include "controls/documenttypes.h"
#include "delegates/delegatetypes.h"

#include <QObject>

namespace knubodlg {

class DocumentTabStatusDelegate;

/// Renames an office document: in the cloud, on the disk and in the cache, in that order. A rename takes a snapshot of
/// its document at the start and finishes on it, whichever tab is bound by then.
class DocumentRenameHandler : public QObject
{
    Q_OBJECT

public:
    explicit DocumentRenameHandler(DocumentTabStatusDelegate *delegate);

    /// `title` is the title as it is shown, with its markers.
    bool checkRenameSupport(const QString &title, RenameNotSupportType *reason);
    void rename(const QString &newName);
    /// Takes the notices "rename" and "checkYgoDuplicateNameRet" of any document page.
    void officeSpaceNotify(const StringMap &notice);

signals:
    void sigRenameError(const QString &text);
    void sigRenameState(RenameState state, RenameNotSupportType reason);
    void sigRefreshData();

private:
    DocumentTabStatusDelegate *const m_delegate;
};

} // namespace knubodlg
