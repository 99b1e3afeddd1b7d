#pragma once

#include <QHash>
#include <QString>

/// The "key = value" lines of a resource file by "[section]"; those before the first section are under "". A line
/// that starts with "#" is a comment, and a section may be opened more than once.
QHash<QString, QHash<QString, QString>> readResourceTable(const QString &path);
