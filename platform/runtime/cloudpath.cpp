#include "runtime/cloudpath.h"

namespace nxl::cloudpath {

QStringList split(const QString &path)
{
    return QString(path).replace('\\', '/').split('/', Qt::SkipEmptyParts);
}

QString fileName(const QString &path)
{
    const QStringList names = split(path);
    return names.isEmpty() ? QString() : names.last();
}

} // namespace nxl::cloudpath
