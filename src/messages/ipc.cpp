/*
 * Converts texts, lists and maps between Qt's UTF-16 types and the UTF-8 standard ones, and builds
 * the IPC argument from them. toStdList takes the fast ASCII path of utf8Of, while the maps use
 * Qt's own conversion.
 */
#include "messages/ipc.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace messages {
namespace {

#if defined(__SSE2__)
/// The characters of a text in one register of 128 bits, and those narrowed at once, from two registers.
constexpr size_t kCharactersPerRegister = sizeof(__m128i) / sizeof(char16_t);
constexpr size_t kCharactersAtOnce = 2 * kCharactersPerRegister;
#endif

/// As QString::toStdString() writes it, made in place where the text is ASCII, as a listing's texts mostly are.
std::string utf8Of(const QString &text)
{
    const size_t size = size_t(text.size());
    const char16_t *characters = reinterpret_cast<const char16_t *>(text.utf16());
    // One byte per UTF-16 unit is the right length only for ASCII. For other text this buffer is
    // dropped and Qt converts from the start.
    std::string converted(size, '\0');
    char *bytes = converted.data();
    size_t at = 0;
#if defined(__SSE2__)
    // Sixteen at a time: a listing is megabytes long.
    const __m128i beyondAscii = _mm_set1_epi16(short(0xff80));
    // Runs only while sixteen whole characters remain; the loop below takes the last ones, up to
    // fifteen. A text of 35 characters takes two rounds here and three single steps.
    for (; at + kCharactersAtOnce <= size; at += kCharactersAtOnce) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(characters + at));
        const __m128i second =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(characters + at + kCharactersPerRegister));
        // A character below 0x80 has none of the mask's bits. Joining both registers with OR lets
        // one comparison test all sixteen characters.
        const __m128i beyond = _mm_and_si128(_mm_or_si128(first, second), beyondAscii);
        // The mask is 0xffff only when every lane compared equal to zero, so a single "é" among
        // the sixteen ends the fast path.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())) != 0xffff)
            return text.toStdString();
        // Packing saturates to 0 to 255, so it keeps the values exact only because the test above
        // has limited them to ASCII.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(bytes + at), _mm_packus_epi16(first, second));
    }
#endif
    for (; at < size; ++at) {
        if (characters[at] >= 0x80)
            return text.toStdString();
        bytes[at] = char(characters[at]);
    }
    return converted;
}

} // namespace

QString valueOf(const StringMap &map, const std::string &key)
{
    const auto entry = map.find(key);
    // A missing key gives a null QString, so isEmpty() is true for it as for an empty value.
    return entry == map.end() ? QString() : QString::fromStdString(entry->second);
}

StringMap toStdMap(const QMap<QString, QString> &map)
{
    StringMap converted;
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        converted.emplace(entry.key().toStdString(), entry.value().toStdString());
    return converted;
}

QMap<QString, QString> toQtMap(const StringMap &map)
{
    QMap<QString, QString> converted;
    for (const auto &[key, value] : map)
        converted.insert(QString::fromStdString(key), QString::fromStdString(value));
    return converted;
}

std::vector<std::string> toStdList(const QStringList &list)
{
    std::vector<std::string> converted;
    converted.reserve(size_t(list.size()));
    for (const QString &text : list)
        converted.push_back(utf8Of(text));
    return converted;
}

QStringList toQtList(const std::vector<std::string> &list)
{
    QStringList converted;
    for (const std::string &text : list)
        converted.append(QString::fromStdString(text));
    return converted;
}

tyx::nubo::NuboIpcArg makeIpcArg(const QString &method, const QMap<QString, QString> &arguments)
{
    // Only the method and the map are set here; other fields keep what the default constructor
    // gives.
    tyx::nubo::NuboIpcArg arg;
    arg.method = method.toStdString();
    arg.argMap = toStdMap(arguments);
    return arg;
}

} // namespace messages
