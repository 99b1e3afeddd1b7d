#pragma once

#include "messages/nubo.h"
#include "shell/subpage.h"

#include <QHash>
#include <QPointer>

#include <functional>

namespace knubodlg {

/// Finds out which cloud file a web page shows when the page does not say: the recent file that the browser opened
/// under the page's title. The answer is kept for as long as the page lives.
class WebPageFileIdCacheManager : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(QPointer<KZephSubPage> page, const QString &fileId)>;

    static WebPageFileIdCacheManager *instance();

    /// Empty when none has been found.
    QString fileId(const KZephSubPage *page) const { return m_fileIds.value(page); }
    /// `done` is called only when the file is found.
    void queryFileId(KZephSubPage *page, Completion done);

protected slots:
    void onGetRoamingFileListFinished(bool ok, const QString &requestId, const GetRecentFilesResult &result);

private:
    struct PendingFileIdQuery
    {
        QPointer<KZephSubPage> page;
        Completion done;
    };

    WebPageFileIdCacheManager() = default;

    void forget(QObject *page) { m_fileIds.remove(page); }

    QHash<const QObject *, QString> m_fileIds;
    QHash<QString, PendingFileIdQuery> m_pending;
};

} // namespace knubodlg
