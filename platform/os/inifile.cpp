#include "os/inifile.h"

#include "os/storedvariant.h"

#include <QDataStream>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <vector>

namespace os {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kGeneral[] = "General";

constexpr ushort kLastControl = 0x1F;
constexpr ushort kDelete = 0x7F;
constexpr ushort kFirstNonAscii = 0x80;
constexpr ushort kLastLatin1 = 0xFF;
/// The most that one character of a text becomes: "\xFFFF" in a value, "%UFFFF" in a key.
constexpr int kMostBytesPerCharacter = 6;
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// The '@' forms of the values that text alone would not tell apart, each up to its '(', and ')' after it.
constexpr char kByteArrayForm[] = "@ByteArray(";
constexpr char kStringForm[] = "@String(";
constexpr char kVariantForm[] = "@Variant(";
constexpr char kDateTimeForm[] = "@DateTime(";
constexpr char kRectForm[] = "@Rect(";
constexpr char kSizeForm[] = "@Size(";
constexpr char kPointForm[] = "@Point(";

/// The length of a text given as a literal, without its closing zero.
template <int size>
constexpr int lengthOf(const char (&)[size])
{
    return size - 1;
}

/// The C escapes of a value's text: the letter after the '\' and the character that it stands for. The writer uses
/// the first kWrittenEscapes of them; the last ones only a person writes.
constexpr char kCharacterEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},  {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                         {'v', '\v'}, {'"', '"'},  {'\\', '\\'}, {'?', '?'},  {'\'', '\''}};
constexpr int kWrittenEscapes = 9;

/// The letter that stands for `ch` after a '\' in what the writer writes; none where it has no such letter.
char escapeLetterOf(ushort ch)
{
    for (int i = 0; i < kWrittenEscapes; ++i) {
        if (ch == uchar(kCharacterEscapes[i][1]))
            return kCharacterEscapes[i][0];
    }
    return 0;
}

bool isKeyCharacter(ushort ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-'
           || ch == '.';
}

bool isHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

// ---- Writing

/// Appends to a QByteArray through a pointer, which is many times faster than appending a character at a time:
/// room for the most that a text can become is made first, and what is left over cut off at the end.
class Appender
{
public:
    Appender(QByteArray &out, int most)
        : m_out(out)
        , m_start(out.size())
    {
        out.resize(m_start + most);
        m_at = out.data() + m_start;
    }
    ~Appender() { m_out.resize(int(m_at - m_out.constData())); }
    Appender(const Appender &) = delete;
    Appender &operator=(const Appender &) = delete;

    void put(char ch) { *m_at++ = ch; }
    void put(const char *text)
    {
        while (*text)
            *m_at++ = *text++;
    }
    /// As \x and lower-case hex digits without leading zeros.
    void putHexEscape(ushort ch)
    {
        put("\\x");
        bool digits = false;
        for (const int shift : {12, 8, 4, 0}) {
            const int digit = (ch >> shift) & 0xF;
            if (digit != 0 || digits || shift == 0) {
                *m_at++ = "0123456789abcdef"[digit];
                digits = true;
            }
        }
    }
    char *begin() const { return m_out.data() + m_start; }
    char *end() const { return m_at; }
    void insertAtBegin(char ch)
    {
        std::memmove(begin() + 1, begin(), size_t(m_at - begin()));
        *begin() = ch;
        ++m_at;
    }

private:
    QByteArray &m_out;
    const int m_start;
    char *m_at;
};

/// A key or section name: '/' as '\', and all but letters, digits and "_-." as %XX or %UXXXX.
void appendKey(QByteArray &out, QStringView key)
{
    Appender to(out, int(key.size()) * kMostBytesPerCharacter);
    for (const QChar character : key) {
        const ushort ch = character.unicode();
        if (ch == '/') {
            to.put('\\');
        } else if (isKeyCharacter(ch)) {
            to.put(char(ch));
        } else if (ch <= kLastLatin1) {
            to.put('%');
            to.put(kHexDigits[ch >> 4]);
            to.put(kHexDigits[ch & 0xF]);
        } else {
            to.put("%U");
            for (const int shift : {12, 8, 4, 0})
                to.put(kHexDigits[(ch >> shift) & 0xF]);
        }
    }
}

/// A value as text, with the '@' forms of the types that text alone would not tell apart.
QString variantText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String(kByteArrayForm) + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QKeySequence: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String(kStringForm) + text + QLatin1Char(')');
        if (text.startsWith('@'))
            text.prepend('@');
        return text;
    }
    case QMetaType::QRect: {
        // The size from the corners in 64 bits: a damaged rectangle's would overflow, where QRect wraps it.
        const QRect rect = value.toRect();
        const auto span = [](int from, int to) { return int(qint64(to) - from + 1); };
        return QLatin1String(kRectForm)
               + QString::asprintf("%d %d %d %d)", rect.x(), rect.y(), span(rect.left(), rect.right()),
                                   span(rect.top(), rect.bottom()));
    }
    case QMetaType::QSize: {
        const QSize size = value.toSize();
        return QLatin1String(kSizeForm) + QString::asprintf("%d %d)", size.width(), size.height());
    }
    case QMetaType::QPoint: {
        const QPoint point = value.toPoint();
        return QLatin1String(kPointForm) + QString::asprintf("%d %d)", point.x(), point.y());
    }
    default: {
        const bool dateTime = value.userType() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            // QDataStream writes a time zone through its data, which a zone that this system does not know lacks,
            // and crashes. Without its zone the moment is none: it goes as an invalid date and time.
            if (dateTime && value.toDateTime().timeSpec() == Qt::TimeZone && !value.toDateTime().timeZone().isValid())
                stream << QVariant(QDateTime());
            else
                stream << value;
        }
        return QLatin1String(dateTime ? kDateTimeForm : kVariantForm) + QLatin1String(bytes.constData(), bytes.size())
               + QLatin1Char(')');
    }
    }
}

/// A value's text with C escapes, and all that is not printable ASCII as \x: quoted where it has ",;=" or spaces at
/// its ends. A hex digit after a \x escape is escaped too, since it would continue the number.
void appendString(QByteArray &out, const QString &text)
{
    Appender to(out, int(text.size()) * kMostBytesPerCharacter + int(std::strlen("\"\"")) /* the quotes */);
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (const QChar character : text) {
        const ushort ch = character.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        if (escapeNextIfDigit && ch < kFirstNonAscii && isHexDigit(char(ch))) {
            to.putHexEscape(ch);
            continue;
        }
        escapeNextIfDigit = false;
        if (ch > kLastControl && ch < kDelete && ch != '"' && ch != '\\') {
            to.put(char(ch));
        } else if (ch == '\0') {
            to.put("\\0");
            escapeNextIfDigit = true;
        } else if (const char letter = escapeLetterOf(ch)) {
            to.put('\\');
            to.put(letter);
        } else {
            to.putHexEscape(ch);
            escapeNextIfDigit = true;
        }
    }
    if (needsQuotes || (to.begin() != to.end() && (*to.begin() == ' ' || *(to.end() - 1) == ' '))) {
        to.insertAtBegin('"');
        to.put('"');
    }
}

void appendValue(QByteArray &out, const QVariant &value)
{
    // A list of one is written as a variant, which reads back as a list; as text it would read as that text.
    const bool list = value.userType() == QMetaType::QStringList
                      || (value.userType() == QMetaType::QVariantList && value.toList().size() != 1);
    if (!list) {
        appendString(out, variantText(value));
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty())
        out += "@Invalid()"; // as QSettings writes an empty list, which reads back as one
    for (int i = 0; i < items.size(); ++i) {
        if (i != 0)
            out += ", ";
        appendString(out, variantText(items.at(i)));
    }
}

/// A setting to write: the text of its value as it stands in the file, or a value, written as iniValue writes it.
struct IniSetting
{
    QByteArray keptText;
    QVariant value;
    bool kept = false;
};

void appendValue(QByteArray &out, const IniSetting &setting)
{
    if (setting.kept)
        out += setting.keptText;
    else
        appendValue(out, setting.value);
}

template <typename Value>
void appendSetting(QByteArray &out, QStringView key, const Value &value)
{
    // QSettings makes no key that ends in '/', but a hand-edited file can: as '\' that '/' would escape the '='.
    if (key.endsWith('/')) {
        appendKey(out, key.chopped(1));
        out += "%2F";
    } else {
        appendKey(out, key);
    }
    out += '=';
    appendValue(out, value);
    out += '\n';
}

void appendSectionHeader(QByteArray &out, QStringView section)
{
    if (!out.isEmpty())
        out += '\n';
    const int start = out.size();
    out += '[';
    appendKey(out, section);
    // "[General]" holds the keys outside any group, so a group of that name takes a '%' before it.
    if (QByteArray::fromRawData(out.constData() + start + 1, out.size() - start - 1)
            .compare(kGeneral, Qt::CaseInsensitive)
        == 0)
        out.insert(start + 1, '%');
    out += "]\n";
}

// ---- Reading

enum CharacterTrait : uchar { Space = 1, Special = 2 };

constexpr uchar traitOf(char ch)
{
    switch (ch) {
    case '\t':
    case ' ':
        return Space;
    case '\n':
    case '\r':
        return Space | Special;
    case '"':
    case ';':
    case '=':
    case '\\':
        return Special;
    default:
        return 0;
    }
}

/// The next line from `position` on, which a quoted part or a '\' before the line's end continues, and comments
/// passed over. False at the end of the text.
struct Line
{
    int start = 0;
    int length = 0;
    int equals = -1; ///< of the first '=' outside quotes
};

bool readLine(const QByteArray &data, int &position, Line &line, int end = -1)
{
    const int size = end < 0 ? int(data.size()) : end;
    bool inQuotes = false;
    line.equals = -1;
    line.start = position;
    while (line.start < size && (traitOf(data.at(line.start)) & Space))
        ++line.start;

    int i = line.start;
    while (i < size) {
        char ch = data.at(i);
        while (!(traitOf(ch) & Special)) {
            if (++i == size)
                goto end;
            ch = data.at(i);
        }
        ++i;
        if (ch == '=') {
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                goto end;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char escaped = data.at(i++);
                if (i < size) {
                    const char next = data.at(i);
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            if (i == line.start + 1) {
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < size && (traitOf(data.at(i)) & Space))
                    ++i;
                line.start = i;
            } else if (!inQuotes) {
                --i;
                goto end;
            }
        }
    }
end:
    position = i;
    line.length = i - line.start;
    return line.length > 0;
}

/// A key or section name, undoing appendKey. Bytes beyond ASCII stand for themselves, as Latin-1.
QString unescapedKey(const QByteArray &data, int from, int to)
{
    const char *const text = data.constData();
    if (std::none_of(text + from, text + to, [](char ch) { return ch == '%' || ch == '\\'; }))
        return QString::fromLatin1(text + from, to - from);
    QString result;
    result.reserve(to - from);
    int i = from;
    while (i < to) {
        const char ch = data.at(i);
        if (ch == '\\') {
            result += '/';
            ++i;
            continue;
        }
        if (ch != '%' || i == to - 1) {
            result += QLatin1Char(ch);
            ++i;
            continue;
        }
        int digitsAt = i + 1;
        // "%XX" for a character of Latin-1, "%UXXXX" for any other.
        constexpr int kLatin1Digits = 2;
        constexpr int kUnicodeDigits = 4;
        int digits = kLatin1Digits;
        if (data.at(i + 1) == 'U') {
            ++digitsAt;
            digits = kUnicodeDigits;
        }
        bool ok = false;
        const int code = digitsAt + digits <= to ? data.mid(digitsAt, digits).toInt(&ok, 16) : 0;
        if (!ok) {
            result += '%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = digitsAt + digits;
    }
    return result;
}

void chopTrailingSpaces(QString &text, int limit)
{
    int end = text.size();
    while (end > limit && (text.at(end - 1) == ' ' || text.at(end - 1) == '\t'))
        --end;
    text.truncate(end);
}

/// A value's text, or the items of a list when it has a ',' outside quotes.
struct Value
{
    QString text;
    QStringList items;
    bool isList = false;
};

/// Reads a value's text, undoing appendString: quotes, C escapes, \x, octal, and a '\' that continues the line.
/// Spaces around an unquoted item are dropped.
class ValueReader
{
public:
    ValueReader(const QByteArray &data, int from, int to, bool utf8)
        : m_data(data.constData())
        , m_at(from)
        , m_end(to)
        , m_utf8(utf8)
    {
    }

    Value read()
    {
        skipSpaces();
        while (m_at < m_end && m_chop) {
            const char ch = m_data[m_at];
            if (ch == '\\') {
                escape();
                m_chopLimit = text().size();
            } else if (ch == '"') {
                quote();
            } else if (ch == ',' && !m_inQuotes) {
                nextItem();
            } else {
                plainRun();
            }
        }
        if (!m_quoted && m_chop)
            chopTrailingSpaces(text(), m_chopLimit);
        if (m_value.isList)
            m_value.items.append(text());
        return m_value;
    }

private:
    QString &text() { return m_value.text; }

    void skipSpaces()
    {
        while (m_at < m_end && (m_data[m_at] == ' ' || m_data[m_at] == '\t'))
            ++m_at;
    }

    void escape()
    {
        if (++m_at >= m_end) {
            m_chop = false;
            return;
        }
        const char escaped = m_data[m_at++];
        for (const auto &known : kCharacterEscapes) {
            if (escaped == known[0]) {
                text() += QLatin1Char(known[1]);
                return;
            }
        }
        if (escaped == 'x') {
            if (m_at >= m_end)
                m_chop = false;
            else if (isHexDigit(m_data[m_at]))
                appendNumber(16);
        } else if (escaped >= '0' && escaped <= '7') {
            --m_at;
            appendNumber(8);
        } else if ((escaped == '\n' || escaped == '\r') && m_at < m_end) { // a line that goes on
            const char next = m_data[m_at];
            if ((next == '\n' || next == '\r') && next != escaped)
                ++m_at;
        }
    }

    /// The number of an escape, which ends at the first character that is no digit of it.
    void appendNumber(uint base)
    {
        uint number = 0;
        for (; m_at < m_end; ++m_at) {
            const char ch = m_data[m_at];
            uint digit = base;
            if (ch >= '0' && ch <= '9')
                digit = uint(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                digit = uint(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F')
                digit = uint(ch - 'A' + 10);
            if (digit >= base)
                break;
            number = number * base + digit;
        }
        text() += QChar(number);
        m_chop = m_at < m_end;
    }

    void quote()
    {
        ++m_at;
        m_quoted = true;
        m_inQuotes = !m_inQuotes;
        if (!m_inQuotes) {
            skipSpaces();
            m_chopLimit = text().size();
        }
    }

    void nextItem()
    {
        if (!m_quoted)
            chopTrailingSpaces(text(), m_chopLimit);
        m_value.isList = true;
        m_value.items.append(text());
        text().clear();
        m_quoted = false;
        ++m_at;
        skipSpaces();
        m_chopLimit = 0;
    }

    void plainRun()
    {
        int end = m_at + 1;
        while (end < m_end && m_data[end] != '\\' && m_data[end] != '"' && m_data[end] != ',')
            ++end;
        if (m_utf8)
            text() += QString::fromUtf8(m_data + m_at, end - m_at);
        else
            text() += QLatin1String(m_data + m_at, end - m_at);
        m_at = end;
    }

    const char *const m_data;
    int m_at;
    const int m_end;
    const bool m_utf8;
    Value m_value;
    bool m_inQuotes = false;
    bool m_quoted = false; ///< the current item
    int m_chopLimit = 0;   ///< an unquoted item's trailing spaces go back to its last escape or quote
    bool m_chop = true;    ///< not when the text ends inside an escape
};

Value unescapedValue(const QByteArray &data, int from, int to, bool utf8)
{
    // Most values are plain text: no escape, quote or list, only spaces around it to drop.
    const char *const plain = data.constData();
    if (std::none_of(plain + from, plain + to, [](char ch) { return ch == '\\' || ch == '"' || ch == ','; })) {
        const auto isSpace = [](char ch) { return ch == ' ' || ch == '\t'; };
        while (from < to && isSpace(plain[from]))
            ++from;
        while (to > from && isSpace(plain[to - 1]))
            --to;
        Value value;
        value.text = utf8 ? QString::fromUtf8(plain + from, to - from) : QString::fromLatin1(plain + from, to - from);
        return value;
    }
    return ValueReader(data, from, to, utf8).read();
}

/// The value of a text, or, without one, why its '@' form gives none.
StoredValue variantOf(const QString &text)
{
    if (!text.startsWith('@'))
        return {text};
    if (text.endsWith(')')) {
        const auto inside = [&](int prefix) { return text.mid(prefix, text.size() - prefix - 1); };
        // Split at spaces, and a ')' ends a number too, so that a text with more of them is no rectangle.
        const auto numbers = [&](int prefix) {
            QList<int> values;
            QString number;
            for (int i = prefix; i < text.size(); ++i) {
                const QChar ch = text.at(i);
                if (ch == ')' || ch == ' ')
                    values.append(number.toInt());
                if (ch == ' ')
                    number.clear();
                else if (ch != ')')
                    number += ch;
            }
            return values;
        };
        if (text.startsWith(QLatin1String(kByteArrayForm)))
            return {inside(lengthOf(kByteArrayForm)).toLatin1()};
        if (text.startsWith(QLatin1String(kStringForm)))
            return {inside(lengthOf(kStringForm))};
        // The bytes up to the end, ')' included, as QSettings hands them to QDataStream.
        if (text.startsWith(QLatin1String(kDateTimeForm)))
            return readStoredDateTime(text.mid(lengthOf(kDateTimeForm)).toLatin1());
        if (text.startsWith(QLatin1String(kVariantForm)))
            return readStoredVariant(text.mid(lengthOf(kVariantForm)).toLatin1());
        if (text.startsWith(QLatin1String(kRectForm))) {
            // The far corner in 64 bits, wrapped as QRect's constructor wraps it.
            const auto far = [](int from, int size) { return int(qint64(from) + size - 1); };
            if (const QList<int> n = numbers(lengthOf(kRectForm)); n.size() == 4)
                return {QRect(QPoint(n[0], n[1]), QPoint(far(n[0], n[2]), far(n[1], n[3])))};
        } else if (text.startsWith(QLatin1String(kSizeForm))) {
            if (const QList<int> n = numbers(lengthOf(kSizeForm)); n.size() == 2)
                return {QSize(n[0], n[1])};
        } else if (text.startsWith(QLatin1String(kPointForm))) {
            if (const QList<int> n = numbers(lengthOf(kPointForm)); n.size() == 2)
                return {QPoint(n[0], n[1])};
        } else if (text == "@Invalid()") {
            return {QVariant()};
        }
    }
    if (text.startsWith("@@"))
        return {text.mid(1)};
    return {text};
}

/// The items of a list; when one of them has an '@' form, all are read as variants, and one that gives no value gives
/// the list none.
StoredValue listOf(const QStringList &items)
{
    QStringList texts = items;
    for (QString &text : texts) {
        if (!text.startsWith('@'))
            continue;
        if (text.size() >= 2 && text.at(1) == '@') {
            text.remove(0, 1);
            continue;
        }
        QVariantList variants;
        variants.reserve(items.size());
        for (const QString &item : items) {
            StoredValue variant = variantOf(item);
            if (!variant.value)
                return variant;
            variants.append(*variant.value);
        }
        return {variants};
    }
    return {texts};
}

/// The group that a section's header names, with its '/' after it; empty for "[General]".
QString sectionOf(const QByteArray &data, const Line &line)
{
    // Only within the line: a header without its ']' would have each search run on to the end of the file.
    const char *const begin = data.constData() + line.start;
    const int end = line.start + int(std::find(begin, begin + line.length, ']') - begin);
    const QByteArray name = data.mid(line.start + 1, end - line.start - 1).trimmed();
    if (name.compare(kGeneral, Qt::CaseInsensitive) == 0)
        return {};
    const bool escapedGeneral = name.size() == 1 + lengthOf(kGeneral) && name.at(0) == '%'
                                && name.mid(1).compare(kGeneral, Qt::CaseInsensitive) == 0;
    return (escapedGeneral ? QString::fromLatin1(name.mid(1)) : unescapedKey(name, 0, name.size())) + '/';
}

/// Whether a value's text, between its key's '=' and the end of a line, reads there as it reads where it stood: it
/// holds no line's end, leaves no quote open and ends in no '\' that would take the line's end in, as all that
/// QSettings writes. A person's open quote or last '\' at the end of a file would take in the lines after it.
bool standsAlone(const QByteArray &text)
{
    bool inQuotes = false;
    for (int i = 0; i < text.size(); ++i) {
        const char ch = text.at(i);
        if (ch == '\\')
            ++i;
        else if (ch == '"')
            inQuotes = !inQuotes;
        if (i == text.size() || text.at(i) == '\n' || text.at(i) == '\r')
            return false;
    }
    return !inQuotes;
}

std::atomic<void (*)(const QString &)> damagedValueLog = nullptr;

/// Logs a value that gives none once for each file, key and value, since a file is read again for each object that
/// opens it: as damaged, or as a value that Qt may have written and that is not read here. Either stays in the file.
void logUnread(const QString &source, const QString &key, const QByteArray &line, StoredFault fault)
{
    static QMutex mutex;
    static QSet<QString> logged;
    const QString text =
        QString(fault == StoredFault::Damaged
                    ? "%1: the value of \"%2\" is damaged and is read as not given; it stays in the file as it is"
                    : "%1: the value of \"%2\" is of a kind that is not read here and is read as not given; it stays "
                      "in the file as it is")
            .arg(source.isEmpty() ? QStringLiteral("settings") : source, key);
    {
        const QMutexLocker lock(&mutex);
        const QString seen = text + '\n' + QString::number(qHash(line));
        if (logged.contains(seen))
            return;
        logged.insert(seen);
    }
    if (auto *const log = damagedValueLog.load())
        log(text);
    else
        qWarning("%s", qPrintable(text));
}

/// The settings of a map in the form of a file, those of each first group in a section of their own.
template <typename Map>
QByteArray iniTextOf(const Map &settings)
{
    // The map is in the order of its keys, so those of one group come together, once; QSettings orders the sections by
    // their names, in which "a" comes before "a-b", where the keys have "a-b/k" before "a/k".
    struct Section
    {
        QStringView name;
        typename Map::const_iterator first;
        typename Map::const_iterator end;
    };
    QByteArray general;
    std::vector<Section> sections;
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
        const QString &key = setting.key();
        const int slash = key.indexOf('/');
        if (slash == -1) {
            appendSetting(general, key, setting.value());
            continue;
        }
        if (sections.empty() || QStringView(key).left(slash) != sections.back().name)
            sections.push_back({QStringView(key).left(slash), setting, std::next(setting)});
        else
            sections.back().end = std::next(setting);
    }
    std::sort(sections.begin(), sections.end(),
              [](const Section &one, const Section &other) { return one.name < other.name; });
    QByteArray text;
    for (const Section &section : sections) {
        appendSectionHeader(text, section.name);
        for (auto setting = section.first; setting != section.end; ++setting)
            appendSetting(text, QStringView(setting.key()).mid(section.name.size() + 1), setting.value());
    }
    if (general.isEmpty())
        return text;
    return "[General]\n" + general + (text.isEmpty() ? QByteArray() : '\n' + text);
}

} // namespace

QByteArray iniText(const QVariantMap &settings)
{
    return iniTextOf(settings);
}

QByteArray iniTextAfter(const IniFile &file, const QMap<QString, QVariant> &sets, const QSet<QString> &removed)
{
    QMap<QString, IniSetting> merged;
    const QMap<QString, IniFile::Span> &values = file.values();
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (sets.contains(value.key()) || removed.contains(value.key()))
            continue;
        const QByteArray text = QByteArray::fromRawData(file.text().constData() + value->from, value->to - value->from);
        merged.insert(merged.cend(), value.key(), {keptValueText(text, file.utf8()), {}, true});
    }
    for (auto set = sets.cbegin(); set != sets.cend(); ++set)
        merged.insert(set.key(), {{}, *set, false});
    return iniTextOf(merged);
}

QByteArray iniValue(const QVariant &value)
{
    QByteArray text;
    appendValue(text, value);
    return text;
}

void setDamagedValueLog(void (*log)(const QString &text))
{
    damagedValueLog = log;
}

/// Where the lines of a section stand, under each of its headers, and once read, its keys.
struct IniFile::Section
{
    QVector<QPair<int, int>> ranges;
    bool read = false;
    bool stray = false; ///< a line that holds no setting
    QMap<QString, Span> keys;
};

struct IniFile::Lazy
{
    QMutex mutex;
    QMap<QString, Section> sections; ///< by the group that each names, with its '/' after it; "" for no group
    std::optional<QMap<QString, Span>> all;
};

IniFile::IniFile(const QByteArray &text)
    : m_text(text)
    , m_lazy(std::make_unique<Lazy>())
{
    // A file that starts with the mark of UTF-8 has its values in UTF-8. As QSettings reads it, the mark begins no
    // line when it looks for the sections, but stays a part of the keys outside any group: of a first key, or a line
    // that holds no setting before a first section or comment.
    m_utf8 = text.startsWith(kUtf8Mark);
    int position = m_utf8 ? lengthOf(kUtf8Mark) : 0;
    // The keys outside any group come first, as QSettings has them, even where there are none.
    Section *section = &m_lazy->sections[QString()];
    int sectionStart = 0;
    Line line;
    while (readLine(text, position, line)) {
        if (text.at(line.start) != '[')
            continue;
        section->ranges.append({sectionStart, line.start});
        const char *const begin = text.constData() + line.start;
        m_headerWithoutEnd |= std::find(begin, begin + line.length, ']') == begin + line.length;
        section = &m_lazy->sections[sectionOf(text, line)];
        sectionStart = position;
    }
    section->ranges.append({sectionStart, int(text.size())});
}

IniFile::~IniFile() = default;

const IniFile::Section &IniFile::parsed(const QString &name) const
{
    // Under the mutex of the whole file, which callers hold.
    Section &section = m_lazy->sections[name];
    if (section.read)
        return section;
    section.read = true;
    for (const auto &[from, to] : section.ranges) {
        int position = from;
        Line line;
        while (readLine(m_text, position, line, to)) {
            if (line.equals == -1) {
                section.stray = true;
                continue;
            }
            int keyEnd = line.equals;
            while (keyEnd > line.start && (m_text.at(keyEnd - 1) == ' ' || m_text.at(keyEnd - 1) == '\t'))
                --keyEnd;
            // The keys of a section come in their order, which saves the map its search; a later line of a key holds.
            const QString key = name + unescapedKey(m_text, line.start, keyEnd);
            const Span value{line.equals + 1, line.start + line.length};
            if (!section.keys.isEmpty() && (section.keys.cend() - 1).key() < key)
                section.keys.insert(section.keys.cend(), key, value);
            else
                section.keys.insert(key, value);
        }
    }
    return section;
}

std::optional<QByteArray> IniFile::valueText(const QString &key) const
{
    // One key may stand in several sections of a file that a person edited, as "y" under "[a\\x]" and "x\\y" under
    // "[a]". Each section that holds it begins it, and that with the longest name holds.
    const QMutexLocker lock(&m_lazy->mutex);
    for (int end = int(key.size()) - 1; end >= -1; --end) {
        if (end >= 0 && key.at(end) != '/')
            continue;
        const QString name = key.left(end + 1);
        if (!m_lazy->sections.contains(name))
            continue;
        const Section &section = parsed(name);
        if (const auto value = section.keys.constFind(key); value != section.keys.cend())
            return m_text.mid(value->from, value->to - value->from);
    }
    return std::nullopt;
}

const QMap<QString, IniFile::Span> &IniFile::values() const
{
    const QMutexLocker lock(&m_lazy->mutex);
    if (m_lazy->all)
        return *m_lazy->all;
    // The sections in the order of their names, so that of two sections that hold one key the longer comes later.
    QMap<QString, Span> all;
    for (auto section = m_lazy->sections.cbegin(); section != m_lazy->sections.cend(); ++section) {
        const Section &read = parsed(section.key());
        for (auto value = read.keys.cbegin(); value != read.keys.cend(); ++value)
            all.insert(value.key(), value.value());
    }
    m_lazy->all = std::move(all);
    return *m_lazy->all;
}

bool IniFile::formatErrorAt(const QString &key) const
{
    // QSettings reads the section that sorts last of those that begin the key, or the keys outside any group.
    const QMutexLocker lock(&m_lazy->mutex);
    const QMap<QString, Section> &sections = m_lazy->sections;
    if (!key.contains('/'))
        return parsed(QString()).stray;
    auto section = sections.upperBound(key);
    if (section == sections.cbegin())
        return false;
    --section;
    return !section.key().isEmpty() && key.startsWith(section.key()) && parsed(section.key()).stray;
}

bool IniFile::anyFormatError() const
{
    values();
    const QMutexLocker lock(&m_lazy->mutex);
    return m_headerWithoutEnd
           || std::any_of(m_lazy->sections.cbegin(), m_lazy->sections.cend(),
                          [](const Section &section) { return section.stray; });
}

StoredValue iniVariant(const QByteArray &text, bool utf8)
{
    const Value value = unescapedValue(text, 0, text.size(), utf8);
    return value.isList ? listOf(value.items) : variantOf(value.text);
}

QByteArray keptValueText(const QByteArray &text, bool utf8)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](char ch) { return uchar(ch) < kFirstNonAscii; });
    if ((!utf8 || ascii) && standsAlone(text))
        return text;
    const Value value = unescapedValue(text, 0, text.size(), utf8);
    QByteArray kept;
    if (!value.isList) {
        appendString(kept, value.text);
        return kept;
    }
    for (int i = 0; i < value.items.size(); ++i) {
        if (i != 0)
            kept += ", ";
        appendString(kept, value.items.at(i));
    }
    return kept;
}

void logUnreadValue(const QString &source, const QString &key, const QByteArray &text, StoredFault fault)
{
    logUnread(source, key, text, fault);
}

QVariantMap parseIni(const QByteArray &text, const QString &source)
{
    const IniFile file(text);
    QVariantMap settings;
    const QMap<QString, IniFile::Span> &values = file.values();
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        const QByteArray valueText = QByteArray::fromRawData(text.constData() + value->from, value->to - value->from);
        if (const StoredValue stored = iniVariant(valueText, file.utf8()); stored.value)
            settings.insert(settings.cend(), value.key(), *stored.value);
        else
            logUnread(source, value.key(), valueText, stored.fault);
    }
    return settings;
}

} // namespace os
