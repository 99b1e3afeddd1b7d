#pragma once

#include "controls/documenttypes.h"

#include <optional>

namespace knubodlg {

/// All that the visibility of the file pane's rows depends on.
struct RowFacts
{
    FileSrcType location = FileSrcType::None;
    bool notReady = false;     ///< still loading, or never activated
    bool pathUnknown = false;  ///< not a new document, yet without a file so far
    bool cloudVersion = false; ///< the cloud has a version of this file
    bool uploadOpen = false;   ///< an upload runs or has failed
    bool hasHistoryId = false;
    bool historyVersion = false; ///< the tab shows an earlier version
    bool cooperated = false;
    std::optional<bool> starred = false; ///< none while nobody could say: neither star shows
    bool neverInCloud = false;           ///< a kind of file that keeps no versions

    // What the installation offers.
    bool cloudDocuments = true;
    bool historyRevisions = false;
    bool collaborationService = false;
    bool stars = false;
    bool historyPrivilege = false;
};

struct RowVisibility
{
    bool share = false;
    bool hollowStar = false;
    bool filledStar = false;
    bool location = false;
    bool locationWarning = false;
    bool openLocation = false;
    bool cloudCopy = false; ///< the cloud-location and cloud-version rows
    bool cloudVersionsLink = false;
    bool recentlySaved = false;
    bool revisionTitle = false; ///< that row is about an earlier version
    bool historyLink = false;
    bool historyActions = false; ///< "Save as", "Restore" and the link below them
    bool uploadTipDue = false;   ///< counts as shown in the reports, whatever the kind of file
    bool uploadTip = false;
    bool uploadButton = false;
};

RowVisibility rowsFor(const RowFacts &facts);

} // namespace knubodlg
