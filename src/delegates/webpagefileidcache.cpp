/*
 * Finds the cloud file behind a web page by fetching a short list of recent files and matching
 * their names with the page's window title. A query waits in m_pending under its request id; the
 * reply takes it out, stores the file id for the page and then calls the completion. A failed,
 * outdated or matchless reply ends the query without a call, as does a page destroyed in the
 * meantime.
 */
#include "delegates/webpagefileidcache.h"

#include "core/requests.h"
#include "runtime/cloudpath.h"

namespace knubodlg {

namespace {

constexpr int kRecentFileCount = 20;

QString baseNameOf(const std::string &path)
{
    // Cuts at the first dot, not the last: "plan.v2.docx" gives "plan".
    return nxl::cloudpath::fileName(QString::fromStdString(path)).section('.', 0, 0);
}

} // namespace

WebPageFileIdCacheManager *WebPageFileIdCacheManager::instance()
{
    static WebPageFileIdCacheManager cache;
    return &cache;
}

void WebPageFileIdCacheManager::queryFileId(KZephSubPage *page, Completion done)
{
    tyx::nubo::GetRecentFilesArg arg;
    arg.count = kRecentFileCount;
    arg.offset = 0;
    arg.needSync = false;
    const QString requestId = request::send("getRecentRoamingFiles", arg, this, "onGetRoamingFileListFinished");
    if (!requestId.isEmpty())
        m_pending.insert(requestId, {page, std::move(done)});
}

void WebPageFileIdCacheManager::onGetRoamingFileListFinished(bool ok, const QString &requestId,
                                                             const GetRecentFilesResult &result)
{
    const PendingFileIdQuery query = m_pending.take(requestId);
    if (!query.page || !query.done || !reply::succeeded(ok, result) || !result.message.empty() || result.outdated)
        return;

    const auto file = std::ranges::find_if(result.files, [&](const tyx::nubo::RoamingFileRecord &each) {
        return each.appName == "Browser" && baseNameOf(each.path) == query.page->windowTitle();
    });
    if (file == result.files.end())
        return;

    const QString fileId = QString::fromStdString(file->fileId);
    m_fileIds.insert(query.page, fileId);
    // The key is a bare pointer, so the entry must go with the page: a later page at the same
    // address would otherwise inherit its file id.
    connect(query.page, &QObject::destroyed, this, &WebPageFileIdCacheManager::forget, Qt::UniqueConnection);
    query.done(query.page, fileId);
}

} // namespace knubodlg
