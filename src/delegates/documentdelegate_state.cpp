// The questions that the panes and the handlers ask about the document's state.

#include "delegates/documentdelegate.h"

#include "core/currentuser.h"
#include "core/featureswitches.h"
#include "core/textcompare.h"
#include "delegates/elementstates.h"
#include "delegates/failuretexts.h"
#include "delegates/renamehandler.h"
#include "delegates/repairhandler.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"

namespace knubodlg {

// Tells whether the item data describe the file that the page has open. The questions below rely
// on it, as the data may still belong to another path.
bool DocumentTabStatusDelegate::isItemOfPage()
{
    return equalsAnyCase(zullite::toNativeSeparators(itemFilePath()), zullite::toNativeSeparators(documentPath()));
}

bool DocumentTabStatusDelegate::isHistoryVersion()
{
    return isItemOfPage() && !itemData().historyId().isEmpty();
}

bool DocumentTabStatusDelegate::isCloudCopyCurrent()
{
    if (!isItemOfPage())
        return false;
    // For a local roaming file an id is not enough: the cloud must also have given the time of a
    // version. Elsewhere the file id decides.
    return fileSrc() == FileSrcType::RoamingLocal ? itemData().time(itemkey::kFileVersionTime).isValid()
                                                  : !itemData().fileId().isEmpty();
}

// Asks the host's record afresh instead of the merged item data, so the answer may differ from
// localStateKind().
bool DocumentTabStatusDelegate::isFileStateOne()
{
    return m_docPage && hostRecord().fileState() == FileState::Uploading;
}

LocalStateKind DocumentTabStatusDelegate::localStateKind()
{
    // Data that belong to another path count as Idle and so give None.
    switch (isItemOfPage() ? itemData().fileState() : FileState::Idle) {
    case FileState::Uploading:
        return LocalStateKind::Uploading;
    case FileState::Waiting:
        return LocalStateKind::Waiting;
    case FileState::Failed:
        return LocalStateKind::UploadFailed;
    default:
        return LocalStateKind::None;
    }
}

// Waiting does not count here, nor does an upload of a document whose cloud copy is current. A
// local roaming file being uploaded gives true without a valid version time and false with one.
bool DocumentTabStatusDelegate::hasLocalState()
{
    const LocalStateKind kind = localStateKind();
    return !isCloudCopyCurrent() && (kind == LocalStateKind::Uploading || kind == LocalStateKind::UploadFailed);
}

bool DocumentTabStatusDelegate::isCloudActionAvailable()
{
    return !isPageLoading() && !isUnactivated() && fileSrc() != FileSrcType::Unsaved
           && zullite::isSupported(zullite::CloudDocuments) && !isHistoryVersion() && !hasLocalState();
}

bool DocumentTabStatusDelegate::isSyncedLocalFile()
{
    return knubodlg::isSyncedLocalFile(facts());
}

bool DocumentTabStatusDelegate::isSpaceError(int errorCode)
{
    return isQuotaError(UploadError(errorCode));
}

// Both the widget and the suffix must fit: a spreadsheet "a.xlsx" passes, while "a.xlsb" and
// "a.XLSB" do not.
bool DocumentTabStatusDelegate::isShareUnifiedSupported()
{
    static const QStringList excluded =
        QString("xml;uof;rtf;txt;mht;htm;html;mhtml;tyxs;mrvs;dbf;prn;xlsb;ygov").split(';');
    const bool editable = widgetType() == KZephPluginWidget::Writer || widgetType() == KZephPluginWidget::Spreadsheet
                          || widgetType() == KZephPluginWidget::Presentation;
    return editable && !excluded.contains(suffix(), Qt::CaseInsensitive);
}

bool DocumentTabStatusDelegate::canRename(const QString &name, RenameNotSupportType *reason)
{
    return m_renameHandler->checkRenameSupport(name, reason);
}

QString DocumentTabStatusDelegate::repairStatusText()
{
    return m_repairHandler->statusText();
}

// Outside an announcement the facts are read for each call. During one, the first call fills the
// copy and later calls are answered from it.
DocumentFacts DocumentTabStatusDelegate::facts()
{
    if (m_announcedFacts)
        return *m_announcedFacts;
    if (m_announcing > 0)
        return *(m_announcedFacts = currentFacts());
    return currentFacts();
}

// Nothing called from here may go through facts(), as isSyncedLocalFile() does: the copy is filled
// only after this method returns, so the two would call each other without end.
DocumentFacts DocumentTabStatusDelegate::currentFacts()
{
    // checkRenameSupport() wants a place for its reason, which is not used here.
    RenameNotSupportType reason = RenameNotSupportType::None;
    return {.fileSrc = fileSrc(),
            .localState = localStateKind(),
            .loading = isPageLoading(),
            .unactivated = isUnactivated(),
            .cloudCopyCurrent = isCloudCopyCurrent(),
            .hasItemPath = !itemFilePath().isEmpty(),
            .uploading = isFileStateOne(),
            .dirty = m_docPage && m_docPage->isDirty(),
            .renamable = canRename(title(), &reason),
            .pdf = suffix() == "pdf",
            .coEditingOpen = itemValue(itemkey::kShareCooperationState) == "open",
            .cloudDocuments = zullite::isSupported(zullite::CloudDocuments),
            .cloudDiskArea = nxl::kcmc::support("TabPanelAreaWithCloudDisk"),
            .turnToOnline = KNuboDlgHelper::isTurnToOnlineDocumentEnabled(),
            .autoRoaming = KNuboDlgHelper::getNuboUserInfo().roamingMode == kRoamingModeAuto};
}

// A pane asks for each of its rows while it hears of a change, and each answer would read the switches again. The
// facts are taken at the first question, as a change inside the announcement may have altered them.
void DocumentTabStatusDelegate::announceChange(const QList<QString> &keys)
{
    // A counter and not a flag, because an announcement can set off another. With two running it
    // goes from 2 to 1 when the inner one ends, and the outer one still keeps a copy.
    ++m_announcing;
    m_announcedFacts.reset();
    // A listener may destroy the delegate during the call. Its members must not be touched after
    // that, hence the early return.
    const QPointer<QObject> alive(this);
    TabStatusDelegate::announceChange(keys);
    if (!alive)
        return;
    --m_announcing;
    // Facts taken during an inner announcement must not answer the questions that follow it, so
    // the outer one takes them anew.
    m_announcedFacts.reset();
}

int DocumentTabStatusDelegate::elementState(PaneElement element)
{
    return documentElementState(element, facts());
}

} // namespace knubodlg
