// Telling the user why a document cannot be edited. The add-in answers the notice "readOnlyCheck" with one of these.

#include "shell/tyxsubpage.h"

namespace {

using StringMap = KZephTyxSubPage::StringMap;
using CallReply = KZephTyxSubPage::CallReply;

void tell(KZephTyxSubPage &document, const QString &text)
{
    document.knubodlgCall("showToast", {{"text", text}, {"msec", "4000"}});
}

void showReadOnlyMsg(KZephTyxSubPage &document, const StringMap &, const CallReply &)
{
    tell(document, KZephTyxSubPage::tr("This is the copy cached on this device. It is open read-only."));
}

void getReadOnlyFileState(KZephTyxSubPage &document, const StringMap &, const CallReply &)
{
    if (document.isReadOnly())
        tell(document, KZephTyxSubPage::tr("This document is open read-only."));
}

const bool registered = KZephTyxSubPage::registerCall("showReadOnlyMsg", showReadOnlyMsg)
                        && KZephTyxSubPage::registerCall("getReadOnlyFileState", getReadOnlyFileState);

} // namespace
