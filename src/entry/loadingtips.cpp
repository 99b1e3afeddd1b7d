#include "entry/export.h"
#include "opening/loadingtipsproxy.h"

KNUBO_EXPORT KZephLoadingTipsProxyV2 *getLoadingTipsProxy()
{
    return withSingleton([](KNuboDlg &) { return KZephLoadingTipsProxyV2::instance(); });
}
