/*
 * Serves a cloud file shown by a page that is reached only through method names. File information
 * and rename results arrive later through callbacks, when another tab may be bound, so each
 * callback compares its file id with the bound one before it touches this delegate's data. The
 * suffix, the loading flag and the page connections belong to one binding and are cleared by
 * reset.
 */
#include "delegates/onlinedelegate.h"

#include "controls/helper.h"
#include "core/requests.h"
#include "shell/cloudsvrproxy.h"
#include "shell/page.h"
#include "shell/subpage.h"
#include "shell/tab.h"

#include <QFileInfo>

namespace knubodlg {

namespace {

constexpr int kToastMsec = 2000;

} // namespace

OnlineTabStatusDelegate::OnlineTabStatusDelegate(const char *renameNotice)
    : m_renameNotice(renameNotice)
{
}

void OnlineTabStatusDelegate::reset()
{
    // The list is emptied first and the old connections are then cut, so signals from the previous
    // page no longer reach this delegate.
    for (const QMetaObject::Connection &connection : std::exchange(m_pageConnections, {}))
        disconnect(connection);
    m_fileSuffix.clear();
    m_loading = false;
    CommonTabStatusDelegate::reset();
}

KZephPage *OnlineTabStatusDelegate::boundPage() const
{
    return subPage() ? subPage()->page() : nullptr;
}

QString OnlineTabStatusDelegate::tabTitle() const
{
    return tab() ? tab()->titleText() : QString();
}

QString OnlineTabStatusDelegate::askPage(const char *method, const QString &key) const
{
    QString answer;
    // The page's method must be invokable, take one QString and return a QString; if the call
    // fails, the answer stays empty.
    if (KZephPage *page = boundPage())
        QMetaObject::invokeMethod(page, method, Q_RETURN_ARG(QString, answer), Q_ARG(QString, key));
    return answer;
}

// Ignores the fallback. A base name of "plan" and a suffix of "docx" give "plan.docx"; until the
// file information has arrived, the base name stands alone.
QString OnlineTabStatusDelegate::fileName(const QString &)
{
    return m_fileSuffix.isEmpty() ? baseName() : QString("%1.%2").arg(baseName(), m_fileSuffix);
}

void OnlineTabStatusDelegate::queryFileInfo(const QString &fileId)
{
    m_webHandler.queryFileInfo(fileId, std::bind_front(&OnlineTabStatusDelegate::applyFileInfo, this));
}

void OnlineTabStatusDelegate::applyFileInfo(const QString &fileId, const StringMap &info)
{
    // An answer for a file that is no longer bound would overwrite the data of the current one.
    if (fileId != itemData().fileId())
        return;
    m_fileSuffix = QFileInfo(info.value(itemkey::kFileName)).suffix();
    // The brackets make one update of both changes. The item data goes in first because the file
    // source is derived from the path in it.
    beginUpdate();
    setItemData(info, false);
    setFileSrc(helper::fileSrcFromPath(itemFilePath(), false, false));
    endUpdate();
}

bool OnlineTabStatusDelegate::canRename(const QString &, RenameNotSupportType *reason)
{
    return WebDocumentHandler::checkRenameSupport(itemFilePath(), fileSrc(), reason);
}

void OnlineTabStatusDelegate::rename(const QString &newName)
{
    // The renamed file's page and tab get the name also when another tab is bound by then.
    const auto done = [this, renamed = QPointer(subPage())](const QString &fileId, const StringMap &result) {
        // Checked when the result arrives, not when the rename was requested, as the binding may
        // have changed in between.
        const bool bound = fileId == itemData().fileId();
        if (result.contains(itemkey::kErrorMessage)) {
            // The pane shows the error while the file is still bound; otherwise a toast does,
            // since the pane now describes another file.
            if (bound)
                emit sigRenameError(result.value(itemkey::kErrorMessage));
            else
                showToast({}, kToastError, result.value(itemkey::kErrorMessage), kToastMsec, true);
            return;
        }

        // Cuts only the last suffix: "a.b.docx" gives "a.b".
        const QString base = QFileInfo(result.value(itemkey::kFileName)).completeBaseName();
        // The pointer is null once the renamed subpage has been closed; then neither page nor tab
        // is told.
        if (renamed && renamed->page())
            QMetaObject::invokeMethod(renamed->page(), m_renameNotice, Q_ARG(QString, base));
        if (KZephTab *tab = renamed ? renamed->getTab() : nullptr)
            tab->setText(base);
        if (bound) {
            setValue(itemkey::kFileName, result.value(itemkey::kFileName));
            setTitle(base);
        }
    };
    m_webHandler.rename(itemData().fileId(), itemData().groupId(), newName, done);
}

void OnlineTabStatusDelegate::moveToFolder()
{
    m_pathHandler.moveToFolder({itemData().fileId()}, itemData().groupId(), itemValue(itemkey::kFileName));
}

bool OnlineTabStatusDelegate::shareLink(const QString &)
{
    // Both ids are needed for the request. The result says only that it went out, not that the
    // dialog appeared.
    if (itemData().fileId().isEmpty() || itemData().groupId().isEmpty())
        return false;
    tyx::nubo::ShowFileShareDlgArg arg;
    arg.fileId = itemData().fileId().toStdString();
    arg.fileName = itemValue(itemkey::kFileName).toStdString();
    arg.__set_groupId(itemData().groupId().toStdString());
    return !request::send("showFileShareDlg", arg).isEmpty();
}

bool OnlineTabStatusDelegate::openLocationPath(bool *isLocal)
{
    if (isLocal)
        *isLocal = false;
    // Establishes what showLocation relies on, above all the proxy, which it uses without a check.
    // The order keeps showLocation from running unless everything before it holds.
    return !itemFilePath().isEmpty() && !itemData().fileId().isEmpty() && cloudProxy() && showLocation();
}

bool OnlineTabStatusDelegate::showLocation()
{
    // The cloud disk does not list what others have shared.
    if (fileSrc() == FileSrcType::ReceivedShare && showInStartPage(itemFilePath()))
        return true;
    // Also the fallback for a received share when the start page cannot be reached. The result is
    // true however the cloud disk responds.
    cloudProxy()->openVirtualCloudDisk(helper::currentUserId(), itemData().fileId(), itemFilePath(), "detailPane",
                                       false);
    return true;
}

bool OnlineTabStatusDelegate::showInStartPage(const QString &pathArgument)
{
    const QString command =
        QString("loadCloudFiles&%1&%2&%3").arg(pathArgument, itemValue(itemkey::kItemIds), itemValue(itemkey::kItemId));
    return helper::navigateStartPage(boundPage(), command, false);
}

} // namespace knubodlg
