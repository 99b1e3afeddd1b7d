#include "controls/globalresource.h"

namespace knubodlg::helper {

namespace {

/// The kind of document that a reason names; null when it names none.
const char *refusedKind(RenameNotSupportType reason)
{
    using enum RenameNotSupportType;
    switch (reason) {
    case PageLoading:
    case Loading:
        return "Loading document";
    case Inactive:
        return "Inactive document";
    case NewDocument:
        return "create document";
    case SharedWorkbook:
        return "YgoShare document";
    case Attachment:
        return "Attachment document";
    case SharedDocument:
        return "Share document";
    case LocalDocument:
        return "Local document";
    case Uploading:
        return "Uploading document";
    case NetworkDocument:
        return "net document";
    case ReadOnly:
        return "ReadOnly document";
    case HistoryVersion:
        return "HistoryVersion";
    default:
        return nullptr;
    }
}

} // namespace

QString KNuboGlobalResource::translate(const char *text)
{
    return tr(text);
}

QString getRenameNotSupportText(RenameNotSupportType reason)
{
    if (reason == RenameNotSupportType::SameNameAsOpenTable)
        return KNuboGlobalResource::tr("Does not support the same name as the opened table");
    const char *kind = refusedKind(reason);
    if (!kind)
        return {};
    // A language that needs a space between the two puts it into the second.
    return KNuboGlobalResource::translate(kind)
           + KNuboGlobalResource::tr("does not support direct renaming at the moment");
}

} // namespace knubodlg::helper
