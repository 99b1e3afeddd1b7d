/*
 * Falls back to the last part of `cloudPath`, split at either slash, when `fileName` is empty.
 */
#include "shell/cloudfileinfo.h"

#include <QRegularExpression>

QString KZephCloudFileInfo::displayName() const
{
    return fileName.isEmpty() ? cloudPath.section(QRegularExpression(R"([/\\])"), -1) : fileName;
}
