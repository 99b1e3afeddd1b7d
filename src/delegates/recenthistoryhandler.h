#pragma once

#include "delegates/delegatetypes.h"
#include "delegates/documentsnapshot.h"
#include "messages/nubo.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

namespace knubodlg {

class DocumentTabStatusDelegate;

/// Describes the history version that the page shows, and opens the list of all versions.
class DocumentRecentHistoryHandler : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const StringMap &info)>;

    explicit DocumentRecentHistoryHandler(const QPointer<DocumentTabStatusDelegate> &delegate);

    /// `done` is not called after a failure. It has to check that the delegate still shows that version.
    void queryHistoryVersionsInfo(Completion done);
    /// Opens the versions of the document that is bound now, unless its secret folder has to be unlocked first.
    void viewAllVersions();

protected slots:
    /// Nothing asks for the recent history any more; a late answer to an old request lands here and is dropped.
    void onGetRecentHistoryInfoFinish(bool, const QString &, const NuboIpcResult &) {}
    void onGetDocHistoryVersionsStatus(bool ok, const QString &callId, const NuboIpcResult &result);
    void onCheckCurrentOnSecretFolder(bool ok, const QString &callId, const CheckCurrentOnSecretFolderResult &result);
    void onGetSecretFolderLockInfo(bool ok, const QString &callId, const NuboIpcResult &result);

private:
    struct VersionQuery
    {
        QString historyId;
        Completion done;
    };

    void awaitStep(const QString &callId, const DocumentSnapshot &document);

    const QPointer<DocumentTabStatusDelegate> m_delegate;
    // By call id.
    QHash<QString, VersionQuery> m_callbacks;
    QHash<QString, DocumentSnapshot> m_versionLists;
};

} // namespace knubodlg
