#pragma once

// What of a document goes to the AI service.

#include <QJsonObject>

namespace ainaming {

/// How much a page of this component is to export; empty for a component that has no rules.
QJsonObject exportRules(const QString &component);

/// The exported JSON text without the pictures that are unreadable, tiny, or more than the rules allow.
QString preprocessContent(const QString &content, const QJsonObject &rules);

} // namespace ainaming
