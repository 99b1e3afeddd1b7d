#include "support/logspy.h"
#include "support/storedvalues.h"
#include "support/testing.h"

#include "os/inifile.h"

#include <QBitArray>
#include <QBrush>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QMatrix4x4>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPolygon>
#include <QQuaternion>
#include <QRect>
#include <QRegExp>
#include <QRegion>
#include <QRegularExpression>
#include <QSettings>
#include <QSizePolicy>
#include <QTextLength>
#include <QTimeZone>
#include <QTransform>
#include <QUrl>
#include <QUuid>
#include <QVector2D>
#include <QtEndian>

#include <cstring>
#include <span>

namespace {

/// Values of each type that the suite stores, and texts with everything that the format escapes or quotes.
QVariantMap storedValues()
{
    return {
        {"flag", true},
        {"General/off", false},
        {"count", 42},
        {"group/negative", -7},
        {"group/handle", quint64(0xFFFF'FFFF'FFFF'FFF0)},
        {"group/milliseconds", qint64(1'735'000'000'123)},
        {"group/ratio", 0.1},
        {"group/empty", QString()},
        {"group/sub/deeper/key", "nested"},
        {"paths/windows", R"(C:\Users\ana\My Cloud Documents\Plan.docx)"},
        {"paths/cloud", R"(\\server\share\a "quoted" name)"},
        {"texts/json", R"({"files":[{"id":"7","name":"a, b; c = d"}],"ok":true})"},
        {"texts/spaces", "  around  "},
        {"texts/controls", QString::fromUtf16(u"tab\tline\nreturn\r\a\b\f\v\x01\x1f\x7f end")},
        {"texts/nul", QString::fromUtf16(u"a\0b", 3)},
        {"texts/hexAfterEscape", QString::fromUtf16(u"\u00e9abc\u00e9 1")},
        {"texts/unicode", QString::fromUtf16(u"Zoë’s plan – 计划 \U0001F600")},
        {"texts/at", "@ByteArray(not bytes)"},
        {"texts/atAt", "@@twice"},
        {"texts/brackets", "[General] ;not a comment"},
        {"lists/none", QStringList()},
        {"lists/one", QStringList{"only"}},
        {"lists/several", QStringList{"a", "b, c", " d ", "@e", "", "f\"g"}},
        {"lists/variants", QVariantList{1, "two", QByteArray("\x03", 1)}},
        {"lists/variantOfOne", QVariantList{"alone"}},
        {"map", QVariantMap{{"key", 1}, {"other", "x"}}},
        {"bytes", QByteArray("\x00\x01\xfe\xff=;,\"\\()", 12)},
        {"dates/day", QDate(2024, 2, 29)},
        {"dates/moment", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 123), Qt::UTC)},
        {"geometry/rect", QRect(1, -2, 300, 400)},
        {"geometry/size", QSize(640, 480)},
        {"geometry/point", QPoint(-5, 6)},
        {"invalid", QVariant()},
        {"keys/with space", 1},
        {"keys/per%cent=equals;semi", 2},
        {QString::fromUtf16(u"keys/\u00fcber/\u8ba1\u5212"), 3},
        {"General/sub/x", "a group that is named General"},
        {"%General/y", "and one that starts as the escape of that name"},
        {"a-b.c_d/e", "characters that need no escape"},
    };
}

QString freshPath(const QString &name)
{
    QDir().mkpath(test::homePath("ini"));
    return test::homePath("ini/" + name);
}

/// What QSettings::IniFormat reads from `text`, under a name that it has not seen, since it keeps what it read.
QVariantMap readByQt(const QByteArray &text)
{
    static int files = 0;
    const QString path = test::writeFile(freshPath(QString("read%1.ini").arg(++files)), text);
    QSettings settings(path, QSettings::IniFormat);
    QVariantMap values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

QByteArray writtenByQt(const QVariantMap &values)
{
    static int files = 0;
    const QString path = freshPath(QString("written%1.ini").arg(++files));
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            settings.setValue(value.key(), value.value());
    }
    return test::readFile(path);
}

/// The two maps hold the same keys, with values of the same types that compare equal.
void expectSame(const QVariantMap &actual, const QVariantMap &expected)
{
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto value = expected.cbegin(); value != expected.cend(); ++value) {
        const QVariant other = actual.value(value.key());
        EXPECT_EQ(other.userType(), value->userType()) << qPrintable(value.key());
        EXPECT_EQ(other, *value) << qPrintable(value.key()) << ": " << qPrintable(other.toString());
    }
}

/// Each of the texts, read, gives what QSettings reads from it: read whole, and one key at a time from a file that
/// reads only the sections that the key may stand in.
void expectEachReadAsQtReadsIt(std::span<const QByteArray> texts)
{
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QVariantMap byQt = readByQt(text);
        expectSame(os::parseIni(text), byQt);
        for (auto value = byQt.cbegin(); value != byQt.cend(); ++value) {
            const os::IniFile file(text);
            const std::optional<QByteArray> valueText = file.valueText(value.key());
            ASSERT_TRUE(valueText) << qPrintable(value.key());
            EXPECT_EQ(os::iniVariant(*valueText, file.utf8()).value, std::optional<QVariant>(*value))
                << qPrintable(value.key());
        }
        EXPECT_FALSE(os::IniFile(text).valueText("no/such/key"));
    }
}

} // namespace

TEST(IniFile, ReadsWhatQtWroteAsQtReadsIt)
{
    const QByteArray text = writtenByQt(storedValues());
    expectSame(os::parseIni(text), readByQt(text));
}

TEST(IniFile, WritesWhatQtReadsAsItWouldHaveWrittenIt)
{
    const QVariantMap asQtReadsItsOwn = readByQt(writtenByQt(storedValues()));
    const QByteArray ours = os::iniText(storedValues());
    expectSame(readByQt(ours), asQtReadsItsOwn);
    expectSame(os::parseIni(ours), asQtReadsItsOwn);
    EXPECT_TRUE(ours.startsWith("[General]\n")) << ours.constData();
    EXPECT_TRUE(ours.contains("\n\n[%General]\noff=false\nsub\\x=")) << ours.constData();
}

// Files that a person edited, or that Qt wrote with its own order and escapes.
TEST(IniFile, ReadsFilesWrittenByHandAsQtDoes)
{
    const QByteArray texts[] = {
        "; a comment\n[group]\nkey = value with spaces  \n  other=\"quoted ; , = \"\n",
        "[group]\r\nkey=a\\\r\n  continued\r\nlist=a , b,c\r\n",
        "[a]\nx=1\n[b]\ny=2\n[a]\nx=3\n",
        "[General]\ntop=1\n[%General]\ninside=2\n[%25general]\nescaped=3\n",
        "[group]\nnot a setting\n[unclosed\nkey=kept\nvalue=\"open quote\nover lines\"\n",
        "[oct]\nx=\\101\\x42\\x4g\\q\\\n",
        "[s]\nk=a;comment\nj=\"a;b\"\n;[hidden]\n",
        "\xEF\xBB\xBFk=\xC3\xA9\n[s]\nk=\xC3\xA9\n",
        "\xEF\xBB\xBF[s]\nk=v\n",
        "[sub%20group]\na\\b\\c=@Rect(1 2 3 4)\nd=@Rect(1 2 3)\ne=@Size(1 2) extra)\n",
        "[r]\nwraps=@Rect(2147483647 -2147483648 2147483647 -10)\n",
        "",
        "\n\n   \n",
        "[empty]\n",
        "key=\n",
    };
    expectEachReadAsQtReadsIt(texts);
}

// A key that stands in two sections, in either order, and in "[General]" as well.
TEST(IniFile, ReadsAKeyOfTwoSectionsFromTheOneThatSortsLater)
{
    const QByteArray texts[] = {
        "[a\\x]\ny=2\n[a]\nx\\y=1\n",
        "[a]\nx\\y=1\n[a\\x]\ny=2\n",
        "x\\y=0\n[x]\ny=1\n",
        "[x]\ny=1\n[General]\nx\\y=0\n",
        "[a]\nx\\y\\z=1\n[a\\x\\y]\nz=3\n[a\\x]\ny\\z=2\n[a]\nx\\y\\z=4\n",
    };
    expectEachReadAsQtReadsIt(texts);
}

namespace {

/// A value as QSettings writes the bytes of its '@' form, each as an escape.
QByteArray escapedBytes(const QByteArray &bytes)
{
    QByteArray text;
    for (const char byte : bytes)
        text += "\\x" + QByteArray::number(uchar(byte), 16);
    return text;
}

QByteArray word(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

/// A text as QDataStream writes it: its length in bytes, and UTF-16.
QByteArray text(const QString &text)
{
    QByteArray bytes = word(quint32(text.size()) * 2);
    for (const QChar ch : text)
        bytes += char(ch.unicode() >> 8) + QByteArray(1, char(ch.unicode() & 0xFF));
    return bytes;
}

/// CBOR maps that each count a million pairs and hold only the next map, `depth` deep: QCborValue makes room for a
/// million pairs at each level before it reads them.
QByteArray cborMapsOfAMillion(int depth)
{
    QByteArray bytes;
    for (int level = 0; level < depth; ++level)
        bytes += QByteArray::fromHex("BA000FFFFF");
    return bytes;
}

/// A QDateTime of 2024-05-06 07:08 in a time zone, as QSettings streams it, up to the zone, which `zone` gives.
QByteArray dateTimeOfZone(const QByteArray &zone)
{
    constexpr qint64 kJulianDay = 2'460'437; // 2024-05-06
    constexpr quint32 kMilliseconds = (7 * 60 + 8) * 60'000;
    constexpr char kTimeZoneSpec = 3;
    return word(QMetaType::QDateTime) + '\0' + word(quint32(kJulianDay >> 32)) + word(quint32(kJulianDay))
           + word(kMilliseconds) + kTimeZoneSpec + zone;
}

/// The values of the types that a stream of settings can hold, each as itself and inside a list.
QVariantMap streamedValues()
{
    QFont font("Sans", 11);
    font.setBold(true);
    QVariantMap values = {
        {"char", QVariant::fromValue(QChar(0x263A))},
        {"short", QVariant::fromValue(short(-3))},
        {"ushort", QVariant::fromValue(ushort(3))},
        {"long", QVariant::fromValue(long(-5))},
        {"ulong", QVariant::fromValue(ulong(5))},
        {"schar", QVariant::fromValue(static_cast<signed char>(-1))},
        {"uchar", QVariant::fromValue(uchar(250))},
        {"float", QVariant::fromValue(1.5f)},
        {"time", QTime(23, 59, 58, 999)},
        {"nullTime", QTime()},
        {"nullDate", QDate()},
        {"localMoment", QDateTime(QDate(1999, 12, 31), QTime(23, 59))},
        {"offsetMoment", QDateTime(QDate(2024, 5, 6), QTime(7, 8), Qt::OffsetFromUTC, -3600)},
        {"zoneMoment", QDateTime(QDate(2024, 5, 6), QTime(7, 8), QTimeZone("Europe/Berlin"))},
        {"customZoneMoment", QDateTime(QDate(2024, 5, 6), QTime(7, 8), QTimeZone("UTC+03:30"))},
        {"url", QUrl("https://files.example/a b?c=d#e")},
        {"locale", QLocale(QLocale::German, QLocale::Switzerland)},
        {"rectf", QRectF(0.5, 1.5, 2.5, 3.5)},
        {"sizef", QSizeF(1.25, 2.5)},
        {"pointf", QPointF(-1.5, 2)},
        {"line", QLine(1, 2, 3, 4)},
        {"linef", QLineF(1.5, 2, 3, 4.5)},
        {"regularExpression", QRegularExpression("^x$", QRegularExpression::MultilineOption)},
        {"uuid", QUuid("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}")},
        {"bits", QBitArray(13, true)},
        {"hash", QVariantHash{{"one", 1}, {"list", QVariantList{QStringList{"x"}, QVariantMap{}}}}},
        {"byteArrays", QVariant::fromValue(QByteArrayList{"a", QByteArray(), ""})},
        {"json", QJsonDocument::fromJson(R"({"a":[1,"b",null]})")},
        {"jsonObject", QJsonObject{{"k", true}}},
        {"jsonArray", QJsonArray{1, "x"}},
        {"jsonValues", QVariantList{QJsonValue(), QJsonValue(2.5), QJsonValue("s"), QJsonValue(QJsonArray{1})}},
        {"cbor", QVariant::fromValue(QCborValue(QCborArray{1, "two"}))},
        {"cborMap", QVariant::fromValue(QCborValue(QCborMap{{"a", QCborArray{1, 2.5, QByteArray("x"), QCborMap{}}}}))},
        {"cborTagged", QVariant::fromValue(QCborValue(QCborTag(42), QCborArray{"x"}))},
        {"nullptr", QVariant::fromValue(nullptr)},
        {"color", QColor(10, 20, 30, 40)},
        {"font", font},
        {"keys", QKeySequence("Ctrl+Shift+K, Alt+X")},
        {"easingCurve", QEasingCurve(QEasingCurve::InOutQuad)},
        {"easingCurveWithParameters", test::elasticCurve()},
    };
    for (const auto &[name, value] : test::graphicsValues())
        values.insert(name, value);
    QVariantMap both = values;
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        both.insert("inList/" + value.key(), QVariantList{value.value(), 1});
    return both;
}

} // namespace

TEST(IniFile, ReadsTheValuesOfEveryTypeThatQtStreamsAsQtReadsThem)
{
    const QByteArray text = writtenByQt(streamedValues());
    ASSERT_TRUE(text.contains("@Variant(")) << text.constData();
    const QVariantMap ours = os::parseIni(text);
    expectSame(ours, readByQt(text));
    EXPECT_EQ(ours.size(), streamedValues().size());

    // CBOR of containers and texts of no stated length, which Qt does not write but reads.
    const QByteArray indefinite = QByteArray::fromHex("9F01BF6161F5FF7F626263FF5F4101FFFF");
    const QByteArray cbor = "k=@Variant(" + escapedBytes(word(0x96) + word(indefinite.size()) + indefinite) + ")\n";
    expectSame(os::parseIni(cbor), readByQt(cbor));
    EXPECT_EQ(os::parseIni(cbor).value("k").value<QCborValue>().toArray().size(), 4);
}

// Counts that no data of the value could hold, for each kind of container, texts cut short, nesting that would run
// the reader out of stack, types whose readers trust their bytes, and a date-time whose kind of time is no kind.
TEST(IniFile, ADamagedValueReadsAsNotGivenAndIsLoggedOnceAndTheRestAsBefore)
{
    constexpr quint32 kHuge = 0x10000000;
    const QByteArray damaged[] = {
        "@Variant(\\0\\0\\0\\t\\x10\\0\\0\\0)", // a list of 0x10000000, as a person would see it
        "@Variant(" + escapedBytes(word(QMetaType::QVariantMap) + word(kHuge)) + ")",
        "@Variant(" + escapedBytes(word(QMetaType::QVariantHash) + word(kHuge)) + ")",
        "@Variant(" + escapedBytes(word(QMetaType::QStringList) + word(kHuge)) + ")",
        "@Variant(" + escapedBytes(word(0x92 /* QByteArrayList */) + word(kHuge)) + ")",
        "@Variant(" + escapedBytes(word(QMetaType::QPolygon) + word(kHuge)) + ")",
        "@Variant(" + escapedBytes(word(QMetaType::QString) + word(kHuge)) + ")",
        "@Variant(" + escapedBytes(word(QMetaType::QString) + word(3) + "abc") + ")",
        "@Variant(" + escapedBytes(word(QMetaType::QByteArray) + word(kHuge)) + ")",
        "@Variant(" + escapedBytes(word(QMetaType::QBitArray) + word(0xffffffff)) + ")",
        "@Variant(" + escapedBytes(word(QMetaType::QVariantList) + word(2) + word(QMetaType::Int) + word(1)) + ")",
        "@Variant(" + escapedBytes(word(QMetaType::Int) + "\x01") + ")",
        "@Variant(" + escapedBytes(word(QMetaType::QEasingCurve) + QByteArray(16, '\x01')) + ")",
        "@Variant("
            + escapedBytes(word(QMetaType::QEasingCurve) + QByteArray(1, char(QEasingCurve::NCurveTypes))
                           + QByteArray(9, '\0'))
            + ")",
        "@Variant(" + escapedBytes(word(QMetaType::QModelIndex) + word(1)) + ")",
        "@Variant(" + escapedBytes(word(0x96 /* QCborValue */) + word(5 * 200) + cborMapsOfAMillion(200)) + ")",
        "@Variant(" + escapedBytes(word(0x91 /* QJsonDocument */) + word(1) + "{") + ")",
        "@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0%\\x7f\\xc3\\x87\\x4\\xc3\\xbc\\xc3)",
        "@DateTime(" + escapedBytes(word(QMetaType::Int) + '\0' + word(1)) + ")",
        "@DateTime(" + escapedBytes(dateTimeOfZone(text("Europe/Berlin")).chopped(2)) + ")",
        "@DateTime(" + escapedBytes(dateTimeOfZone(text("OffsetFromUtc") + text("My/Zone") + word(3600))) + ")",
        "1, @Variant(\\0\\0\\0\\t\\x10\\0\\0\\0)",
    };
    for (const QByteArray &value : damaged) {
        SCOPED_TRACE(value.left(80).toStdString());
        const test::DamagedValueLogSpy log;
        const QByteArray text = "[a]\nk=1\n[b]\nbad=" + value + "\nafter=2\n[c]\nk=3\n";
        for (int read = 0; read < 2; ++read) {
            const QVariantMap settings = os::parseIni(text, "/home/ana/settings.ini");
            EXPECT_EQ(settings, (QVariantMap{{"a/k", "1"}, {"b/after", "2"}, {"c/k", "3"}}));
        }
        ASSERT_EQ(log.texts().size(), 1) << qPrintable(log.texts().join('\n'));
        EXPECT_TRUE(log.texts().first().contains("/home/ana/settings.ini")) << qPrintable(log.texts().first());
        EXPECT_TRUE(log.texts().first().contains("b/bad")) << qPrintable(log.texts().first());
        EXPECT_TRUE(log.texts().first().contains("is damaged")) << qPrintable(log.texts().first());
    }
}

TEST(IniFile, WritesADateTimeOfAZoneThatThisSystemDoesNotKnowAsAnInvalidOne)
{
    const QDateTime unknownZone(QDate(2024, 5, 6), QTime(7, 8), QTimeZone("No/Such_Zone"));
    ASSERT_EQ(unknownZone.timeSpec(), Qt::TimeZone);
    const QByteArray text = os::iniText({{"when", unknownZone}, {"list", QVariantList{unknownZone, 1}}, {"k", 1}});
    const QVariantMap settings = os::parseIni(text);
    EXPECT_EQ(settings.value("when"), QDateTime());
    EXPECT_EQ(settings.value("k"), "1");
    EXPECT_EQ(settings.value("list").toList().value(1), 1);
}

TEST(IniFile, ReadsSectionHeadersThatNeverCloseInTimeLinearInTheirLines)
{
    QByteArray text;
    for (int line = 0; line < 300'000; ++line)
        text += "[a\n";
    text += "k=v\n";
    QElapsedTimer timer;
    timer.start();
    const QVariantMap settings = os::parseIni(text);
    // Qt's own reader takes some 40 s here, searching each time to the end of the file.
    EXPECT_LT(timer.elapsed(), 5'000);
    EXPECT_EQ(settings, (QVariantMap{{"a/k", "v"}}));
}

namespace {

qreal halfway(qreal progress)
{
    return progress / 2;
}

/// The bytes of a QRegExp with `pattern`, as QSettings streams it. Made by hand, since making the QRegExp to stream it
/// would compile the pattern.
QByteArray regExpBytes(const QString &pattern)
{
    constexpr char kCaseSensitiveRegExpNotMinimal[] = "\x01\x00\x00";
    return word(QMetaType::QRegExp) + text(pattern) + QByteArray(kCaseSensitiveRegExpNotMinimal, 3);
}

QByteArray regExpValue(const QString &pattern)
{
    return "@Variant(" + escapedBytes(regExpBytes(pattern)) + ")";
}

/// Each value in a section of its own, with a setting beside it.
QByteArray fileOf(const QMap<QString, QByteArray> &values)
{
    QByteArray file;
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        file += "[" + value.key().toLatin1() + "]\nvalue=" + *value + "\nbeside=kept\n";
    return file;
}

/// The keys that parseIni reads from `text` and the log's lines: each key's value, one line for each value not read.
void expectNotReadHere(const QByteArray &text, const QStringList &keys)
{
    const test::DamagedValueLogSpy log;
    const QVariantMap settings = os::parseIni(text, "settings.ini");
    for (const QString &key : keys) {
        EXPECT_FALSE(settings.contains(key + "/value")) << qPrintable(key);
        EXPECT_EQ(settings.value(key + "/beside"), "kept") << qPrintable(key);
    }
    EXPECT_EQ(log.texts().size(), keys.size()) << qPrintable(log.texts().join('\n'));
    for (const QString &line : log.texts())
        EXPECT_TRUE(line.contains("is of a kind that is not read here")) << qPrintable(line);
}

} // namespace

// Values that QSettings writes and that no setting of the suite holds: their readers trust the bytes, or compile
// them, or they are a program's own. They are not damaged, and the log says so.
TEST(IniFile, ValuesThatQtWritesAndThatAreNotReadHereAreNotCalledDamaged)
{
    test::registerProgramsOwnType();
    QPixmap pixmap(2, 2);
    pixmap.fill(Qt::red);
    QEasingCurve custom;
    custom.setCustomType(halfway);
    const QVariantMap values = {
        {"brush", QBrush(Qt::red, Qt::Dense4Pattern)},
        {"pen", QPen(Qt::blue, 2)},
        {"region", QRegion(1, 2, 3, 4)},
        {"icon", QIcon(pixmap)},
        {"image", pixmap.toImage()},
        {"palette", QPalette(Qt::green)},
        {"customCurve", custom},
        {"userType", QVariant::fromValue(test::ProgramsOwnType{3, "Plan"})},
        {"nested65", test::nestedLists(65)},
        {"listWithABrush", QVariantList{1, QBrush(Qt::red)}},
    };
    QVariantMap written;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        written.insert(value.key() + "/value", *value);
        written.insert(value.key() + "/beside", "kept");
    }
    const QByteArray text = writtenByQt(written);
    ASSERT_EQ(readByQt(text).value("nested65/value"), test::nestedLists(65)) << "Qt reads its own";
    expectNotReadHere(text, values.keys());
    EXPECT_EQ(os::parseIni(writtenByQt({{"nested64", test::nestedLists(64)}})).value("nested64"),
              test::nestedLists(64));
}

// Qt would compile the pattern as it reads it: ((a{1000}){1000}){1000} took 3.5 GB and aborted the host, 20,000
// nested brackets ran it out of stack.
TEST(IniFile, AQRegExpIsNeverCompiledAndReadsAsNotGiven)
{
    const QMap<QString, QByteArray> values = {
        {"repeats", regExpValue("((a{1000}){1000}){1000}")},
        {"fewerRepeats", regExpValue("(a{1000}){1000}")},
        {"brackets", regExpValue(QString(20'000, '('))},
        {"plain", regExpValue("a+b")},
        {"inList", "1, " + regExpValue("a")},
    };
    ASSERT_EQ(regExpBytes("((a{1000}){1000}){1000}").size(), 57);
    expectNotReadHere(fileOf(values), values.keys());
}

// An easing curve keeps the address of its function in the program that wrote it, which QDataStream would take as
// the curve's function.
TEST(IniFile, AnEasingCurveIsMadeAnewWithoutTheFunctionThatItsBytesName)
{
    constexpr char kLinearAtAnAddressWithoutParameters[] = "\x00\x00\x00\x00\xde\xad\xbe\xef\x00";
    const QByteArray value =
        "@Variant(" + escapedBytes(word(QMetaType::QEasingCurve) + QByteArray(kLinearAtAnAddressWithoutParameters, 10))
        + ")";
    const QVariant curve = os::parseIni("k=" + value + "\n").value("k");
    ASSERT_EQ(curve.userType(), QMetaType::QEasingCurve);
    EXPECT_EQ(curve.value<QEasingCurve>().valueForProgress(0.25), 0.25);
    EXPECT_EQ(curve.value<QEasingCurve>(), QEasingCurve(QEasingCurve::Linear));
}

namespace {

/// A copy of a zone's file where nothing lists it, and its name as a path from the system's zone folder.
QString zoneFileAsPath()
{
    const QString copy = freshPath("Zone");
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy("/usr/share/zoneinfo/Europe/Berlin", copy));
    return "../../../../../../.." + QFileInfo(copy).absoluteFilePath();
}

} // namespace

// QTimeZone opens a zone's name as a file under the zone folder: "../../../../../../proc/self/fd/0" waited for
// standard input. A name is only one that the system lists; a zone that comes with its offset is made from that.
TEST(IniFile, ATimeZoneIsOnlyOneThatTheSystemListsAndNeverAPath)
{
    const QString path = zoneFileAsPath();
    ASSERT_TRUE(QTimeZone(path.toUtf8()).isValid()) << "QTimeZone opens it";
    ASSERT_FALSE(QTimeZone::isTimeZoneIdAvailable(path.toUtf8()));
    constexpr quint32 kOffset = 12'345;
    const QByteArray withOffset = text("OffsetFromUtc") + text(path) + word(kOffset) + text("Mine") + text("MI")
                                  + word(QLocale::Germany) + text("a zone of its own");
    const QByteArray text = "listed=@DateTime(" + escapedBytes(dateTimeOfZone(::text("Europe/Berlin")))
                            + ")\nmadeFromItsOffset=@DateTime(" + escapedBytes(dateTimeOfZone(withOffset))
                            + ")\nvalue=@DateTime(" + escapedBytes(dateTimeOfZone(::text(path))) + ")\nbeside=kept\n";

    const test::DamagedValueLogSpy log;
    const QVariantMap settings = os::parseIni("[path]\n" + text);
    EXPECT_EQ(settings.value("path/listed"), QDateTime(QDate(2024, 5, 6), QTime(7, 8), QTimeZone("Europe/Berlin")));
    const QDateTime made = settings.value("path/madeFromItsOffset").toDateTime();
    EXPECT_EQ(made.offsetFromUtc(), int(kOffset));
    EXPECT_EQ(made.timeZone().abbreviation(made), "MI");
    EXPECT_EQ(made.date(), QDate(2024, 5, 6));
    EXPECT_FALSE(settings.contains("path/value"));
    EXPECT_EQ(settings.value("path/beside"), "kept");
    ASSERT_EQ(log.texts().size(), 1) << qPrintable(log.texts().join('\n'));
    EXPECT_TRUE(log.texts().first().contains("path/value")) << qPrintable(log.texts().first());
    EXPECT_TRUE(log.texts().first().contains("not read here")) << qPrintable(log.texts().first());
}
