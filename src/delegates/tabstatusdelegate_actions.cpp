// Toasts, starring and downloading.

#include "delegates/tabstatusdelegate.h"

#include "controls/helper.h"
#include "controls/starmemory.h"
#include "controls/toast.h"
#include "core/cloudfiledialog.h"
#include "core/requests.h"
#include "delegates/starhandler.h"
#include "messages/nubo.h"
#include "shell/mainwindow.h"
#include "shell/tab.h"
#include "shell/tyxsubpage.h"

namespace knubodlg {

namespace {

// Used for star and permission toasts, and as the default duration of a `Toast`.
constexpr int kToastMs = 2000;
constexpr int kStarTagId = 1;

// Callers fill this by position, and the first three fields are all texts, so reordering them
// would still compile but mix up the values. Trailing fields may be left out: `{path,
// kToastSuccess, text}` gives 2000 ms and no close button.
struct Toast
{
    QString filePath;
    QString type;
    QString text;
    int msec = kToastMs;
    bool showCloseBtn = false;
};

// A document page receives `text` and `notice`, the toast manager `text` and `callback`, so a
// toast uses only one of the two ways to report a click.
struct ToastLink
{
    QString text;
    QString notice;
    TabStatusDelegate::ToastCallback callback = {};
};

// The type travels as text, and any text other than the three constants becomes `Other`.
KNuboDlgToast::Type toastKind(const QString &toastType)
{
    if (toastType == kToastSuccess)
        return KNuboDlgToast::Type::Success;
    if (toastType == kToastError)
        return KNuboDlgToast::Type::Error;
    return toastType == kToastWait ? KNuboDlgToast::Type::Wait : KNuboDlgToast::Type::Other;
}

/// Shows the toast on the document page or, without one, through the toast manager.
void present(QObject *documentPage, const Toast &toast, const ToastLink *link = nullptr)
{
    // The cast gives null both for a null pointer and for an object of another class, and either
    // one leads to the toast manager.
    if (auto *page = qobject_cast<KZephTyxSubPage *>(documentPage)) {
        // Every argument is sent as text: 2000 ms becomes "2000", and the flags become "true" or
        // "false".
        StringMap arguments{{"filePath", toast.filePath},
                            {"toastType", toast.type},
                            {"text", toast.text},
                            {"msec", QString::number(toast.msec)},
                            {"linkToast", link ? "true" : "false"},
                            {"showCloseBtn", toast.showCloseBtn ? "true" : "false"}};
        if (link)
            arguments.insert({{"linkText", link->text}, {"callBackStr", link->notice}});
        page->knubodlgCall("showToast", arguments);
    } else if (link) {
        // The file path, the notice and the close button flag have no counterpart in the manager's
        // calls, so they take effect only on a page.
        KNuboDlgToastManager::instance()->showLinkToast(toastKind(toast.type), KNuboDlgToast::Kind::Link, toast.text,
                                                        link->text, link->callback, nullptr, toast.msec);
    } else {
        KNuboDlgToastManager::instance()->showToast(toastKind(toast.type), toast.text, nullptr, toast.msec);
    }
}

} // namespace

void TabStatusDelegate::showToast(const QString &filePath, const QString &toastType, const QString &text, int msec,
                                  bool showCloseBtn)
{
    present(tyxSubPage(), {filePath, toastType, text, msec, showCloseBtn});
}

void TabStatusDelegate::showLinkToast(const QString &filePath, const QString &toastType, const QString &text, int msec,
                                      const QString &linkText, const QString &callBackStr,
                                      const ToastCallback &callback, bool showCloseBtn)
{
    const ToastLink link{linkText, callBackStr, callback};
    present(tyxSubPage(), {filePath, toastType, text, msec, showCloseBtn}, &link);
}

bool TabStatusDelegate::isStarSupported()
{
    return m_starHandler->isSupported();
}

// False from the first branch means that no star request was sent; the source passed to the
// sign-in lets the action be taken up again afterwards.
bool TabStatusDelegate::setStar(bool star)
{
    if (!isLogin()) {
        hideAndLogin(kLoginSourceStar);
        return false;
    }
    return setStarWithIds(star, m_itemData.fileId(), m_itemData.groupId());
}

// Path, tab and page come from the bound document, while the file id is the caller's, so a star
// can be set before the item data holds an id.
bool TabStatusDelegate::setStarWithIds(bool star, const QString &fileId, const QString &groupId)
{
    Subject document = subject();
    document.fileId = fileId;
    return sendStar(document, star, groupId);
}

bool TabStatusDelegate::sendStar(const Subject &document, bool star, const QString &groupId)
{
    // The document is captured by value, because the delegate may be bound to another tab when the
    // answer comes.
    const auto done = [document](TabStatusDelegate *delegate, bool starred, bool success) {
        // Only the star value depends on what is bound now. The toast goes to the document's own
        // page in either case.
        if (success && delegate->isShowing(document))
            delegate->setValue(itemkey::kStarState, starred ? "1" : "0");
        showStarResultToast(document, starred, success);
    };
    return m_starHandler->setStar(groupId, document.fileId, star, done);
}

// Compares by file id once the item data has one, and by page until then. The test for a null page
// matters, since two missing pages would otherwise count as the same document.
bool TabStatusDelegate::isShowing(const Subject &document)
{
    // A document that has just been uploaded has its id before its record arrives.
    if (m_itemData.fileId().isEmpty())
        return document.page && document.page == tyxSubPage();
    return m_itemData.fileId() == document.fileId;
}

void TabStatusDelegate::showStarResultToast(const Subject &document, bool star, bool success)
{
    // Once the tab is gone, the result is dropped. Without this check the cleared page pointer
    // would send the toast to the toast manager instead.
    const auto *tab = qobject_cast<KZephTab *>(document.tab);
    if (!tab || !tab->subPage())
        return;

    const QString &path = document.localFilePath;
    if (!success) {
        const QString text = star ? tr("Add Star Tag Error") : tr("Remove Star Tag Error");
        present(document.page, {path, kToastError, text, kToastMs, true});
    } else if (star) {
        const ToastLink link{tr("View"), kShowStarFolder};
        present(document.page, {path, kToastSuccess, tr("Add Star Tag ok, quick access")}, &link);
    } else {
        present(document.page, {path, kToastSuccess, tr("Remove Star Tag ok")});
    }
}

// The answer is matched by file id alone, as it changes just one value and shows no toast. For a
// history version nothing is asked and the star value stays as it is.
bool TabStatusDelegate::queryStarState(const QString &fileId)
{
    if (isHistoryVersion())
        return true;
    const auto done = [fileId](TabStatusDelegate *delegate, bool starred, bool success) {
        if (delegate->itemData().fileId() != fileId)
            return;
        // A star that the sync process cannot tell of now, stopped or without a user, is as it was last seen.
        const KZephTyxSubPage *page = delegate->tyxSubPage();
        const std::optional<bool> shown =
            success ? starred : starmemory::lastSeen(fileId, page ? page->getClouldFileInfo() : StringMap());
        // There are three outcomes: "1" for starred, "0" for not starred, and an empty text when
        // the request failed and no earlier state is remembered.
        delegate->setValue(itemkey::kStarState, shown ? (*shown ? "1" : "0") : "");
    };
    if (m_starHandler->getStarItemInfo(kStarTagId, fileId, done))
        return true;
    // With no request under way, the completion is run here as a failed answer, so the value still
    // falls back to the last seen state before false is returned.
    done(this, false, false);
    return false;
}

void TabStatusDelegate::download()
{
    checkDownloadPermission(subject());
}

void TabStatusDelegate::checkDownloadPermission(const Subject &document)
{
    if (document.fileId.isEmpty())
        return;
    // The reply slot is given by name as text, so renaming `onCheckFilePermissionFinished`
    // compiles but needs this string changed too.
    const QString callId =
        request::call("getFileHandlePermission", {{"fileId", document.fileId}, {"userId", helper::currentUserId()}},
                      this, "onCheckFilePermissionFinished");
    if (!callId.isEmpty())
        m_permissionChecks.insert(callId, document);
}

void TabStatusDelegate::onCheckFilePermissionFinished(bool ok, const QString &callId, const NuboIpcResult &result)
{
    // This test must come before `take`, which returns an empty subject for an unknown id; that
    // would end in a toast about no document.
    if (!m_permissionChecks.contains(callId))
        return;

    const Subject document = m_permissionChecks.take(callId);
    // Failure is tested first, because the "download" field counts only in a successful reply. As
    // a text it converts to false when it is empty, "0" or "false", and to true otherwise.
    if (!reply::succeeded(ok, result))
        present(document.page,
                {{}, kToastError, tr("Service exception, unable to download temporarily"), kToastMs, true});
    else if (!QVariant(reply::text(result, "download")).toBool())
        present(document.page, {{}, kToastError, tr("You do not have the download permission"), kToastMs, true});
    else
        startDownload(document);
}

void TabStatusDelegate::startDownload(const Subject &document)
{
    // Checked before the dialog opens, so that the user is not asked for a folder in vain.
    if (!cloudProxy())
        return;

    const StringMap options{
        {"Title", tr("Select dir pls")}, {"ConfirmButton", tr("OK")}, {"AppName", QCoreApplication::applicationName()},
        {"IsOpenDirDialog", "1"},        {"IsShowRecentTab", "0"},    {"IsShowCloudTab", "0"},
        {"IsShowShareFolderTab", "0"},   {"IsShowFavoriteTab", "1"},  {"IsShowCompanyCloudTab", "0"},
        {"IsHideLocalTab", "0"},         {"IsUpLoadFileDialog", "1"}, {"BusinessFrom", "tabdetailpane"}};
    // The main window is looked up from the tab that asked for the download, which need not be the
    // one bound now.
    const QStringList folders =
        KNuboDlgHelper::execCloudFileDialog(options, {}, KZephApplication::findRelativeZephMainWindow(document.tab));
    // No choice, or more than one folder, ends the download without a toast.
    if (folders.size() != 1)
        return;

    tyx::nubo::DownloadFileInfo file;
    file.fileId = document.fileId.toStdString();
    file.historyId = "0";
    file.downloadPath = folders.first().toStdString();
    file.isDirPath = true;
    tyx::nubo::DownloadCloudFilesExArg argument;
    argument.fileInfo = {file};
    argument.extraParam = {{"showProgressBubble", "true"}};
    request::send("downloadCloudFilesEx", argument);
}

} // namespace knubodlg
