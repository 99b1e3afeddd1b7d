#pragma once

// What the suite's processes wrote to the log and to telemetry during this test.

#include <QList>
#include <QMap>
#include <QString>

#include <string>

namespace test {

using Fields = QMap<QString, QString>;

/// The whole log, for HasSubstr. Its lines end in "<INFO|WARNING|ERROR> [<module>] <text>".
std::string logText();

/// How often `text` stands in the log.
int logged(const QString &text);

/// The fields of each event of that name, oldest first.
QList<Fields> events(const QString &name);

/// The fields of the latest event of that name; empty when there is none.
Fields lastEvent(const QString &name);

/// Forgets the log lines and events so far.
void clearRecords();

} // namespace test
