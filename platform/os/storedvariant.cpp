#include "os/storedvariant.h"

#include <QDataStream>
#include <QDateTime>
#include <QEasingCurve>
#include <QMetaType>
#include <QTimeZone>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace os {
namespace {

/// How deep values inside values are read. The reader recurses for each, and a value of a few hundred kilobytes of
/// nested lists would run it out of stack; no setting nests anywhere near this. Qt writes any depth, so a deeper value
/// is not read here rather than damaged.
constexpr int kMostNesting = 64;

constexpr quint32 kNullLength = 0xffffffff; ///< of a null text or byte array
constexpr qint64 kWordBytes = sizeof(quint32);

// The type numbers of a stream of Qt 4, as QVariant reads them.
constexpr quint32 kQt4UserType = 127;  ///< followed by the type's name
constexpr quint32 kQt4SizePolicy = 75; ///< after it, the types of Qt 5 from QKeySequence on are one higher
constexpr quint32 kQt4LastShifted = 86;
constexpr quint32 kQt4FirstMovedCoreType = 128; ///< the core types of Qt 5 from 31 on are 97 higher
constexpr quint32 kQt4CoreTypeShift = 97;

/// The type of QMetaType that a stream of Qt 4 names with `id`, as QVariant::load maps it.
quint32 metaTypeOfQt4(quint32 id)
{
    if (id == kQt4UserType)
        return QMetaType::User;
    if (id >= kQt4FirstMovedCoreType)
        return id - kQt4CoreTypeShift;
    if (id == kQt4SizePolicy)
        return QMetaType::QSizePolicy;
    if (id > kQt4SizePolicy && id <= kQt4LastShifted)
        return id - 1;
    return id;
}

/// The bytes that a value of a type of a fixed size takes in a stream of Qt 4.0, or -1 when the type has none.
qint64 fixedBytesOf(quint32 type)
{
    constexpr qint64 kDouble = 8;
    constexpr qint64 kFloat = 4; // a stream of Qt 4.0 writes floats in single precision
    switch (type) {
    case QMetaType::Nullptr:
        return 0;
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::QCborSimpleType:
        return 1;
    case QMetaType::QChar:
    case QMetaType::Short:
    case QMetaType::UShort:
        return 2;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::QDate: // its Julian day, in 32 bits before Qt 5.0
    case QMetaType::QTime:
    case QMetaType::Float:
    case QMetaType::QSizePolicy:
        return 4;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long: // as 64 bits
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::QSize:
    case QMetaType::QPoint:
    case QMetaType::QVector2D:
        return 8;
    case QMetaType::QDateTime: // date, time and the kind of time
        return 4 + 4 + 1;
    case QMetaType::QColor: // its model, then alpha, three components and padding
        return 1 + 5 * 2;
    case QMetaType::QTextLength: // its kind and its length
        return 4 + kDouble;
    case QMetaType::QVector3D:
        return 3 * kFloat;
    case QMetaType::QRect:
    case QMetaType::QLine:
    case QMetaType::QSizeF:
    case QMetaType::QPointF:
    case QMetaType::QUuid:
    case QMetaType::QVector4D:
    case QMetaType::QQuaternion:
        return 16;
    case QMetaType::QRectF:
    case QMetaType::QLineF:
        return 4 * kDouble;
    case QMetaType::QMatrix:
        return 6 * kDouble;
    case QMetaType::QTransform:
        return 9 * kDouble;
    case QMetaType::QMatrix4x4:
        return 16 * kFloat;
    default:
        return -1;
    }
}

/// Reads a value from its bytes as QDataStream would, in a time, memory and stack that the bytes bound: every count
/// must fit in the bytes that are left, values inside values go no deeper than kMostNesting, and QDataStream reads
/// only values whose own reading the bytes bound. Lists and maps are built here, and so is what QDataStream would
/// build from what the bytes say without checking it: the function of an easing curve, and a time zone, whose name it
/// opens as a file.
class Reader
{
public:
    /// From `from` on in `bytes`, which must outlive it.
    explicit Reader(const QByteArray &bytes, qint64 from = 0)
        : m_begin(reinterpret_cast<const uchar *>(bytes.constData()))
        , m_end(m_begin + bytes.size())
        , m_at(m_begin + from)
    {
    }

    qint64 read() const { return m_at - m_begin; }
    StoredFault fault() const { return m_fault; }

    /// A QVariant of a stream of Qt 4.0: its type and its value.
    std::optional<QVariant> variant(int depth)
    {
        const uchar *const start = m_at;
        if (depth > kMostNesting)
            return notReadHere();
        quint32 id = 0;
        if (!word(id))
            return damaged();
        quint32 type = metaTypeOfQt4(id);
        if (type == QMetaType::User) {
            // Types that Qt 4 did not have, by name. Those of Qt read as Qt's; a program's own type reads only as
            // its own code says, which may trust the bytes and is not this system's.
            const uchar *const name = m_at;
            if (!bytes())
                return damaged();
            const QByteArray typeName =
                QByteArray(reinterpret_cast<const char *>(name) + kWordBytes, int(m_at - name - kWordBytes));
            type = uint(QMetaType::type(typeName.constData()));
            if (type == QMetaType::UnknownType || type >= QMetaType::User)
                return notReadHere();
        }
        return value(type, depth, start);
    }

    /// A QDateTime of a stream of Qt 5.6, after its type: whether it is null, date, time, the kind of time and what
    /// that needs. `bytes` are those that the reader was made with.
    std::optional<QVariant> dateTimeOfQt56(const QByteArray &bytes)
    {
        enum Spec : qint8 { LocalTime = 0, Utc = 1, OffsetFromUtc = 2, TimeZone = 3 };
        quint8 isNull = 0;
        quint32 julianHigh = 0;
        quint32 julianLow = 0;
        quint32 milliseconds = 0;
        quint8 spec = 0;
        if (!byte(isNull) || !word(julianHigh) || !word(julianLow) || !word(milliseconds) || !byte(spec))
            return damaged();
        switch (spec) {
        case LocalTime:
        case Utc:
            return streamed(bytes, QDataStream::Qt_5_6);
        case OffsetFromUtc:
            return skip(4) ? streamed(bytes, QDataStream::Qt_5_6) : damaged();
        case TimeZone:
            break;
        default:
            return damaged(); // QDateTime would take some of the bits for a kind of time, and a time zone it does not
                              // have
        }
        // A zone that this system may not list comes with its name, offset, names, country and comment, from which
        // it is made when the name is not listed here.
        QString zone;
        if (!text(&zone) || !writtenByQt(zone))
            return damaged();
        if (zone != QLatin1String("OffsetFromUtc"))
            return isListedZone(zone) ? streamed(bytes, QDataStream::Qt_5_6) : notReadHere();
        QString name;
        quint32 offset = 0;
        QString longName;
        QString abbreviation;
        quint32 country = 0;
        QString comment;
        if (!text(&name) || !writtenByQt(name) || !word(offset) || !text(&longName) || !text(&abbreviation)
            || !word(country) || !text(&comment))
            return damaged();
        if (isListedZone(name))
            return streamed(bytes, QDataStream::Qt_5_6);
        constexpr quint32 kNullTime = 0xffffffff;
        constexpr quint32 kDayMilliseconds = 24 * 60 * 60 * 1000;
        if (milliseconds != kNullTime && milliseconds >= kDayMilliseconds)
            return damaged();
        const QTimeZone custom(name.toUtf8(), qint32(offset), longName, abbreviation, QLocale::Country(country),
                               comment);
        const QDate date = QDate::fromJulianDay(qint64((quint64(julianHigh) << 32) | julianLow));
        const QTime time = milliseconds == kNullTime ? QTime() : QTime::fromMSecsSinceStartOfDay(int(milliseconds));
        return QVariant(QDateTime(date, time, custom));
    }

private:
    enum class Skip { Passed, Damaged, NotReadHere };

    static Skip passed(bool walked) { return walked ? Skip::Passed : Skip::Damaged; }

    std::optional<QVariant> value(quint32 type, int depth, const uchar *start)
    {
        switch (type) {
        case QMetaType::QVariantList: {
            quint32 count = 0;
            if (!counted(count, kWordBytes))
                return damaged();
            QVariantList list;
            list.reserve(int(count));
            for (quint32 i = 0; i < count; ++i) {
                std::optional<QVariant> item = variant(depth + 1);
                if (!item)
                    return std::nullopt;
                list.append(*item);
            }
            return list;
        }
        case QMetaType::QVariantMap:
            return associative<QVariantMap>(depth);
        case QMetaType::QVariantHash:
            return associative<QVariantHash>(depth);
        case QMetaType::QEasingCurve:
            return easingCurve();
        case QMetaType::QRegExp:
            // Qt compiles the pattern as it reads it, in a time and memory that the pattern's repeats multiply; no
            // setting of the suite holds one.
            return notReadHere();
        default:
            break;
        }
        switch (skipValue(type)) {
        case Skip::Damaged:
            return damaged();
        case Skip::NotReadHere:
            return notReadHere();
        case Skip::Passed:
            break;
        }
        return streamed(QByteArray::fromRawData(reinterpret_cast<const char *>(start), int(m_at - start)),
                        QDataStream::Qt_4_0);
    }

    /// Passes over a value that QDataStream reads in a time and memory that its bytes bound.
    Skip skipValue(quint32 type)
    {
        quint32 count = 0;
        if (const qint64 fixed = fixedBytesOf(type); fixed >= 0)
            return passed(skip(fixed));
        switch (type) {
        case QMetaType::UnknownType: // an invalid value, written as a null text
        case QMetaType::QString:
        case QMetaType::QLocale:
            return passed(text());
        case QMetaType::QByteArray:
        case QMetaType::QUrl:        // encoded, before Qt 4.4
        case QMetaType::QJsonObject: // as the compact text of a document, whose parser bounds its nesting
        case QMetaType::QJsonArray:
        case QMetaType::QJsonDocument:
            return passed(bytes());
        case QMetaType::QCborValue: // as CBOR
        case QMetaType::QCborArray:
        case QMetaType::QCborMap:
            return passed(cbor());
        case QMetaType::QBitArray:
            return passed(word(count) && skip((qint64(count) + 7) / 8));
        case QMetaType::QRegularExpression: // pattern, options; compiled only when it is first matched
            return passed(text() && skip(4));
        case QMetaType::QJsonValue:
            return passed(jsonValue());
        case QMetaType::QFont: // family, point size, pixel size, hint, strategy, character set, weight, flags
            return passed(text() && skip(8 + 4 + 5));
        case QMetaType::QKeySequence: {
            constexpr quint32 kMostKeys = 4; // more are not read
            return passed(word(count) && skip(qint64(std::min(count, kMostKeys)) * kWordBytes));
        }
        case QMetaType::QPolygon:
            return passed(points(count, fixedBytesOf(QMetaType::QPoint)));
        case QMetaType::QPolygonF:
            return passed(points(count, fixedBytesOf(QMetaType::QPointF)));
        case QMetaType::QStringList:
            return passed(counted(count, kWordBytes) && each(count, [this] { return text(); }));
        case QMetaType::QByteArrayList:
            return passed(counted(count, kWordBytes) && each(count, [this] { return bytes(); }));
        case QMetaType::QPixmap:
        case QMetaType::QBrush:
        case QMetaType::QPalette:
        case QMetaType::QIcon:
        case QMetaType::QImage:
        case QMetaType::QRegion:
        case QMetaType::QBitmap:
        case QMetaType::QCursor:
        case QMetaType::QPen:
        case QMetaType::QTextFormat:
        case QMetaType::QColorSpace:
            // Qt writes them, but no setting of the suite holds one, and their readers trust what the bytes say:
            // an image's size, a region's count of rectangles, a brush's gradient.
            return Skip::NotReadHere;
        default:
            return Skip::Damaged; // a type that Qt does not write into a stream
        }
    }

    /// A map of texts to values, in the order of their bytes; a key that comes twice holds its last value, as
    /// QDataStream's map answers.
    template <typename Map>
    std::optional<QVariant> associative(int depth)
    {
        quint32 count = 0;
        if (!counted(count, 2 * kWordBytes))
            return damaged();
        Map map;
        for (quint32 i = 0; i < count; ++i) {
            QString key;
            if (!text(&key))
                return damaged();
            std::optional<QVariant> item = variant(depth + 1);
            if (!item)
                return std::nullopt;
            map.insert(key, *item);
        }
        return map;
    }

    /// Its type, the address of its function in the program that wrote it, and its amplitude, period and overshoot
    /// when it has them. QDataStream would make that address the curve's function; here the curve is made anew.
    std::optional<QVariant> easingCurve()
    {
        quint8 type = 0;
        quint8 hasParameters = 0;
        if (!byte(type) || !skip(8) || !byte(hasParameters))
            return damaged();
        if (type == QEasingCurve::Custom)
            return notReadHere(); // a function of the program that wrote it
        if (type > QEasingCurve::Custom)
            return damaged();
        const auto curveType = QEasingCurve::Type(type);
        if (!hasParameters)
            return QVariant(QEasingCurve(curveType));
        double period = 0;
        double amplitude = 0;
        double overshoot = 0;
        if (!real(period) || !real(amplitude) || !real(overshoot))
            return damaged();
        // Set on another type and then changed to this one, the parameters make the curve's own, as Qt reads them.
        QEasingCurve curve(curveType == QEasingCurve::InQuad ? QEasingCurve::OutQuad : QEasingCurve::InQuad);
        curve.setPeriod(period);
        curve.setAmplitude(amplitude);
        curve.setOvershoot(overshoot);
        curve.setType(curveType);
        return QVariant(curve);
    }

    /// What QDataStream reads from `bytes`, which have been walked: only when it reads them as the walk did, and
    /// reads no error, such as a JSON document that does not parse.
    std::optional<QVariant> streamed(const QByteArray &bytes, QDataStream::Version version)
    {
        QDataStream stream(bytes);
        stream.setVersion(version);
        QVariant value;
        stream >> value;
        const qint64 walked = version == QDataStream::Qt_4_0 ? bytes.size() : read();
        if (stream.status() != QDataStream::Ok || stream.device()->pos() != walked)
            return damaged();
        return value;
    }

    static bool isListedZone(const QString &name) { return QTimeZone::isTimeZoneIdAvailable(name.toUtf8()); }

    /// Whether Qt writes a zone of this name under it: it writes a zone's name from UTF-8 that ends at its first zero,
    /// so that a name with a zero or a lone half of a surrogate pair would come back as another zone, or none.
    static bool writtenByQt(const QString &zoneName)
    {
        return !zoneName.contains(QChar::Null) && QString::fromUtf8(zoneName.toUtf8()) == zoneName;
    }

    std::nullopt_t damaged()
    {
        m_fault = StoredFault::Damaged;
        return std::nullopt;
    }

    std::nullopt_t notReadHere()
    {
        m_fault = StoredFault::NotReadHere;
        return std::nullopt;
    }

    template <typename Read>
    bool each(quint32 count, const Read &read)
    {
        for (quint32 i = 0; i < count; ++i) {
            if (!read())
                return false;
        }
        return true;
    }

    bool jsonValue()
    {
        enum Type : quint8 { Null = 0, Bool = 1, Double = 2, String = 3, Array = 4, Object = 5, Undefined = 0x80 };
        quint8 type = 0;
        if (!byte(type))
            return false;
        switch (type) {
        case Null:
        case Undefined:
            return true;
        case Bool:
            return skip(1);
        case Double:
            return skip(8);
        case String:
            return text();
        case Array:
        case Object:
            return bytes();
        default:
            return false;
        }
    }

    bool skip(qint64 bytes)
    {
        if (bytes > m_end - m_at)
            return false;
        m_at += bytes;
        return true;
    }

    bool byte(quint8 &value)
    {
        if (m_at == m_end)
            return false;
        value = *m_at++;
        return true;
    }

    bool word(quint32 &value)
    {
        if (m_end - m_at < kWordBytes)
            return false;
        value = qFromBigEndian<quint32>(m_at);
        m_at += kWordBytes;
        return true;
    }

    /// A double in 64 bits, as a stream of Qt 4.0 writes it.
    bool real(double &value)
    {
        if (m_end - m_at < qint64(sizeof(quint64)))
            return false;
        const quint64 bits = qFromBigEndian<quint64>(m_at);
        std::memcpy(&value, &bits, sizeof value);
        m_at += sizeof(quint64);
        return true;
    }

    /// A count of items that take at least `leastBytes` each, which the bytes left can hold.
    bool counted(quint32 &count, qint64 leastBytes)
    {
        return word(count) && qint64(count) * leastBytes <= m_end - m_at;
    }

    /// A count of points of `pointBytes` each, and the points.
    bool points(quint32 &count, qint64 pointBytes)
    {
        return counted(count, pointBytes) && skip(qint64(count) * pointBytes);
    }

    /// A text in UTF-16, or a null one.
    bool text(QString *text = nullptr)
    {
        quint32 length = 0;
        const uchar *const from = m_at + kWordBytes;
        if (!word(length) || length == kNullLength)
            return length == kNullLength;
        if (length % 2 != 0 || !skip(length))
            return false;
        if (text) {
            text->resize(int(length / 2));
            for (int i = 0; i < text->size(); ++i)
                (*text)[i] = QChar(qFromBigEndian<quint16>(from + 2 * i));
        }
        return true;
    }

    bool bytes()
    {
        quint32 length = 0;
        return word(length) && (length == kNullLength || skip(length));
    }

    /// Bytes of CBOR, whose every container counts no more items than the bytes after it hold. QCborValue makes room
    /// for what a container counts, up to a million items, before it reads them, at each of 1024 levels.
    bool cbor()
    {
        const uchar *const from = m_at + kWordBytes;
        return bytes() && (m_at == from || boundedCbor(from, m_at));
    }

    /// Whether no container in the CBOR from `at` to `end` counts more items than the bytes after its head hold. What
    /// else is wrong with the bytes QCborValue finds itself.
    static bool boundedCbor(const uchar *at, const uchar *const end)
    {
        enum Major : uchar { Bytes = 2, Text = 3, Array = 4, Map = 5, Tag = 6, Simple = 7 };
        constexpr uchar kIndefinite = 31;
        constexpr uchar kFirstLongArgument = 24; ///< 24 to 27: the argument follows in 1, 2, 4 or 8 bytes
        constexpr uchar kLastLongArgument = 27;
        constexpr quint64 kOpen = ~quint64(0); ///< the items left of a container of no stated length
        std::vector<quint64> left{1};          // of each open container; the value itself is one item
        while (at != end && !left.empty()) {
            const uchar major = *at >> 5;
            const uchar info = *at++ & 0x1F;
            quint64 argument = info;
            if (info == kIndefinite) {
                if (major == Simple) { // the end of a container of no stated length
                    if (left.back() != kOpen)
                        return false;
                    left.pop_back();
                    continue;
                }
                if (major < Bytes || major > Map)
                    return false;
            } else if (info >= kFirstLongArgument) {
                const int length = 1 << (info - kFirstLongArgument);
                if (info > kLastLongArgument || end - at < length)
                    return false;
                argument = 0;
                for (int i = 0; i < length; ++i)
                    argument = argument << 8 | *at++;
            }
            if (major == Tag)
                continue; // it stands before the item that it tags
            if (left.back() != kOpen)
                --left.back();
            const quint64 room = quint64(end - at);
            if (info == kIndefinite) {
                left.push_back(kOpen);
            } else if (major == Bytes || major == Text) {
                if (argument > room)
                    return false;
                at += argument;
            } else if (major == Array || major == Map) {
                if (argument > room || (major == Map && 2 * argument > room))
                    return false;
                if (argument != 0)
                    left.push_back(major == Map ? 2 * argument : argument);
            }
            while (!left.empty() && left.back() == 0)
                left.pop_back();
        }
        return true;
    }

    const uchar *const m_begin;
    const uchar *const m_end;
    const uchar *m_at;
    StoredFault m_fault = StoredFault::Damaged;
};

} // namespace

StoredValue readStoredVariant(const QByteArray &bytes)
{
    Reader reader(bytes);
    std::optional<QVariant> value = reader.variant(0);
    return {std::move(value), reader.fault()};
}

StoredValue readStoredDateTime(const QByteArray &bytes)
{
    if (bytes.size() < kWordBytes || qFromBigEndian<quint32>(bytes.constData()) != QMetaType::QDateTime)
        return {std::nullopt, StoredFault::Damaged};
    Reader reader(bytes, kWordBytes);
    std::optional<QVariant> value = reader.dateTimeOfQt56(bytes);
    return {std::move(value), reader.fault()};
}

std::optional<QVariant> storedVariant(const QByteArray &bytes)
{
    return readStoredVariant(bytes).value;
}

std::optional<QVariant> storedDateTime(const QByteArray &bytes)
{
    return readStoredDateTime(bytes).value;
}

} // namespace os
