/*
 * Keeps the star of the shown document in step with the cloud and handles the share button. The
 * state is asked for when wanted, shown through setStarred(), and replaced by the last remembered
 * one when the cloud gives no answer. A click sends a request and the star changes only after a
 * successful reply. Replies are matched by call id to the document they were sent for, so a late
 * one cannot alter the star of another document. Sharing goes through a web dialog or the document
 * page, depending on what the runtime supports.
 */
#include "tabpane/filepane.h"

#include "config/log.h"
#include "controls/buttons.h"
#include "controls/starmemory.h"
#include "core/requests.h"
#include "messages/dcx.h"
#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/cloudsvrproxy.h"
#include "shell/tyxsubpage.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>

namespace knubodlg {

namespace {

constexpr int kStarTagId = 1;

KLiteButton *makeStarButton(const QString &name, const QString &icons, QWidget *parent)
{
    auto *button = new KLiteButton(parent, KLiteButton::SizeType::Custom);
    KLiteUi::setSpyName(button, name);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(KDrawHelper::loadIcon(icons));
    button->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    button->setFixedSize(KLiteStyle::dpiScaledSize(16, FilePaneStyle::kLineHeight));
    // Starts hidden, because at this point it is not known whether the file is starred.
    button->hide();
    return button;
}

/// An argument that names the item's file; nothing when the cloud has no such file yet.
template <class Argument>
std::optional<Argument> starArgument(const CloudItemData &item)
{
    if (item.fileId().isEmpty() || item.groupId().isEmpty())
        return std::nullopt;
    Argument argument;
    argument.fileId = item.fileId().toStdString();
    argument.groupId = item.groupId().toStdString();
    return argument;
}

} // namespace

void KZephTabFilePane::addShareAndStarButtons(QBoxLayout *row)
{
    m_shareButton = FilePaneStyle::makeIconLink(
        "label_panel_share_normal;label_panel_share_hover;label_panel_share_click", tr("Share"), 40, m_fileNameRow);
    m_shareButton->setVisible(panesettings::isShareOffered());
    connect(m_shareButton, &QAbstractButton::clicked, this, &KZephTabFilePane::onShareFileClicked);

    m_hollowStar = makeStarButton(
        "hollowStar",
        "label_panel_not_star_target_normal;label_panel_not_star_target_hover;label_panel_not_star_target_click",
        m_fileNameRow);
    // The slots are named after the star that is showing, not after the result: the hollow star's
    // slot adds the star, and the filled star's slot removes it.
    connect(m_hollowStar, &QAbstractButton::clicked, this, &KZephTabFilePane::onUnstarTargetClicked);
    m_filledStar = makeStarButton(
        "filledStar", "label_panel_star_target_normal;label_panel_star_target_hover;label_panel_star_target_hover",
        m_fileNameRow);
    connect(m_filledStar, &QAbstractButton::clicked, this, &KZephTabFilePane::onStarTargetClicked);

    row->addSpacing(KLiteStyle::px(6));
    row->addWidget(m_shareButton, 0, Qt::AlignTop);
    row->addSpacing(KLiteStyle::px(8));
    row->addWidget(m_hollowStar, 0, Qt::AlignTop);
    row->addWidget(m_filledStar, 0, Qt::AlignTop);
}

// A history version and a document without a file id are not asked about, and the present star
// state is left untouched.
void KZephTabFilePane::getStarTargetState()
{
    if (panesettings::isStarEnabled() && !isHistoryVersion() && !m_document.item.fileId().isEmpty())
        getStarItemInfo(kStarTagId, m_document.item.fileId());
}

void KZephTabFilePane::getStarItemInfo(int tagId, const QString &fileIds)
{
    logInfo("labelpanel KZephTabFilePane::getStarItemInfo");
    // Drops the star of the document shown before, which would otherwise stay up until the reply
    // arrives.
    setStarred(false);
    const StringMap arguments{{"tagid", QString::number(tagId)}, {"fileids", fileIds}};
    const QString callId = request::call("getStarItemInfo", arguments, this, "onGetStarItemInfo");
    // An empty id means no reply is to be waited for, so the remembered state is shown at once.
    if (callId.isEmpty())
        setStarred(lastSeenStar(m_document.item.fileId()));
    expectReply(callId, m_document);
}

// Without a page the lookup gets an empty map and rests on the file id alone. The result may be
// empty, which setStarred() takes as unknown.
std::optional<bool> KZephTabFilePane::lastSeenStar(const QString &fileId)
{
    const KZephTyxSubPage *page = documentPage();
    return starmemory::lastSeen(fileId, page ? page->getClouldFileInfo() : StringMap());
}

void KZephTabFilePane::onGetStarItemInfo(bool ok, const QString &callId, const NuboIpcResult &result)
{
    // Takes the document that was current when the call was made. If the pane has moved on to
    // another, the reply is dropped.
    const auto document = takeDocument(callId);
    if (!document || !isShown(*document))
        return;
    const QString fileId = document->item.fileId();
    if (reply::succeeded(ok, result)) {
        // Being listed is what counts; the value under the id is not looked at. For file "123", an
        // item_map with the key "123" means starred, and an empty or absent map means not starred.
        const bool starred = reply::json(result, "response").value("item_map").toObject().contains(fileId);
        starmemory::remember(fileId, starred);
        setStarred(starred);
    } else {
        // Where nobody can say, the star is neither: an empty one would say that it is not starred.
        setStarred(lastSeenStar(fileId));
    }
}

// Three states: starred, not starred, and empty for unknown. The buttons are brought up to date by
// updateVisibility(), so the star should be changed through here and not by writing
// m_state.starred.
void KZephTabFilePane::setStarred(std::optional<bool> starred)
{
    m_state.starred = starred;
    updateVisibility();
}

void KZephTabFilePane::onUnstarTargetClicked()
{
    // One pending id guards both stars, so a second click cannot send the opposite request while
    // the first is still open.
    if (!m_pendingStarCall.isEmpty())
        return;
    _activateTab();
    // A local file has no cloud entry to put a star on, so it is handed to the upload with the
    // action "add". No star call is made, and m_pendingStarCall stays empty.
    if (m_document.isLocal) {
        hideOwnerPane();
        if (KZephTyxSubPage *document = documentPage()) {
            dataReport("filetagattribute_addstar_click");
            uploadLocalFile(*document, "add", m_document.localPath);
        }
        return;
    }

    if (!cloudProxy())
        return;
    if (auto argument = starArgument<tyx::nubo::SetStarItemArg>(m_document.item)) {
        argument->source = "file";
        // If no id comes back the member stays empty, and the next click is not held up.
        m_pendingStarCall = request::send("setStarItem", *argument, this, "onSetStarItem");
        expectReply(m_pendingStarCall, m_document);
    }
    dataReport("filetagattribute_addstar_click");
}

// The star stays filled until onCancelStarItem() hears of success; a failed request therefore
// needs nothing put back.
void KZephTabFilePane::onStarTargetClicked()
{
    if (!m_pendingStarCall.isEmpty())
        return;
    _activateTab();
    if (const auto argument = starArgument<tyx::nubo::CancelStarItemArg>(m_document.item)) {
        m_pendingStarCall = request::send("cancelStarItem", *argument, this, "onCancelStarItem");
        expectReply(m_pendingStarCall, m_document);
    }
    dataReport("filetagattribute_cancelstar_click");
}

void KZephTabFilePane::onSetStarItem(bool ok, const QString &callId, const SetStarItemResult &result)
{
    finishStarCall(callId, reply::succeeded(ok, result), true);
}

void KZephTabFilePane::onCancelStarItem(bool ok, const QString &callId, const CancelStarItemResult &result)
{
    finishStarCall(callId, reply::succeeded(ok, result), false);
}

// The document is taken out before the id is compared, so a reply that is not the awaited one
// leaves no entry behind. Clearing the pending id on failure as well lets the user click again.
void KZephTabFilePane::finishStarCall(const QString &callId, bool succeeded, bool starred)
{
    const auto document = takeDocument(callId);
    if (callId != m_pendingStarCall)
        return;
    m_pendingStarCall.clear();
    // The memory is updated even if the pane now shows another document, since the star belongs to
    // the file; only the display depends on isShown().
    if (succeeded && document)
        starmemory::remember(document->item.fileId(), starred);
    if (succeeded && document && isShown(*document))
        setStarred(starred);
}

void KZephTabFilePane::onShareFileClicked()
{
    // Reported before the page is looked up, so a click that leads nowhere is counted too.
    dataReport("filetagattribute_share_click");
    KZephTyxSubPage *document = documentPage();
    if (!document)
        return;
    _activateTab();
    hideOwnerPane();
    if (zullite::isSupported(zullite::CollaborationService))
        shareByWebDialog();
    else
        document->docShareLink("FileStatePanel");
}

void KZephTabFilePane::shareByWebDialog()
{
    showWebDialog("share");
}

void KZephTabFilePane::showWebDialog(const QString &actionType)
{
    const KZephApplication *application = KZephApplication::instance();
    KCloudSvrProxy *service = application ? application->collaborationChannel() : nullptr;
    if (!service)
        return;
    // A signed-out user is sent to the login and the dialog is not opened afterwards; it takes
    // another click.
    if (!service->isLoggedIn()) {
        service->request("login");
        return;
    }

    dcx::ShowWebDialogArg argument;
    argument.needRequestInfo = true;
    argument.actionType = actionType.toStdString();
    argument.operaInfo = m_document.item.fileId().toStdString();
    service->asyncCall("showWebDialog", argument);
}

} // namespace knubodlg
