#include "shell/openrequest.h"

#include <QFileInfo>

QString KZephOpenRequest::fileName() const
{
    const QString cloudName = cloudFile.displayName();
    return cloudName.isEmpty() ? QFileInfo(filePath).fileName() : cloudName;
}
