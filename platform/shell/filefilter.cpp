#include "shell/filefilter.h"

#include "runtime/zullite.h"

#include <QHash>

const KFileFilter *KFileFilter::instance()
{
    static const KFileFilter filter;
    return &filter;
}

KFileFilter::Type KFileFilter::getFileFilterType(const QString &suffix) const
{
    static const QHash<QString, Type> types{{"tyx", Writer}, {"zov", Presentation}, {"ygo", Spreadsheet}, {"pdf", Pdf}};
    return types.value(zullite::getAppNameBySuffix(suffix), Unknown);
}

bool KFileFilter::isSupportExt(int type, const QString &suffix) const
{
    return type != Unknown && getFileFilterType(suffix) == type;
}
