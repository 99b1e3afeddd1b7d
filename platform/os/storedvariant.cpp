#include "os/storedvariant.h"

#include <QDataStream>
#include <QMetaType>
#include <QtEndian>

#include <algorithm>

namespace os {
namespace {

/// How deep values inside values may go. QDataStream's reader recurses for each, and a damaged value of a few hundred
/// kilobytes of nested lists would run it out of stack; no setting nests anywhere near this.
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

/// Follows the bytes as QDataStream reads them, and says whether it reads them whole within what they count.
class Walk
{
public:
    /// From `from` on in `bytes`, which must outlive it.
    explicit Walk(const QByteArray &bytes, qint64 from = 0)
        : m_begin(reinterpret_cast<const uchar *>(bytes.constData()))
        , m_end(m_begin + bytes.size())
        , m_at(m_begin + from)
    {
    }

    qint64 walked() const { return m_at - m_begin; }

    /// A QVariant of a stream of Qt 4.0: its type and its value.
    bool variant(int depth)
    {
        quint32 id = 0;
        if (depth > kMostNesting || !word(id))
            return false;
        quint32 type = metaTypeOfQt4(id);
        if (type == QMetaType::User) {
            // Types that Qt 4 did not have, by name, which must be one known here: a program's own type reads
            // as its own code says.
            const uchar *const name = m_at;
            if (!bytes())
                return false;
            const QByteArray typeName =
                QByteArray(reinterpret_cast<const char *>(name) + kWordBytes, int(m_at - name - kWordBytes));
            type = uint(QMetaType::type(typeName.constData()));
            if (type == QMetaType::UnknownType || type >= QMetaType::User)
                return false;
        }
        return value(type, depth);
    }

    /// The rest of a QDateTime of a stream of Qt 5.6, after its type: whether it is null, date, time, the kind of
    /// time and what that needs.
    bool dateTimeOfQt56()
    {
        constexpr qint64 kNullDateTimeBytes = 1 + 8 + 4; // whether null, Julian day in 64 bits, time
        enum Spec : qint8 { LocalTime = 0, Utc = 1, OffsetFromUtc = 2, TimeZone = 3 };
        quint8 spec = 0;
        if (!skip(kNullDateTimeBytes) || !byte(spec))
            return false;
        switch (spec) {
        case LocalTime:
        case Utc:
            return true;
        case OffsetFromUtc:
            return skip(4);
        case TimeZone: {
            // A zone that this system may not know comes with its name, offset, names, country and comment.
            QString zone;
            return text(&zone)
                   && (zone != QLatin1String("OffsetFromUtc")
                       || (text() && skip(4) && text() && text() && skip(4) && text()));
        }
        default:
            return false; // QDateTime would take some of the bits for a kind of time, and a time zone it does not have
        }
    }

private:
    bool value(quint32 type, int depth)
    {
        if (const qint64 fixed = fixedBytesOf(type); fixed >= 0)
            return skip(fixed);
        quint32 count = 0;
        switch (type) {
        case QMetaType::UnknownType: // an invalid value, written as a null text
        case QMetaType::QString:
        case QMetaType::QLocale:
            return text();
        case QMetaType::QByteArray:
        case QMetaType::QUrl:        // encoded, before Qt 4.4
        case QMetaType::QJsonObject: // as the compact text of a document
        case QMetaType::QJsonArray:
        case QMetaType::QJsonDocument:
        case QMetaType::QCborValue: // as CBOR, which its own reader bounds
        case QMetaType::QCborArray:
        case QMetaType::QCborMap:
            return bytes();
        case QMetaType::QBitArray:
            return word(count) && skip((qint64(count) + 7) / 8);
        case QMetaType::QRegExp: // pattern, case sensitivity, syntax, minimal
            return text() && skip(3);
        case QMetaType::QRegularExpression: // pattern, options
            return text() && skip(4);
        case QMetaType::QJsonValue:
            return jsonValue();
        case QMetaType::QFont: // family, point size, pixel size, hint, strategy, character set, weight, flags
            return text() && skip(8 + 4 + 5);
        case QMetaType::QKeySequence: {
            constexpr quint32 kMostKeys = 4; // more are not read
            return word(count) && skip(qint64(std::min(count, kMostKeys)) * kWordBytes);
        }
        case QMetaType::QPolygon:
            return points(count, fixedBytesOf(QMetaType::QPoint));
        case QMetaType::QPolygonF:
            return points(count, fixedBytesOf(QMetaType::QPointF));
        case QMetaType::QStringList:
            return counted(count, kWordBytes) && each(count, [this] { return text(); });
        case QMetaType::QByteArrayList:
            return counted(count, kWordBytes) && each(count, [this] { return bytes(); });
        case QMetaType::QVariantList:
            return counted(count, kWordBytes) && each(count, [&] { return variant(depth + 1); });
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            return counted(count, 2 * kWordBytes) && each(count, [&] { return text() && variant(depth + 1); });
        default:
            // Pictures, brushes, pens, palettes, regions, text formats, colour spaces and easing curves: no setting of
            // the suite holds them, and their readers trust what the bytes say, an easing curve even the address of
            // a function.
            return false;
        }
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

    const uchar *const m_begin;
    const uchar *const m_end;
    const uchar *m_at;
};

/// What QDataStream reads from bytes that have been walked: only when it reads them as the walk did, and reads no
/// error, such as a JSON document that does not parse.
std::optional<QVariant> read(const QByteArray &bytes, QDataStream::Version version, qint64 walked)
{
    QDataStream stream(bytes);
    stream.setVersion(version);
    QVariant value;
    stream >> value;
    if (stream.status() != QDataStream::Ok || stream.device()->pos() != walked)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QVariant> storedVariant(const QByteArray &bytes)
{
    Walk walk(bytes);
    if (!walk.variant(0))
        return std::nullopt;
    return read(bytes, QDataStream::Qt_4_0, walk.walked());
}

std::optional<QVariant> storedDateTime(const QByteArray &bytes)
{
    if (bytes.size() < kWordBytes || qFromBigEndian<quint32>(bytes.constData()) != QMetaType::QDateTime)
        return std::nullopt;
    Walk walk(bytes, kWordBytes);
    if (!walk.dateTimeOfQt56())
        return std::nullopt;
    return read(bytes, QDataStream::Qt_5_6, walk.walked());
}

} // namespace os
