#pragma once

#include "controls/documenttypes.h"
#include "delegates/delegatetypes.h"

namespace knubodlg {

/// What decides which parts of an office document's detail pane show.
struct DocumentFacts
{
    FileSrcType fileSrc = FileSrcType::None;
    LocalStateKind localState = LocalStateKind::None;
    bool loading = false;
    bool unactivated = false;
    bool cloudCopyCurrent = false;
    bool hasItemPath = false;
    bool uploading = false;
    bool dirty = false;
    bool renamable = false;
    bool pdf = false;
    bool coEditingOpen = false;

    // The installation and the account.
    bool cloudDocuments = false;
    bool cloudDiskArea = false;
    bool turnToOnline = false;
    bool autoRoaming = false;
};

/// Whether the document is a file of the user's own that the cloud keeps a current copy of.
bool isSyncedLocalFile(const DocumentFacts &facts);

/// A set of the `kElement` bits.
int documentElementState(PaneElement element, const DocumentFacts &facts);

} // namespace knubodlg
