#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace cloud {

/// Where the objects in which a change can be parsed alone lie in a text: the objects that are values of the root, and
/// those that are values of theirs, with their keys and the number of members that the text names in each object
/// above them. A walk of the whole text finds it once; after a change it follows from the last one, so that placing
/// the next change reads only the bytes that changed. Cheap to copy.
class TextShape
{
public:
    /// Walks `text`, which must be a valid JSON object.
    static TextShape of(const QByteArray &text);

    /// Known to reparse.cpp alone.
    struct Data;
    explicit TextShape(std::shared_ptr<const Data> data);
    const Data &data() const { return *m_data; }

private:
    std::shared_ptr<const Data> m_data;
};

/// A change parsed alone, as reparsedChange() works it out.
struct Reparse
{
    QJsonObject object; ///< the whole, as a parse of the new text gives it
    TextShape shape;    ///< of the new text
    QStringList keys;   ///< that lead to the object that changed, such as {"files", "900002"}
};

/// The JSON object that `after` holds, worked out from `before`, its parse `parsed` and its shape when the two texts
/// differ only inside one object that is a value of the root or of an object in the root: a description of many files
/// mostly changes one of them at a time, and parsing that one alone takes a fraction of parsing them all. The bytes
/// around that object being the same, the text in its place parses alone exactly when the whole does, to the same
/// values. No value when the change lies elsewhere, when the root or that object's parent names a key twice, or when
/// the changed text does not parse alone: then only a parse of the whole can tell.
std::optional<Reparse> reparsedChange(const QByteArray &before, const QJsonObject &parsed, const TextShape &shape,
                                      const QByteArray &after);

/// The same, for a text whose shape has not been found yet.
std::optional<QJsonObject> reparsedChange(const QByteArray &before, const QJsonObject &parsed, const QByteArray &after);

} // namespace cloud
