/*
 * Reads a sectioned text file line by line into nested hashes; a file that cannot be opened gives
 * an empty table, and a repeated key keeps its last value.
 */
#include "widgets/resourcetable.h"

#include <QFile>

QHash<QString, QHash<QString, QString>> readResourceTable(const QString &path)
{
    QHash<QString, QHash<QString, QString>> sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sections;

    QString section;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('[')) {
            section = line.mid(1, line.size() - 2);
            sections[section]; // a section without entries exists all the same
        } else if (!line.startsWith('#') && line.contains('=')) {
            // Only the first equals sign divides, so "a = b=c" stores "b=c" under "a".
            sections[section].insert(line.section('=', 0, 0).trimmed(), line.section('=', 1).trimmed());
        }
    }
    return sections;
}
