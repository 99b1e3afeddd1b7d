#include "tabpane/rowvisibility.h"

namespace knubodlg {

RowVisibility rowsFor(const RowFacts &facts)
{
    using enum FileSrcType;
    const FileSrcType type = facts.location;
    const bool ready = !facts.notReady && !facts.pathUnknown;
    const bool unsaved = type == Unsaved;
    const bool hasLocalOriginal = type == RoamingLocal || type == SyncFolder || type == DesktopSync;
    const bool firstUploadOpen = !facts.cloudVersion && facts.uploadOpen;
    const bool actionable = ready && !unsaved && !facts.historyVersion && !firstUploadOpen;
    const bool star = facts.stars && actionable && type != SecretFolder;

    RowVisibility rows;
    rows.share = actionable && facts.cloudDocuments;
    rows.hollowStar = star && facts.starred == false;
    rows.filledStar = star && facts.starred == true;

    rows.revisionTitle = facts.historyRevisions && facts.hasHistoryId && !facts.cooperated;
    rows.location = !rows.revisionTitle;
    rows.locationWarning = facts.pathUnknown || unsaved;
    rows.openLocation = !rows.locationWarning && type != SecretFolder;

    rows.cloudVersionsLink = facts.cloudVersion && facts.cloudDocuments;
    rows.cloudCopy = ready && rows.cloudVersionsLink && hasLocalOriginal;
    rows.recentlySaved =
        ready && facts.cloudDocuments && !unsaved && (!facts.cloudVersion || (type != None && !hasLocalOriginal));

    rows.historyActions = facts.historyPrivilege && facts.historyVersion && !facts.cooperated;
    rows.historyLink = (type == Local || facts.cloudVersion) && !facts.neverInCloud && !rows.historyActions
                       && !facts.collaborationService;

    rows.uploadTipDue = !facts.notReady && facts.cloudDocuments && (type == Local || unsaved);
    rows.uploadTip = rows.uploadTipDue && !facts.neverInCloud;
    rows.uploadButton = unsaved || !facts.collaborationService;
    return rows;
}

} // namespace knubodlg
