#pragma once

#include "opening/loadinginfo.h"

#include <optional>

// The links on which the host shows a page's document online instead of a local copy.
namespace loading {

/// Who asked for the document, as the host noted it on the document's sub page.
struct OpenOrigin
{
    QString from;
    QString startTime;
    int openFrom = 0; ///< The client that asked to edit on this computer; 0 for none.
};

/// For a document that is edited online, or is final.
QString onlineDocumentLink(const LoadingInfoV2 &page, bool isFinal);

/// For a document that may be read, but not downloaded. Without an origin the address has no query.
QString deniedDownloadLink(const LoadingInfoV2 &page, const std::optional<OpenOrigin> &origin);

} // namespace loading
