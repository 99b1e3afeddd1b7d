// For the targets that read JSON. Changing bytes mostly makes text that Qt's parser refuses, so every other mutation
// changes one value of the document instead.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <algorithm>

extern "C" size_t LLVMFuzzerMutate(char *data, size_t size, size_t maxSize);

namespace {

// Bytes that one mutation may add: a text of 10 bytes is mutated in a buffer of 74.
constexpr int kRoomToGrow = 64;

QJsonValue oddValue(QRandomGenerator &random)
{
    static const QJsonArray values = QJsonDocument::fromJson(R"([null, true, false, 0, 1, -1, 0.5, 2147483647,
        -2147483648, 9223372036854775808, 1e308, -1e308, "", "%1%2", "\u0000", "\ud800", [], [null], {}])")
                                         .array();
    return values[random.bounded(values.size())];
}

QByteArray mutatedBytes(QByteArray bytes)
{
    // Taken before the padding goes on, since afterwards bytes.size() is the capacity that the
    // mutator may fill.
    const int size = bytes.size();
    bytes.append(kRoomToGrow, '\0');
    bytes.truncate(int(LLVMFuzzerMutate(bytes.data(), size, bytes.size())));
    return bytes;
}

QByteArray mutatedText(const QByteArray &text, QRandomGenerator &random);

// Walks down one random path and changes what it ends on. At each level one call in eight replaces
// the whole value, so large subtrees can vanish too.
QJsonValue mutated(const QJsonValue &value, QRandomGenerator &random)
{
    if (random.bounded(8) == 0)
        return oddValue(random);
    // toObject() gives an empty object for any other type, so scalars, arrays and {} all fall
    // through.
    if (QJsonObject object = value.toObject(); !object.isEmpty()) {
        const QString key = object.keys().at(random.bounded(object.size()));
        object[key] = mutated(object.value(key), random);
        return object;
    }
    if (QJsonArray array = value.toArray(); !array.isEmpty()) {
        const int index = random.bounded(array.size());
        const QJsonValue element = mutated(array.at(index), random);
        // One time in four the array grows and keeps the original: [1, 2] with 0 made from the 1
        // becomes [1, 2, 0], otherwise [0, 2].
        if (random.bounded(4) == 0)
            array.append(element);
        else
            array.replace(index, element);
        return array;
    }
    // A string may hold a document of its own.
    return value.isString() ? QString::fromUtf8(mutatedText(value.toString().toUtf8(), random)) : oddValue(random);
}

QByteArray mutatedText(const QByteArray &text, QRandomGenerator &random)
{
    const QJsonObject object = QJsonDocument::fromJson(text).object();
    if (object.isEmpty() || random.bounded(2) == 0)
        return mutatedBytes(text);
    // The top level may itself become an odd value, which toObject() turns into {}, so the result
    // is still an object.
    return QJsonDocument(mutated(object, random).toObject()).toJson(QJsonDocument::Compact);
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(char *data, size_t size, size_t maxSize, unsigned seed)
{
    QRandomGenerator random(seed);
    // Cut to the buffer's capacity before the copy, which may leave broken JSON. The seed alone
    // drives the choices made here.
    const QByteArray text = mutatedText(QByteArray(data, int(size)), random).left(int(maxSize));
    std::ranges::copy(text, data);
    return text.size();
}
