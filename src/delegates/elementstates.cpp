/*
 * Decides from a set of document facts whether a pane element is hidden, shown or active. Nothing
 * is remembered between calls, so equal facts give equal answers. The small predicates build on
 * each other, from an open document to a ready one to a synced one, and documentElementState()
 * combines them with the place where the file lies.
 */
#include "delegates/elementstates.h"

namespace knubodlg {

namespace {

using enum FileSrcType;

bool liesIn(const DocumentFacts &facts, auto... places)
{
    return ((facts.fileSrc == places) || ...);
}

/// In the user's or the company's cloud, which shared and secret files are not.
bool isInOwnCloud(const DocumentFacts &facts)
{
    return liesIn(facts, MyCloud, Enterprise, RoamingCloud, RoamingLocal, SyncFolder, DesktopSync);
}

bool isOpen(const DocumentFacts &facts)
{
    return !facts.loading && !facts.unactivated;
}

// An open document is ready only once its cloud copy is current, so loading and unactivated pages
// never are.
bool isReady(const DocumentFacts &facts)
{
    return isOpen(facts) && facts.cloudCopyCurrent;
}

bool hasAssociatedDocuments(const DocumentFacts &facts)
{
    // A file that lies only in the roaming cloud qualifies just with automatic roaming on; synced
    // local files do not need that mode.
    const bool roams = isReady(facts) && facts.cloudDocuments && liesIn(facts, RoamingCloud) && facts.autoRoaming;
    return facts.hasItemPath && (isSyncedLocalFile(facts) || roams);
}

int activeIf(bool condition)
{
    return condition ? kElementActive : kElementHidden;
}

} // namespace

bool isSyncedLocalFile(const DocumentFacts &facts)
{
    return isReady(facts) && facts.cloudDocuments && liesIn(facts, RoamingLocal, SyncFolder, DesktopSync);
}

int documentElementState(PaneElement element, const DocumentFacts &facts)
{
    switch (element) {
    case PaneElement::Title:
        return facts.renamable ? kElementActive : kElementShown;
    case PaneElement::Location:
        // The secret folder is named but cannot be opened from here. Without a known or saved
        // place the element is hidden.
        return liesIn(facts, SecretFolder) ? kElementShown : activeIf(!liesIn(facts, None, Unsaved));
    case PaneElement::MoveTo:
    case PaneElement::EditUsingLocal:
        return kElementHidden;
    case PaneElement::RecentSaveTime:
        // The two flags are independent: an upload takes away kElementEnabled, an unsaved document
        // kElementShown. A saved document being uploaded thus gets kElementShown alone, and an
        // unsaved one in the same state gets 0.
        return (liesIn(facts, Unsaved) ? 0 : kElementShown) | (facts.uploading ? 0 : kElementEnabled);
    case PaneElement::CloudDocumentRow:
        return activeIf(liesIn(facts, Local) && !facts.unactivated);
    case PaneElement::NotSavedRow:
        return activeIf(liesIn(facts, Unsaved));
    case PaneElement::AssociateRow:
        return activeIf(facts.hasItemPath && isSyncedLocalFile(facts));
    case PaneElement::ShareRow:
        return activeIf(facts.localState == LocalStateKind::Waiting && liesIn(facts, MyCloud, RoamingCloud));
    case PaneElement::ModifiedRow:
        return activeIf(!liesIn(facts, Unsaved) && facts.dirty);
    case PaneElement::LocalCard:
        // This card and the cloud card are never active together, because their lists of places do
        // not overlap.
        return activeIf(facts.cloudDiskArea && isOpen(facts) && liesIn(facts, Local, Unsaved));
    case PaneElement::CloudCard:
        return activeIf(facts.cloudDiskArea && isReady(facts) && isInOwnCloud(facts));
    case PaneElement::Download:
        return activeIf(liesIn(facts, MyCloud, Enterprise, SyncFolder, DesktopSync));
    case PaneElement::ConvertToOnline:
        // coEditingOpen separates this element from the next, so at most one of them is active.
        // Returning needs neither the turnToOnline switch nor offers itself for local files.
        return activeIf(!facts.pdf && (isInOwnCloud(facts) || liesIn(facts, Local, Unsaved)) && facts.turnToOnline
                        && !facts.coEditingOpen);
    case PaneElement::ReturnToCollaboration:
        return activeIf(!facts.pdf && isInOwnCloud(facts) && facts.coEditingOpen);
    case PaneElement::AssociatedDocuments:
        return activeIf(hasAssociatedDocuments(facts));
    // An element without a rule of its own is not restricted, so one that must be hidden at times
    // needs a case above.
    default:
        return kElementUnrestricted;
    }
}

} // namespace knubodlg
