#pragma once

#include "controls/documenttypes.h"
#include "delegates/delegatetypes.h"
#include "delegates/documentsnapshot.h"
#include "messages/ipc.h"
#include "messages/nubo.h"

#include <QHash>
#include <QObject>

#include <optional>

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
    // These are about the bound document. A failure of another one is shown as a toast.
    void sigRenameError(const QString &text);
    void sigRenameState(RenameState state, RenameNotSupportType reason);
    void sigRefreshData();

protected slots:
    void onCloudFileRenameFinished(bool ok, const QString &requestId, const RenameResult &result);
    void onUpdateCacheAfterRename(bool ok, const QString &requestId, const NuboIpcResult &result);
    void onGetCloudFileInfoForReanme(bool ok, const QString &requestId, const GetCloudFileInfoResult &result);
    void onAddWhiteList(bool ok, const QString &requestId, const NuboIpcResult &result);

private:
    /// One rename on its way.
    struct Rename
    {
        DocumentSnapshot document;
        QString newName;
        bool reverting = false; ///< the cloud's file is getting its old name back

        QString oldPath() const { return document.item.filePath(); }
        QString newPath() const;
    };

    void checkYgoDuplicateName(const Rename &rename);
    void doRename(const Rename &rename);
    void getCloudFileInfo(const Rename &rename);
    void renameCloudFile(const Rename &rename, bool roaming);
    void uploadWhiteList(const Rename &rename);
    void renameLocalFile(const Rename &rename, bool cloudDoc);
    void updateCacheAfterRename(const Rename &rename);
    void onDuplicateNameChecked(const StringMap &notice);
    void onLocalFileRenamed(const StringMap &notice);

    void callPage(const Rename &rename, QList<Rename> &waiting, const QString &method, const StringMap &arguments);
    void await(const QString &requestId, const Rename &rename);
    std::optional<Rename> takeAnswered(const QString &requestId, bool succeeded, const QString &failureText);
    void reportState(const Rename &rename, RenameState state, RenameNotSupportType reason = {});
    void reportError(const Rename &rename, const QString &text);
    static QString getErrorString(int code);

    DocumentTabStatusDelegate *const m_delegate;
    QHash<QString, Rename> m_requests; ///< by request id
    // A page's notices carry no id.
    QList<Rename> m_nameChecks;
    QList<Rename> m_localRenames;
};

} // namespace knubodlg
