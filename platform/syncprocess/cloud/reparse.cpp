#include "syncprocess/cloud/reparse.h"

#include <QJsonDocument>
#include <QList>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace cloud {
namespace {

/// The root object is level 0, its values level 1, theirs level 2.
constexpr int kDeepestLevel = 2;
/// Texts are compared a block at a time.
constexpr int kBlock = 4096;
/// How deep Qt's parser nests objects and arrays before it refuses a text as too deeply nested.
constexpr int kParserMostLevels = 1024;
/// How near that a changed object may come, counted with the levels above it, and still be parsed alone. Nearer, only
/// the whole tells whether the text is taken, since the parser's count may differ from this by a level or two.
constexpr int kLevelsKeptFromLimit = 8;

/// The bytes that give a text its shape: the walk passes over all others, which lie in numbers, literals and the space
/// between tokens. A string is passed over whole once its opening quote is found.
constexpr std::array<bool, 256> kShaping = [] {
    std::array<bool, 256> shaping{};
    for (const char shape : {'"', '{', '}', '[', ']', ','})
        shaping[static_cast<unsigned char>(shape)] = true;
    return shaping;
}();

/// A stretch of the text, such as a key without its quotes.
struct Range
{
    int begin = 0;
    int end = 0;
};

/// An object or array of the text, open at the place being read.
struct Open
{
    char kind = '{';
    int begin = 0;
    int members = 0;
    Range key;          ///< under which it lies in its parent
    bool keyed = false; ///< it lies in an object, under a key without escapes
};

/// An object of level 2 that lies in an object under a key without escapes. Its end is after its closing brace.
struct Span
{
    int begin = 0;
    int end = 0;
    Range key;
};

/// An object of level 1.
struct Outer
{
    Span span;
    bool keyed = false;
    int members = 0;
    std::vector<Span> inner;
};

} // namespace

struct TextShape::Data
{
    int rootMembers = 0;
    std::vector<Outer> outer; ///< in the order of the text
};

namespace {

/// The most objects and arrays that `text` opens inside each other, counting those in strings out.
int deepestNesting(const QByteArray &text)
{
    int level = 0;
    int deepest = 0;
    bool inString = false;
    for (int at = 0; at < text.size(); ++at) {
        const char byte = text[at];
        if (inString) {
            if (byte == '\\')
                ++at;
            else if (byte == '"')
                inString = false;
        } else if (byte == '"') {
            inString = true;
        } else if (byte == '{' || byte == '[') {
            deepest = std::max(deepest, ++level);
        } else if (byte == '}' || byte == ']') {
            --level;
        }
    }
    return deepest;
}

int sameAtStart(const QByteArray &one, const QByteArray &other)
{
    const int shorter = std::min(one.size(), other.size());
    int same = 0;
    while (same + kBlock <= shorter && std::memcmp(one.constData() + same, other.constData() + same, kBlock) == 0)
        same += kBlock;
    while (same < shorter && one.constData()[same] == other.constData()[same])
        ++same;
    return same;
}

/// At most `limit`.
int sameAtEnd(const QByteArray &one, const QByteArray &other, int limit)
{
    const char *oneEnd = one.constData() + one.size();
    const char *otherEnd = other.constData() + other.size();
    int same = 0;
    while (same + kBlock <= limit && std::memcmp(oneEnd - same - kBlock, otherEnd - same - kBlock, kBlock) == 0)
        same += kBlock;
    while (same < limit && oneEnd[-same - 1] == otherEnd[-same - 1])
        ++same;
    return same;
}

/// The shape of the valid JSON text [from, to), whose object lies at `level`, 0 or 1. For level 1 that object is the
/// only outer one, and what lies above it is not known here.
TextShape::Data walk(const QByteArray &text, int from, int to, int level)
{
    TextShape::Data shape;
    std::vector<Open> open;
    std::vector<Span> inner; ///< of the outer object being read
    bool expectingKey = false;
    Range key;
    bool keyed = false;
    const char *data = text.constData();
    for (int at = from; at < to; ++at) {
        while (at < to && !kShaping[static_cast<unsigned char>(data[at])])
            ++at;
        if (at == to)
            break;
        switch (data[at]) {
        case '"': {
            // Most strings are short: a byte at a time, an escape taking the byte after it along.
            int end = at + 1;
            bool escaped = false;
            for (; end < to && data[end] != '"'; ++end) {
                if (data[end] == '\\') {
                    escaped = true;
                    ++end;
                }
            }
            if (expectingKey && !open.empty()) {
                key = {at + 1, end};
                keyed = !escaped;
                expectingKey = false;
                ++open.back().members;
            }
            at = end;
            break;
        }
        case '{':
        case '[':
            open.push_back({data[at], at, 0, key, keyed && !open.empty() && open.back().kind == '{'});
            expectingKey = data[at] == '{';
            keyed = false;
            break;
        case '}':
        case ']': {
            if (open.empty())
                break;
            const Open closed = open.back();
            open.pop_back();
            const int closedLevel = level + int(open.size());
            const Span span{closed.begin, at + 1, closed.key};
            if (closedLevel == 0) {
                shape.rootMembers = closed.members;
            } else if (closedLevel == 1) {
                if (closed.kind == '{')
                    shape.outer.push_back({span, closed.keyed, closed.members, std::move(inner)});
                inner.clear();
            } else if (closedLevel == kDeepestLevel && closed.kind == '{' && closed.keyed) {
                inner.push_back(span);
            }
            break;
        }
        case ',':
            expectingKey = !open.empty() && open.back().kind == '{';
            break;
        default:
            break;
        }
    }
    return shape;
}

/// Bytes put in right before or after an object lie outside it.
bool holds(const Span &span, Range changed)
{
    return changed.begin < changed.end ? span.begin <= changed.begin && changed.end <= span.end
                                       : span.begin < changed.begin && changed.end < span.end;
}

/// The index of the one of `items`, whose spans do not overlap and lie in the order of the text, that holds `changed`;
/// -1 when none does.
template <typename Item, typename SpanOf>
int holderIn(const std::vector<Item> &items, Range changed, SpanOf spanOf)
{
    const auto after = std::upper_bound(items.begin(), items.end(), changed.begin,
                                        [&](int begin, const Item &item) { return begin < spanOf(item).begin; });
    if (after == items.begin() || !holds(spanOf(*std::prev(after)), changed))
        return -1;
    return int(std::prev(after) - items.begin());
}

void shift(Span &span, int by)
{
    span.begin += by;
    span.end += by;
    span.key.begin += by;
    span.key.end += by;
}

void shift(Outer &outer, int by)
{
    shift(outer.span, by);
    for (Span &span : outer.inner)
        shift(span, by);
}

} // namespace

TextShape::TextShape(std::shared_ptr<const Data> data)
    : m_data(std::move(data))
{
}

TextShape TextShape::of(const QByteArray &text)
{
    return TextShape(std::make_shared<const Data>(walk(text, 0, text.size(), 0)));
}

std::optional<Reparse> reparsedChange(const QByteArray &before, const QJsonObject &parsed, const TextShape &shape,
                                      const QByteArray &after)
{
    const int same = sameAtStart(before, after);
    const int sameTail = sameAtEnd(before, after, std::min(before.size(), after.size()) - same);
    const Range changed{same, before.size() - sameTail};

    // The innermost object of a level from 1 to kDeepestLevel that holds the change, and those above it.
    const TextShape::Data &known = shape.data();
    const int outerAt = holderIn(known.outer, changed, [](const Outer &outer) { return outer.span; });
    if (outerAt < 0 || !known.outer[outerAt].keyed)
        return std::nullopt;
    const Outer &outer = known.outer[outerAt];
    const int innerAt = holderIn(outer.inner, changed, [](const Span &span) { return span; });
    const Span &holder = innerAt < 0 ? outer.span : outer.inner[innerAt];
    const auto keyOf = [&](const Span &span) {
        return QString::fromUtf8(before.constData() + span.key.begin, span.key.end - span.key.begin);
    };
    QStringList keys{keyOf(outer.span)};
    if (innerAt >= 0)
        keys.append(keyOf(holder));
    static_assert(kDeepestLevel == 2);

    // Each object above must have as many members as its text names keys: of a key named twice, one value is kept.
    QList<QJsonObject> above{parsed};
    if (parsed.size() != known.rootMembers)
        return std::nullopt;
    if (innerAt >= 0) {
        above.append(parsed.value(keys.first()).toObject());
        if (above.last().size() != outer.members)
            return std::nullopt;
    }

    const int unchangedTail = before.size() - holder.end;
    const int textEnd = after.size() - unchangedTail;
    const QByteArray text = after.mid(holder.begin, textEnd - holder.begin);
    if (int(keys.size()) + deepestNesting(text) > kParserMostLevels - kLevelsKeptFromLimit)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (!document.isObject())
        return std::nullopt;

    QJsonValue value = document.object();
    for (int level = int(keys.size()) - 1; level >= 0; --level) {
        QJsonObject object = above[level];
        object.insert(keys[level], value);
        value = object;
    }

    // The shape of the new text: what follows the change has moved, and an outer object that changed is walked again.
    const int moved = after.size() - before.size();
    auto next = std::make_shared<TextShape::Data>(known);
    Outer &changedOuter = next->outer[outerAt];
    if (innerAt >= 0) {
        changedOuter.inner[innerAt].end += moved;
        for (auto later = changedOuter.inner.begin() + innerAt + 1; later != changedOuter.inner.end(); ++later)
            shift(*later, moved);
    } else {
        TextShape::Data walked = walk(after, holder.begin, textEnd, 1);
        changedOuter.members = walked.outer.front().members;
        changedOuter.inner = std::move(walked.outer.front().inner);
    }
    changedOuter.span.end += moved;
    for (auto later = next->outer.begin() + outerAt + 1; later != next->outer.end(); ++later)
        shift(*later, moved);
    return Reparse{value.toObject(), TextShape(std::move(next)), keys};
}

std::optional<QJsonObject> reparsedChange(const QByteArray &before, const QJsonObject &parsed, const QByteArray &after)
{
    const std::optional<Reparse> reparse = reparsedChange(before, parsed, TextShape::of(before), after);
    return reparse ? std::optional(reparse->object) : std::nullopt;
}

} // namespace cloud
