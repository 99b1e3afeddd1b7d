// Why a relay cannot deliver its document, and the way out that fits.

#include "loading/loadingwindow.h"

#include "config/domainurl.h"
#include "core/addin.h"
#include "core/currentuser.h"
#include "core/pagebrowser.h"
#include "core/requests.h"
#include "loading/pagefacts.h"
#include "loading/relaynotice.h"

#include "runtime/settings.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "widgets/litecontentdlg.h"
#include "widgets/litestyle.h"

using namespace loading;
using Window = KZephWindowLoadingWidgetV2;
using Outcome = Window::RelayOutcome;

namespace {

/// A reason for which the cloud refuses the other device's upload.
struct UploadLimit
{
    // Compared with the lower-cased error text, so an entry written with a capital letter would
    // never be found.
    const char *error;
    Outcome outcome;
    // Sent in the failure report of the relay label. For the two size limits it is also the type
    // in the oversize event.
    const char *failureCode;
    const char *bubbleType;
    // Null where the bubble is to carry no UploadLimitType, as for a full space.
    const char *limitType;
};

// Both the dialogs and the bubble read this table. A new row needs a matching branch in
// questionFor, which gives the cloud space text to any outcome other than the two size limits.
constexpr UploadLimit kUploadLimits[] = {
    {"exceed_limit", Outcome::OverFreeLimit, "10mb", "filesizelimit_disk", "FreeUserFileSizeLimit"},
    {"exceed_vip_limit", Outcome::OverMemberLimit, "2gb", "filesizelimit_disk", "VipUserFileSizeLimit"},
    {"exceed_space", Outcome::SpaceFull, "oversize", "cloudfull_disk", nullptr},
};

// Letter case is ignored: "EXCEED_SPACE" becomes "exceed_space" and gives the third row. An
// unknown or empty text gives null, which showTransferLimitDialog treats as a plain refusal. The
// result points into the static table and is not to be freed.
const UploadLimit *limitNamed(const QString &error)
{
    const auto found = std::ranges::find(kUploadLimits, error.toLower(), &UploadLimit::error);
    return found == std::end(kUploadLimits) ? nullptr : found;
}

// Callers fill this by position as well as by name, so the order of the members matters to them: a
// new member belongs at the end, with a default.
struct Question
{
    QString title;
    QString content;
    QString acceptText;
    bool canCancel = true;
    int height = 0; ///< 0 leaves the dialog its own size.
    QString themeClass = {};
};

/// Whether the user accepted; nothing when the dialog went with its window.
std::optional<bool> ask(Window *parent, const Question &question)
{
    // The dialog can be destroyed together with the window while exec() is still running. The
    // QPointer turns null then, where a raw pointer would dangle.
    const QPointer dialog(new KLiteContentDlg(parent, KLiteContentDlg::IconType::Warning));
    if (question.height > 0)
        dialog->setCustomFrameSize(KLiteStyle::dpiScaledSize(428, question.height));
    if (!question.themeClass.isEmpty())
        dialog->setThemeClassName(question.themeClass);
    dialog->setTitle(question.title);
    dialog->setContent(question.content);
    dialog->setButtonText(KLiteContentDlg::AcceptButton, question.acceptText);
    if (question.canCancel)
        dialog->setButtonText(KLiteContentDlg::RejectButton, Window::tr("cancel"));
    else
        dialog->setOnlyButton(KLiteContentDlg::AcceptButton);
    // Over the middle it would hide the ring and the name of the document that it speaks of.
    parent->placeQuestion(dialog);

    // A nested event loop runs in here, during which pages can finish or close. Callers must
    // therefore not use a page pointer that they took before ask().
    const int result = dialog->exec();
    // The window may be gone as well, so a caller that gets nothing back has to return without
    // touching its members.
    if (!dialog)
        return std::nullopt;
    // exec() does not delete the dialog, which would otherwise stay with its parent for as long as
    // the window lives.
    delete dialog;
    // Whatever ends the dialog other than the accept button counts as a no.
    return result == KLiteContentDlg::AcceptResult;
}

Question questionFor(Outcome outcome)
{
    if (outcome == Outcome::OverFreeLimit) {
        return {.title = Window::tr("get document failed"),
                .content = Window::tr("file size exceeds transfer limit,upgrade vip can transfer larger files"),
                .acceptText = Window::tr("upgrade vip"),
                .themeClass = "KLiteContentDlgOrangeButton"};
    }
    // Nothing can be bought or chosen here, so the question has a single button.
    if (outcome == Outcome::OverMemberLimit) {
        return {Window::tr("get document failed"),
                Window::tr("file size exceeds transfer limit,unsupported transfer file"), Window::tr("ok"), false};
    }
    return {Window::tr("TYX cloud space is full"), Window::tr("Your TYX cloud space is full,unsupported transfer file"),
            Window::tr("manager cloud space")};
}

void reportRelayOversizeShow(const QString &type)
{
    postGeneralEvent("workspace_ralaydoc_oversizeshow", {{"type", type}});
}

} // namespace

// Asks nothing but an acknowledgement when the document exists only on the other device, and
// otherwise offers the latest version in the cloud. The page can vanish while a dialog is open, so
// after ask() only docId is used.
void KZephWindowLoadingWidgetV2::showRelayFailedDialog(int docId)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    // Copied before the dialog opens, because the page that holds it may not outlive the dialog.
    const QString device = page->relayInfo["deviceName"].toString();

    if (page->relayInfo["ftype"].toInt() == OnlyOnOtherDevice) {
        postGeneralEvent("heels_label_failedshow");
        const QString content =
            tr("get document failed, document can be accessed after document uploaded in device %1.").arg(device);
        // The test is for an answer, not for its value: with one button, dismissing the dialog
        // gives false, and the page is to be closed all the same.
        if (ask(this, {tr("get document failed"), content, tr("ok"), false, 180}).has_value())
            _closeSubPage(docId);
        return;
    }

    postGeneralEvent("workspace_ralaydoc_abnormalshow");
    // Without a device name the sentence is a different one, since an empty %1 would leave a hole
    // in it.
    const QString content = device.isEmpty() ? tr("The latest document content of the device cannot be obtained,Do you "
                                                  "want to load the latest document version?")
                                             : tr("The latest document content of the device %1 cannot be obtained,Do "
                                                  "you want to load the latest document version?")
                                                   .arg(device);
    const std::optional<bool> load =
        ask(this, {tr("Failed to get device document progress"), content, tr("ok"), true, 200});
    if (!load)
        return;
    if (!*load)
        _closeSubPage(docId);
    else if (_isRelaying(docId))
        startDownloadCloudFile(docId);
    postGeneralEvent("workspace_ralaydoc_abnormalclick", {{"button", *load ? "yes" : "no"}});
}

// Reports the outcome, then tells the user through the bubble, where the add-in supports it, or
// through a dialog. An error that names no limit goes to showRelayFailedDialog, which closes the
// page or loads the cloud version by itself.
void KZephWindowLoadingWidgetV2::showTransferLimitDialog(int docId, const QString &error, const QString &fileName,
                                                         const QString &sizeText, int fileType)
{
    const UploadLimit *limit = limitNamed(error);
    _reportRelay(docId, limit ? limit->outcome : Outcome::Refused); // before a dialog can end the page
    reportRelayLabelFailed(fileType, limit ? limit->failureCode : "upload_fail");
    if (!limit)
        return showRelayFailedDialog(docId);

    if (const IAddIn *addIn = IAddIn::instance(); addIn && addIn->isFeatureSupported("labelsync_uploadlimitbubble")) {
        _showUploadLimitBubble(error, fileName, sizeText);
        _closeSubPage(docId);
        return;
    }

    // A full space has an event of its own. The two size limits share one and differ by its type,
    // "10mb" or "2gb".
    if (limit->outcome == Outcome::SpaceFull)
        postGeneralEvent("workspace_ralaydoc_overspacelimitshow");
    else
        reportRelayOversizeShow(limit->failureCode);
    const std::optional<bool> accepted = ask(this, questionFor(limit->outcome));
    if (!accepted)
        return;

    // OverMemberLimit has no branch: its dialog has only an ok button, so there is no choice to
    // report.
    if (limit->outcome == Outcome::OverFreeLimit) {
        if (*accepted)
            openUpgradePage("oversize_label_sync");
        postGeneralEvent("workspace_ralaydoc_over10mbclick", {{"button", *accepted ? "upgrade" : "no"}});
    } else if (limit->outcome == Outcome::SpaceFull) {
        if (*accepted)
            openSpaceManagePage();
        postGeneralEvent("workspace_ralaydoc_overspacelimitclick", {{"button", *accepted ? "space_manage" : "no"}});
    }
    // Reached after a yes and a no alike: with the upload refused, the page has nothing left to
    // wait for.
    _closeSubPage(docId);
}

void KZephWindowLoadingWidgetV2::_showUploadLimitBubble(const QString &error, const QString &fileName,
                                                        const QString &sizeText)
{
    if (!cloudProxy())
        return kPageLog.info("zephApp is null ");

    // The action is turned to text here and becomes a string inside params, which is turned to
    // text in its turn below.
    const QString action =
        JsonHelper::convertQJsonToString({{"Action", "UploadFromWorkarea"}, {"From", "workarea_relay"}});
    QJsonObject params{
        {"FilePath", fileName}, {"FileSize", sizeText}, {"Action", action}, {"updateTransDetailBtn", true}};
    const UploadLimit *limit = limitNamed(error);
    // The key is left out altogether when the limit has no type, rather than sent empty.
    if (limit && limit->limitType)
        params["UploadLimitType"] = limit->limitType;
    request::call("showNuboBubble",
                  {{"type", limit ? limit->bubbleType : ""}, {"params", JsonHelper::convertQJsonToString(params)}});
}

void KZephWindowLoadingWidgetV2::openSpaceManagePage()
{
    const QString url =
        domainUrlWithPath("personalact", "/cloud-act/manage_space?source=label_sync&component=public_label_sync");
    if (!url.isEmpty())
        KNuboDlgHelper::openPageBrowser(url);
}

void KZephWindowLoadingWidgetV2::openUpgradePage(const QString &source)
{
    // Read once per process; a change of the setting takes effect after a restart.
    static const bool throughSdk =
        nxl::KTYXCloudSettings().value("usercenter/isSupportAccountSdkUpdateVip_v2").toBool();
    kacctoutsdk::KAccountSdkProxy *sdk = KNuboDlgHelper::accountSdk();
    // The sdk is used only if the setting, the sdk itself and its switch for this panel all agree.
    // In any other case the payment page is tried, and that needs a main window.
    if (throughSdk && sdk && sdk->isEnable("zephloadingpanel")) {
        m_upgradeConfirmId = sdk->generateConfirmId();
        sdk->upgradeMember({{"src", source}, {"csource", source}, {"confirmId", m_upgradeConfirmId}});
    } else if (KZephCloudSvrProxy *proxy = cloudProxy()) {
        if (KZephMainWindow *window = KZephApplication::instance()->currentMainWindow())
            proxy->openPaymentPage(source, {}, true, window);
    }
}
