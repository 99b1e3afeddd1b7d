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

/// The innermost object of a level from 1 to kDeepestLevel whose text holds a stretch of bytes, with the keys that
/// lead to it and the number of members that the text names in each object above it, the root's first.
struct Holder
{
    Range text;
    QList<QByteArray> keys;
    QList<int> membersAbove;
};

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

/// Walks the whole of `text`, which must be a valid JSON object, for the holder of the bytes [changed.begin,
/// changed.end).
std::optional<Holder> holderOf(const QByteArray &text, Range changed)
{
    std::vector<Open> open;
    Holder holder;
    holder.text.begin = -1;
    bool expectingKey = false;
    Range key;
    bool keyed = false;
    const char *data = text.constData();
    const int size = text.size();
    for (int at = 0; at < size; ++at) {
        while (at < size && !kShaping[static_cast<unsigned char>(data[at])])
            ++at;
        if (at == size)
            break;
        switch (data[at]) {
        case '"': {
            // Most strings are short: a byte at a time, an escape taking the byte after it along.
            int end = at + 1;
            bool escaped = false;
            for (; end < size && data[end] != '"'; ++end) {
                if (data[end] == '\\') {
                    escaped = true;
                    ++end;
                }
            }
            if (end >= size || open.empty())
                return std::nullopt;
            if (expectingKey) {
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
                return std::nullopt;
            const Open closed = open.back();
            open.pop_back();
            const int level = int(open.size());
            // Bytes put in right before or after an object lie outside it.
            const bool holds = changed.begin < changed.end ? closed.begin <= changed.begin && changed.end <= at + 1
                                                           : closed.begin < changed.begin && changed.end < at + 1;
            if (!holds)
                break;
            if (holder.text.begin < 0) {
                if (closed.kind != '{' || level < 1 || level > kDeepestLevel || !closed.keyed)
                    break;
                holder.text = {closed.begin, at + 1};
            } else {
                // The holders of the holder lead to it by their keys.
                holder.membersAbove.prepend(closed.members);
            }
            if (level >= 1) {
                if (!closed.keyed)
                    return std::nullopt;
                holder.keys.prepend(text.mid(closed.key.begin, closed.key.end - closed.key.begin));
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
    if (holder.text.begin < 0 || !open.empty())
        return std::nullopt;
    return holder;
}

} // namespace

std::optional<QJsonObject> reparsedChange(const QByteArray &before, const QJsonObject &parsed, const QByteArray &after)
{
    const int same = sameAtStart(before, after);
    const int sameTail = sameAtEnd(before, after, std::min(before.size(), after.size()) - same);
    const std::optional<Holder> holder = holderOf(before, {same, before.size() - sameTail});
    if (!holder || holder->keys.size() != holder->membersAbove.size())
        return std::nullopt;

    // Each object above must have as many members as its text names keys: of a key named twice, one value is kept.
    QList<QJsonObject> above{parsed};
    for (int level = 0; level < holder->keys.size(); ++level) {
        if (above.last().size() != holder->membersAbove[level])
            return std::nullopt;
        if (level + 1 < holder->keys.size())
            above.append(above.last().value(QString::fromUtf8(holder->keys[level])).toObject());
    }

    const int unchangedTail = before.size() - holder->text.end;
    const QByteArray text = after.mid(holder->text.begin, after.size() - unchangedTail - holder->text.begin);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (!document.isObject())
        return std::nullopt;

    QJsonValue value = document.object();
    for (int level = holder->keys.size() - 1; level >= 0; --level) {
        QJsonObject object = above[level];
        object.insert(QString::fromUtf8(holder->keys[level]), value);
        value = object;
    }
    return value.toObject();
}

} // namespace cloud
