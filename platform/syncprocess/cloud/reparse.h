#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace cloud {

/// The JSON object that `after` holds, worked out from `before` and its parse `parsed` when the two texts differ only
/// inside one object that is a value of the root or of an object in the root: a description of many files mostly
/// changes one of them at a time, and parsing that one alone takes a fraction of parsing them all. The bytes around
/// that object being the same, the text in its place parses alone exactly when the whole does, to the same values.
/// No value when the change lies elsewhere, when the root or that object's parent names a key twice, or when the
/// changed text does not parse alone: then only a parse of the whole can tell.
std::optional<QJsonObject> reparsedChange(const QByteArray &before, const QJsonObject &parsed, const QByteArray &after);

} // namespace cloud
