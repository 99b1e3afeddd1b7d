#pragma once

#include "controls/documenttypes.h"
#include "delegates/delegatetypes.h"
#include "messages/nubo.h"

#include <QHash>
#include <QObject>

#include <functional>

namespace itemkey {

// Where the start page lists an online document.
inline constexpr char kItemId[] = "custom.id";
inline constexpr char kItemIds[] = "custom.ids";

} // namespace itemkey

namespace knubodlg {

class TabStatusDelegate;

/// Looks up and renames online documents by their file id, and says what their pane may offer.
class WebDocumentHandler : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const QString &fileId, const StringMap &info)>;

    /// `done` gets item data; a failure is silent.
    void queryFileInfo(const QString &fileId, Completion done);
    /// `done` gets the "fileName" that the file now has, or an "errorMessage".
    void rename(const QString &fileId, const QString &groupId, const QString &newName, Completion done);

    static bool checkRenameSupport(const QString &filePath, FileSrcType fileSrc, RenameNotSupportType *reason);
    static int elementState(TabStatusDelegate *delegate, PaneElement element, FileSrcType fileSrc);

protected slots:
    void onRenameFinish(bool ok, const QString &requestId, const RenameResult &result);
    void onGetFileInfoByFileIdFinish(bool ok, const QString &requestId, const GetCloudFileInfoResult &result);

private:
    struct PendingWebRequest
    {
        QString fileId;
        Completion done;
    };

    void await(const QString &requestId, PendingWebRequest request);
    /// Whether the location can be opened, and whether the file can be moved.
    static bool isElement2Enabled(FileSrcType fileSrc);
    static bool isElement3Enabled(FileSrcType fileSrc);

    QHash<QString, PendingWebRequest> m_pending;
};

} // namespace knubodlg
