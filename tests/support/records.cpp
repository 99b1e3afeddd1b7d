/*
 * Reads back the log and the event file in the test's home. Nothing is cached: each question reads
 * the file again, so it also sees what was written since the last one.
 */
#include "support/records.h"

#include "support/files.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace test {

namespace {

constexpr char kLogFile[] = "logs/knubo.log";
constexpr char kEventFile[] = "logs/events.jsonl";

QByteArray contentOf(const char *file)
{
    // A file that nobody has written yet, or that clearRecords() removed, counts as empty.
    return QFile::exists(homePath(file)) ? readFile(homePath(file)) : QByteArray();
}

} // namespace

std::string logText()
{
    return contentOf(kLogFile).toStdString();
}

int logged(const QString &text)
{
    return contentOf(kLogFile).count(text.toUtf8());
}

QList<Fields> events(const QString &name)
{
    QList<Fields> found;
    for (const QByteArray &line : contentOf(kEventFile).split('\n')) {
        // The empty piece after the last newline, like a line that is not valid JSON, gives a null
        // document without a name, and is skipped below.
        const QJsonDocument event = QJsonDocument::fromJson(line);
        if (event["name"] != name)
            continue;
        const QJsonObject values = event["fields"].toObject();
        Fields fields;
        for (auto value = values.begin(); value != values.end(); ++value)
            fields.insert(value.key(), value->toString());
        found.append(fields);
    }
    return found;
}

Fields lastEvent(const QString &name)
{
    const QList<Fields> found = events(name);
    // With no events the index is -1, for which value() returns empty fields.
    return found.value(found.size() - 1);
}

void clearRecords()
{
    QFile::remove(homePath(kLogFile));
    QFile::remove(homePath(kEventFile));
}

} // namespace test
