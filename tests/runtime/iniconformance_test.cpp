// The settings files keep the IniFormat of QSettings: what it reads, writes and reports, the settings read, write and
// report alike, and a file that QSettings wrote stays the same bytes after the same changes. Each case runs against
// CheckedSettings and, where that shows the case to be Qt's own behaviour, against a plain QSettings beside it.

#include "support/config.h"
#include "support/storedvalues.h"
#include "support/testing.h"

#include "runtime/checkedsettings.h"

#include <QBitArray>
#include <QBrush>
#include <QColor>
#include <QDir>
#include <QEasingCurve>
#include <QFont>
#include <QKeySequence>
#include <QLine>
#include <QLocale>
#include <QMatrix4x4>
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
#include <QTransform>
#include <QUrl>
#include <QUuid>
#include <QVector2D>

#include <cctype>
#include <functional>

using nxl::CheckedSettings;

namespace {

/// A path that no earlier case used, so that no object's cache of another case answers.
QString freshPath(const QString &name)
{
    static int files = 0;
    QDir().mkpath(test::homePath("conformance"));
    return test::homePath(QString("conformance/%1-%2.ini").arg(++files).arg(name));
}

/// The path of a copy of the file, under a name that no object of this process has seen.
QString copyOf(const QString &path)
{
    return test::writeFile(freshPath("copy"), test::readFile(path));
}

/// gtest names a case by the first word of its tag; the rest may say why it is not passed yet.
std::string tagOf(const char *tag)
{
    std::string name;
    for (const char *c = tag; *c && *c != ' '; ++c)
        name += std::isalnum(uchar(*c)) || *c == '_' ? *c : '_';
    return name;
}

template <typename Case>
std::string nameOf(const testing::TestParamInfo<Case> &info)
{
    return tagOf(info.param.tag);
}

// ---- Reading a file that a person wrote

struct ReadCase
{
    const char *tag;
    QByteArray text;
    QString key;
    QVariant expected; ///< as text, as Qt's own cases compare it
    QSettings::Status status = QSettings::NoError;

    friend void PrintTo(const ReadCase &c, std::ostream *out) { *out << c.tag; }
};

using Read = testing::TestWithParam<ReadCase>;

TEST_P(Read, AFileReadsAsQtReadsIt)
{
    const ReadCase &c = GetParam();
    const QString path = test::writeFile(freshPath("read"), c.text);
    {
        QSettings qt(test::writeFile(freshPath("qt"), c.text), QSettings::IniFormat);
        if (qt.status() == QSettings::NoError) {
            ASSERT_EQ(qt.value(c.key).toString(), c.expected.toString()) << "not Qt's own behaviour";
        }
        ASSERT_EQ(qt.status(), c.status) << "not Qt's own behaviour";
    }
    // As the key is asked for, as of Qt, which finds a line that holds no setting only when it reads the key's section.
    CheckedSettings settings(path);
    const QVariant read = settings.value(c.key);
    if (c.status == QSettings::NoError) {
        EXPECT_EQ(read.toString(), c.expected.toString());
    }
    EXPECT_EQ(settings.status(), c.status);
}

// Lines that end early, go on after a '\', or hold comments; quotes left open.
const ReadCase kReadCases[] = {
    {"good1", "v=1\n", "v", 1},
    {"good2", "v=1\\\n2", "v", 12},
    {"good3", "v=1\\\r2", "v", 12},
    {"good4", "v=1\\\n\r2", "v", 12},
    {"good5", "v=1\\\r\n2", "v", 12},
    {"good6", "v  \t = \t 1\\\r\n2", "v", 12},
    {"nonterm1", "v=str", "v", "str"},
    {"nonterm2", "v=\"str\"", "v", "str"},
    {"nonterm3", "v=\"str", "v", "str"},
    {"nonterm4", "v=\\", "v", ""},
    {"nonterm5", "u=s\nv=\"str", "v", "str"},
    {"nonterm6", "v=\"str\nw=ok", "v", "str\nw=ok"},
    {"nonterm7", "v=", "v", ""},
    {"nonterm8", "v=\"str\njnk", "v", "str\njnk"},
    {"nonterm9", "v=1\\", "v", 1},
    {"nonterm10", "v=1\\\n", "v", 1},
    {"nonterm11", "v=1\\\r", "v", 1},
    {"nonterm12", "v=1\\\n\r", "v", 1},
    {"nonterm13", "v=1\\\r\n", "v", 1},
    {"nonterm14", "v=1\\\n\nx=2", "v", 1},
    {"nonterm15", "v=1\\\r\rx=2", "v", 1},
    {"nonterm16", "v=1\\\n\n\nx=2", "v", 1},
    {"nonterm17", "; foo\nv=1", "v", 1},
    {"nonterm18", "; foo\n\nv=1", "v", 1},
    {"nonterm19", "\nv=1;foo", "v", 1},
    {"nonterm20", "v=x ", "v", "x"},
    {"nonterm21", "v=x ;", "v", "x"},
    // Comments before sections and keys indented with spaces and tabs.
    {"commentsRegular", "; c\n[Regular]\n;bar = 1\nbar = 2\n", "Regular/bar", 2},
    {"commentsWithSpaces", "[WithSpaces]\n;bar = 3\n        bar = 4\n", "WithSpaces/bar", 4},
    {"commentsWithTab", "[WithTab]\n;bar = 5\n\tbar = 6\n", "WithTab/bar", 6},
    {"commentsSpacedGroup", "; [SpacedGroup]\n    [SpacedGroup]\n    bar = 7\n", "SpacedGroup/bar", 7},
    {"bomSection1", "\xEF\xBB\xBF[section1]\nfoo1=bar1\n[section2]\nfoo2=bar2\n", "section1/foo1", "bar1"},
    {"bomSection2", "\xEF\xBB\xBF[section1]\nfoo1=bar1\n[section2]\nfoo2=bar2\n", "section2/foo2", "bar2"},
    {"garbage1", "v", "v", {}, QSettings::FormatError},
};

INSTANTIATE_TEST_SUITE_P(IniConformance, Read, testing::ValuesIn(kReadCases), nameOf<ReadCase>);

// ---- A value written and read back

struct ValueCase
{
    const char *tag;
    QVariant value;
    /// What it reads back as, where that is not the value itself: a key sequence is kept as its text.
    QVariant readBack = {};
    /// An empty list reads as no value, which converts to an empty list.
    bool readsAsNoValue = false;

    friend void PrintTo(const ValueCase &c, std::ostream *out) { *out << c.tag; }
};

using Value = testing::TestWithParam<ValueCase>;

/// Whether `read` is `expected`, converted as the caller would with qvariant_cast.
void expectReadAs(QVariant read, const QVariant &expected)
{
    ASSERT_EQ(read.isValid(), expected.isValid()) << "read as not given";
    if (expected.isValid() && read.userType() != expected.userType())
        read.convert(expected.userType());
    EXPECT_EQ(read, expected) << qPrintable(read.toString()) << " against " << qPrintable(expected.toString());
}

TEST_P(Value, AValueWritesTheBytesThatQtWritesAndReadsBack)
{
    const ValueCase &c = GetParam();
    const QVariant expected = c.readsAsNoValue ? QVariant() : c.readBack.isValid() ? c.readBack : c.value;
    const QString ours = freshPath("value");
    const QString qts = freshPath("qt");
    {
        CheckedSettings settings(ours);
        settings.setValue("group/key", c.value);
        settings.setValue("top", c.value);
        ASSERT_TRUE(test::synced(settings));
        EXPECT_EQ(settings.status(), QSettings::NoError);
    }
    {
        QSettings qt(qts, QSettings::IniFormat);
        qt.setValue("group/key", c.value);
        qt.setValue("top", c.value);
    }
    EXPECT_EQ(test::readFile(ours), test::readFile(qts));
    // Read from copies, which no object of this process has seen, so that their values are read from the bytes.
    {
        QSettings qt(copyOf(qts), QSettings::IniFormat);
        ASSERT_NO_FATAL_FAILURE(expectReadAs(qt.value("group/key"), expected)) << "not Qt's own behaviour";
    }
    const CheckedSettings settings(copyOf(ours));
    expectReadAs(settings.value("group/key"), expected);
    expectReadAs(settings.value("top"), expected);
}

QVariantList nestedLists()
{
    QVariantList outer{1, "b"};
    QVariantList inner = outer;
    outer.append(QVariant(inner));
    outer.append(QVariant(inner));
    outer << 2 << "c";
    inner = outer;
    outer.append(QVariant(inner));
    return outer;
}

QFont boldFont()
{
    QFont font("Sans", 11);
    font.setBold(true);
    return font;
}

// Each type that QMetaType knows and QSettings stores, as Qt's own round trip has them, the values of the
// variant types, texts with zeros and '@' in them, and empty and null texts and lists.
const std::vector<ValueCase> kValueCases = [] {
    std::vector<ValueCase> cases = {
        {"Bool", true},
        {"Int", -42},
        {"UInt", 42u},
        {"LongLong", qint64(-1) << 40},
        {"ULongLong", quint64(0xFFFF'FFFF'FFFF'FFF0)},
        {"Double", 3.5},
        {"Float", QVariant::fromValue(1.5f)},
        {"QChar", QVariant::fromValue(QChar(0x263A))},
        {"Long", QVariant::fromValue(long(-5))},
        {"Short", QVariant::fromValue(short(-3))},
        {"Char", QVariant::fromValue(char('x'))},
        {"ULong", QVariant::fromValue(ulong(5))},
        {"UShort", QVariant::fromValue(ushort(3))},
        {"UChar", QVariant::fromValue(uchar(250))},
        {"SChar", QVariant::fromValue(static_cast<signed char>(-1))},
        {"QString", "hello"},
        {"QByteArray", QByteArray("foo bar")},
        {"QStringList", QStringList{"ene", "due", "@Point(1 2)", "@fake"}},
        {"QVariantList", nestedLists()},
        {"QVariantMap", QVariantMap{{"1", "one"}, {"2", "two"}, {"3", nestedLists()}, {"5", "cinco"}, {"10", "zehn"}}},
        {"QVariantHash", QVariantHash{{"ene", "due"}, {"rike", 1}}},
        {"QByteArrayList", QVariant::fromValue(QByteArrayList{"a", QByteArray(), ""})},
        {"QBitArray", QBitArray(13, true)},
        {"QDate", QDate(2024, 2, 29)},
        {"QTime", QTime(23, 59, 58, 999)},
        {"QDateTime", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::OffsetFromUTC, 3600)},
        {"QUrl", QUrl("https://files.example/a b?c=d#e")},
        {"QLocale", QLocale(QLocale::German, QLocale::Switzerland)},
        {"QRect", QRect(1, 2, 3, 4)},
        {"QRectF", QRectF(0.5, 1.5, 2.5, 3.5)},
        {"QSize", QSize(4, 56)},
        {"QSizeF", QSizeF(1.25, 2.5)},
        {"QLine", QLine(1, 2, 3, 4)},
        {"QLineF", QLineF(1.5, 2, 3, 4.5)},
        {"QPoint", QPoint(4, 2)},
        {"QPointF", QPointF(-1.5, 2)},
        {"QRegularExpression", QRegularExpression("^x$", QRegularExpression::MultilineOption)},
        {"QEasingCurveLinear", QEasingCurve(QEasingCurve::Linear)},
        {"QEasingCurveElastic", test::elasticCurve()},
        {"QVariant", QVariant::fromValue(QVariant(123))},
        {"QUuid", QUuid("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}")},
        {"QColor", QColor(1, 2, 3)},
        {"QFont", boldFont()},
        {"QKeySequenceAsText",
         QKeySequence(int(Qt::ControlModifier) + int(Qt::Key_F1)).toString(QKeySequence::NativeText)},
        {"variantListOfTypes", QVariantList{"ene", 10, QColor(1, 2, 3), QRect(1, 2, 3, 4), QSize(4, 56), QPoint(4, 2),
                                            true, false, QDate(2024, 1, 2), QTime(3, 4, 5)}},
        {"listOfMapsAndLists",
         QVariantList{QVariantMap{{"ene", "due"}}, QStringList{"ene", "due"}, QVariantList{1, QColor(1, 2, 3)}}},
        {"invalid", QVariant()},
        {"byteArrayLatin1", QByteArray("Hello world!")},
        {"byteArrayCompressed", qCompress(QByteArray("Hello world!"))},
        {"byteArrayOfEveryByte",
         [] {
             QByteArray bytes(256, '\0');
             for (int i = 0; i < bytes.size(); ++i)
                 bytes[i] = char(i);
             return QVariant(bytes);
         }()},
        {"bytearrayZero", QByteArray("hello\0world", 11)},
        {"stringZero", QString::fromLatin1("hello\0world", 11)},
        {"atBytearray", QByteArray("@String(")},
        {"atString", QString("@String(")},
        {"atBytearrayZero", QByteArray("@String(\0test", 13)},
        {"atStringZero", QString::fromLatin1("@String(\0test", 13)},
        {"atPrefixedData", QByteArray("@\xdd\x7d", 3)},
        {"atPrefixedDataAsString", QString::fromLatin1("@\xdd\x7d", 3)},
        {"nullString", QString(), QString()},
        {"emptyString", QString("")},
        {"emptyList", QStringList(), {}, true},
        {"listOfEmptyAndNull", QStringList{"", QString()}},
        {"listOfEmpty", QStringList{""}},
        {"listsOfEmpties", QStringList{"", "a", "", "bc", ""}},
        {"emptyVariantList", QVariantList(), {}, true},
        {"variantListOfEmpty", QVariantList{""}},
        {"variantListOfEmptyAndNull", QVariantList{"", QString()}},
        {"variantListOfOne", QVariantList{"foo"}},
        {"trailingSpace", "x  "},
        {"trailingTab", "x\t"},
        {"trailingNewline", "x\n"},
        {"intMax", int(0x7fffffff)},
        {"intMin", int(0x80000000)},
        {"boolAsText", QString("false")},
    };
    for (const auto &[tag, value] : test::graphicsValues())
        cases.push_back({tag, value});
    return cases;
}();

INSTANTIATE_TEST_SUITE_P(IniConformance, Value, testing::ValuesIn(kValueCases), nameOf<ValueCase>);

// Qt's own round trip has a QRegExp too, and Qt writes a pixmap. Qt compiles a QRegExp's pattern as it reads it, in a
// time and memory that the pattern's repeats multiply, and takes an image's size from its bytes; no setting holds
// either. The settings write them as Qt does and read them as not given.
TEST(IniConformance, AQRegExpAndAPixmapAreWrittenAsQtWritesThemAndReadAsNotGiven)
{
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::blue);
    const QVariant values[] = {QRegExp("a+b", Qt::CaseInsensitive, QRegExp::Wildcard), pixmap};
    for (const QVariant &value : values) {
        SCOPED_TRACE(value.typeName());
        const QString ours = freshPath("notread");
        const QString qts = freshPath("qt");
        {
            CheckedSettings settings(ours);
            settings.setValue("General/Pixmap", value);
            ASSERT_TRUE(test::synced(settings));
            QSettings qt(qts, QSettings::IniFormat);
            qt.setValue("General/Pixmap", value);
        }
        EXPECT_EQ(test::readFile(ours), test::readFile(qts));
        const CheckedSettings settings(copyOf(ours));
        EXPECT_FALSE(settings.value("General/Pixmap").isValid());
    }
}

// An empty key names no setting.
TEST(IniConformance, AnEmptyKeyIsNoKey)
{
    CheckedSettings settings(freshPath("empty"));
    settings.setValue("", 1);
    EXPECT_EQ(settings.value(""), QVariant());
    EXPECT_TRUE(settings.allKeys().isEmpty());
}

// A file that a person wrote may hold a line "=x", the key "", in a section or outside any: QSettings refuses
// value("") as it refuses to set it, yet contains("") and a key of slashes alone find the line.
TEST(IniConformance, AnEmptyKeyOfAFileIsAnsweredAsQSettingsAnswersIt)
{
    const QByteArray text = "=x\n[a]\n=y\nk=1\n";
    QSettings qt(test::writeFile(freshPath("qt"), text), QSettings::IniFormat);
    CheckedSettings settings(test::writeFile(freshPath("empty"), text));
    for (const QString &group : {QString(), QString("a")}) {
        SCOPED_TRACE(group.toStdString());
        qt.beginGroup(group);
        settings.beginGroup(group);
        for (const QString &key : {QString(), QString("/"), QString("//")}) {
            SCOPED_TRACE(key.toStdString());
            EXPECT_EQ(settings.value(key), qt.value(key));
            EXPECT_EQ(settings.value(key, "default"), qt.value(key, "default"));
            EXPECT_EQ(settings.contains(key), qt.contains(key));
        }
        qt.endGroup();
        settings.endGroup();
    }
}

// Nor does a key of slashes alone, which QSettings takes for the key "" and writes as a line "=1": the settings
// refuse it as they refuse the empty key, which QSettings does too.
TEST(IniConformance, AKeyOfSlashesAloneIsNoKeyEither)
{
    CheckedSettings settings(freshPath("slashes"));
    for (const char *key : {"/", "//", "///"}) {
        settings.setValue(key, 1);
        EXPECT_EQ(settings.value(key), QVariant()) << key;
        EXPECT_TRUE(settings.allKeys().isEmpty()) << key;
    }
}

// ---- Keys and values as the file escapes them

struct EscapeCase
{
    const char *tag;
    QString plain;    ///< a key, or a value
    QByteArray bytes; ///< as written in the file
    bool isKey = false;
    /// What a person wrote, which reads as `plain` and writes again as `bytes`.
    QByteArray handWritten = {};

    friend void PrintTo(const EscapeCase &c, std::ostream *out) { *out << c.tag; }
};

using Escape = testing::TestWithParam<EscapeCase>;

/// The line of a key and its value, as the file holds it.
QByteArray lineOf(const EscapeCase &c)
{
    return c.isKey ? "[General]\n" + c.bytes + "=1\n" : "[General]\nk=" + c.bytes + "\n";
}

TEST_P(Escape, AKeyOrValueIsEscapedAsQtEscapesIt)
{
    const EscapeCase &c = GetParam();
    const QString key = c.isKey ? c.plain : "k";
    const QVariant value = c.isKey ? QVariant(1) : QVariant(c.plain);
    const QString written = freshPath("escape");
    {
        QSettings qt(written, QSettings::IniFormat);
        qt.setValue(key, value);
    }
    ASSERT_EQ(test::readFile(written), lineOf(c)) << "not Qt's own behaviour";
    const QString ours = freshPath("escape");
    {
        CheckedSettings settings(ours);
        settings.setValue(key, value);
        ASSERT_TRUE(test::synced(settings));
    }
    EXPECT_EQ(test::readFile(ours), lineOf(c));

    const QByteArray asWritten = c.handWritten.isNull() ? c.bytes : c.handWritten;
    const QByteArray text = c.isKey ? "[General]\n" + asWritten + "=1\n" : "[General]\nk=" + asWritten + "\n";
    const CheckedSettings settings(test::writeFile(freshPath("escaped"), text));
    if (c.isKey)
        EXPECT_EQ(settings.allKeys(), QStringList{c.plain});
    else
        EXPECT_EQ(settings.value("k").toString(), c.plain);
}

const EscapeCase kEscapeCases[] = {
    {"keySpace", " ", "%20", true},
    {"keyDigitsAndSpaces", " 0123 abcd ", "%200123%20abcd%20", true},
    {"keyPunctuation", "~!@#$%^&*()_+.-\\=", "%7E%21%40%23%24%25%5E%26%2A%28%29_%2B.-%5C%3D", true},
    {"keyUnicode", QString() + QChar(0xabcd) + QChar(0x1234) + QChar(0x0081), "%UABCD%U1234%81", true},
    {"keyLatin1Edge", QString() + QChar(0xFE) + QChar(0xFF) + QChar(0x100) + QChar(0x101), "%FE%FF%U0100%U0101", true},
    {"keyPercent", "%", "%25", true, "%"},
    {"keyBackslash", "\\alpha\\beta", "%5Calpha%5Cbeta", true},
    {"keyBadPercents", QString("%f%!%%%%1x%x1%U%Uz%U123") + QChar(0x1234) + "\x12" + "34%",
     "%25f%25%21%25%25%25%251x%25x1%25U%25Uz%25U123%U1234%1234%25", true, "%f%!%%%%1x%x1%U%Uz%U123%U1234%1234%"},
    {"valueEmpty", "", ""},
    {"valueSpace", " ", "\" \""},
    {"valueSemicolon", ";", "\";\""},
    {"valueComma", ",", "\",\""},
    {"valueEquals", "=", "\"=\""},
    {"valuePlain", "abc-def", "abc-def"},
    {"valueZeroThenDigit", QChar(0) + QString("0"), "@String(\\0\\x30)"},
    {"valuePunctuation", "~!@#$%^&*()_+.-/\\=", "\"~!@#$%^&*()_+.-/\\\\=\""},
    {"valuePunctuationNoEquals", "~!@#$%^&*()_+.-/\\", "~!@#$%^&*()_+.-/\\\\"},
    {"valueDeleteThenHexDigits", QString("\x7F") + "12aFz", "\\x7f\\x31\\x32\\x61\\x46z"},
    {"valueSpacesAndWide", QString("   \t\n\\n") + QChar(0x123) + QChar(0x4567), "\"   \\t\\n\\\\n\\x123\\x4567\""},
    {"valueControls", QString("\a\b\f\n\r\t\v'\"?\001\002\x03\x04"), "\\a\\b\\f\\n\\r\\t\\v'\\\"?\\x1\\x2\\x3\\x4"},
    {"valueQuotedByHand", "abcdef", "abcdef", false, "\"abcdef\""},
    {"valueEscapesByHand", "?'\"", "?'\\\"", false, "\"\\?\\'\\\"\""},
    {"valueOctalAndHexByHand",
     QString() + QChar(0) + QChar(0) + QChar(0) + QChar(0) + QChar(1) + QChar(0111) + QChar(011111) + QChar(0)
         + QChar(0xCDEF) + "GH" + QChar(0x3456),
     "@String(\\0\\0\\0\\0\\x1I\\x1249\\0\\xcdefGH\\x3456)", false,
     "\\0\\00\\000\\0000000\\1\\111\\11111\\x\\x0\\xABCDEFGH\\x0123456\\"},
    {"valueUnknownEscapesByHand", "\f", "\\f", false, QByteArray("\\c\\d\\e\\f\\g\\$\\*\\", 16)},
    {"valueAt", "@Hello World!", "@@Hello World!"},
    {"valueAtAt", "@@Hello World!", "@@@Hello World!"},
    {"valueComma2", "Hello, World!", "\"Hello, World!\""},
    {"badEscapeAt", "@", "@@", false, "@"},
    {"badEscapeAtAt", "@", "@@", false, "@@"},
    {"badEscapeAtAtAt", "@@", "@@@", false, "@@@"},
    {"badEscapeRect", "@Rect", "@@Rect", false, "@Rect"},
    {"badEscapeRectOpen", "@Rect(", "@@Rect(", false, "@Rect("},
    {"badEscapeRectEmpty", "@Rect()", "@@Rect()", false, "@Rect()"},
    {"badEscapeRectClose", "@Rect)", "@@Rect)", false, "@Rect)"},
    {"badEscapeRectThree", "@Rect(1 2 3)", "@@Rect(1 2 3)", false, "@Rect(1 2 3)"},
    {"badEscapeAtRectThree", "@Rect(1 2 3)", "@@Rect(1 2 3)", false, "@@Rect(1 2 3)"},
};

INSTANTIATE_TEST_SUITE_P(IniConformance, Escape, testing::ValuesIn(kEscapeCases), nameOf<EscapeCase>);

// A list that a person wrote: quotes, spaces around the items, empty items.
TEST(IniConformance, AListWrittenByHandReadsAsQtReadsIt)
{
    const QByteArray lines[] = {
        "k=\"a\",  \t\"bc \", \"  d\" , \"ef  \" ,,g,   hi  i,,, ,\n",
        "k=a ,  b   ,   c   d   , efg   \n",
        "k=\",\", \";\", a, \"ab,  \\tc, d \"\n",
    };
    for (const QByteArray &line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QSettings qt(test::writeFile(freshPath("qt"), line), QSettings::IniFormat);
        const CheckedSettings settings(test::writeFile(freshPath("list"), line));
        EXPECT_EQ(settings.value("k").toStringList(), qt.value("k").toStringList());
        EXPECT_GT(settings.value("k").toStringList().size(), 3);
    }
}

// ---- Keys that name the same key

struct KeyCase
{
    const char *tag;
    QString written;
    QString normalized;

    friend void PrintTo(const KeyCase &c, std::ostream *out) { *out << c.tag; }
};

using Key = testing::TestWithParam<KeyCase>;

TEST_P(Key, SlashesAroundAndBetweenTheWordsOfAKeyDoNotCount)
{
    const KeyCase &c = GetParam();
    CheckedSettings settings(freshPath("key"));
    settings.setValue(c.written, "v");
    EXPECT_EQ(settings.allKeys(), QStringList{c.normalized});
    EXPECT_TRUE(settings.contains(c.normalized));
    EXPECT_TRUE(settings.contains("//" + c.normalized + "//"));
    EXPECT_EQ(settings.value(c.written), "v");
}

const KeyCase kKeyCases[] = {
    {"a1", "a", "a"},
    {"a2", "/a", "a"},
    {"a3", "a/", "a"},
    {"a4", "//a", "a"},
    {"a5", "a//", "a"},
    {"a6", "///a", "a"},
    {"a7", "a///", "a"},
    {"a8", "///a/", "a"},
    {"a9", "/a///", "a"},
    {"ab1", "aaa/bbb", "aaa/bbb"},
    {"ab2", "/aaa/bbb", "aaa/bbb"},
    {"ab3", "aaa/bbb/", "aaa/bbb"},
    {"ab4", "/aaa/bbb/", "aaa/bbb"},
    {"ab5", "aaa///bbb", "aaa/bbb"},
    {"ab6", "aaa///bbb/", "aaa/bbb"},
    {"ab7", "/aaa///bbb/", "aaa/bbb"},
    {"ab8", "////aaa///bbb////", "aaa/bbb"},
};

INSTANTIATE_TEST_SUITE_P(IniConformance, Key, testing::ValuesIn(kKeyCases), nameOf<KeyCase>);

// ---- What several calls do together

/// The keys of Qt's own cases of groups, removal and children.
const QStringList kAlphaKeys = {"alpha/beta/geometry",       "alpha/beta/geometry/x",      "alpha/beta/geometry/y",
                                "alpha/beta/geometry/width", "alpha/beta/geometry/height", "alpha/gamma/splitter"};

void setAlphaKeys(CheckedSettings &settings)
{
    const int values[] = {-7, 1, 2, 3, 4, 5};
    for (int i = 0; i < kAlphaKeys.size(); ++i)
        settings.setValue(kAlphaKeys[i], values[i]);
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

TEST(IniConformance, GroupsNestAndTheirSlashesDoNotCount)
{
    const QString path = freshPath("groups");
    CheckedSettings settings(path);
    settings.beginGroup("///gamma//");
    EXPECT_EQ(settings.group(), "gamma");
    settings.endGroup();
    EXPECT_EQ(settings.group(), QString());
    settings.setValue("geometry", 5);
    EXPECT_EQ(settings.value("/geometry///").toInt(), 5);

    settings.beginGroup("alpha");
    settings.setValue("geometry", 66);
    settings.beginGroup("/beta///");
    EXPECT_EQ(settings.group(), "alpha/beta");
    settings.setValue("geometry", 777);
    EXPECT_EQ(settings.value("geometry").toInt(), 777);
    settings.endGroup();
    EXPECT_EQ(settings.value("geometry").toInt(), 66);
    EXPECT_EQ(settings.value("beta/geometry").toInt(), 777);
    settings.endGroup();

    settings.beginGroup("delta");
    settings.beginGroup("");
    settings.beginGroup("/");
    settings.beginGroup("////");
    EXPECT_EQ(settings.group(), "delta");
    settings.beginGroup("////omega///epsilon zeta eta  theta/ / /");
    EXPECT_EQ(settings.group(), "delta/omega/epsilon zeta eta  theta/ / ");
    for (int i = 0; i < 4; ++i) {
        settings.endGroup();
        EXPECT_EQ(settings.group(), "delta");
    }
    settings.endGroup();
    EXPECT_EQ(settings.group(), QString());
    EXPECT_EQ(settings.value("alpha/beta/geometry").toInt(), 777);
    ASSERT_TRUE(test::synced(settings));

    const CheckedSettings again(path);
    EXPECT_EQ(sorted(again.allKeys()), (QStringList{"alpha/beta/geometry", "alpha/geometry", "geometry"}));
}

TEST(IniConformance, ValuesConvertAsQtConvertsThem)
{
    CheckedSettings settings(freshPath("convert"));
    settings.setValue("key", int(0x7fffffff));
    EXPECT_EQ(settings.value("key").toString(), "2147483647");
    settings.setValue("key", -1);
    EXPECT_EQ(settings.value("key").toBool(), true);
    settings.setValue("key", 0);
    EXPECT_EQ(settings.value("key", 123).toInt(), 0);
    EXPECT_EQ(settings.value("no such key", 1234).toInt(), 1234);
    EXPECT_EQ(settings.value("no such key").toInt(), 0);
    settings.setValue("key", QString("true"));
    EXPECT_EQ(settings.value("key").toBool(), true);
    settings.setValue("key", QString("false"));
    EXPECT_EQ(settings.value("key", true).toBool(), false);
}

TEST(IniConformance, ANullValueIsAKeyUntilItIsRemoved)
{
    CheckedSettings settings(freshPath("null"));
    EXPECT_FALSE(settings.contains("key99"));
    settings.setValue("key99", QVariant());
    EXPECT_TRUE(settings.contains("key99"));
    EXPECT_EQ(settings.value("key99"), QVariant());
    settings.setValue("key99", 1);
    EXPECT_EQ(settings.value("key99"), QVariant(1));
    settings.remove("key99");
    EXPECT_FALSE(settings.contains("key99"));
}

TEST(IniConformance, RemovingAKeyRemovesTheKeysBelowIt)
{
    const QString path = freshPath("remove");
    CheckedSettings settings(path);
    setAlphaKeys(settings);
    settings.remove("alpha/beta/geometry/x");
    EXPECT_EQ(settings.value("alpha/beta/geometry").toInt(), -7);
    EXPECT_EQ(settings.value("alpha/beta/geometry/x", 999).toInt(), 999);
    EXPECT_EQ(settings.value("alpha/beta/geometry/y").toInt(), 2);
    settings.remove("alpha/beta/geometry");
    EXPECT_EQ(settings.allKeys(), QStringList{"alpha/gamma/splitter"});

    setAlphaKeys(settings);
    settings.beginGroup("alpha/beta/geometry");
    settings.remove("");
    settings.endGroup();
    EXPECT_EQ(settings.allKeys(), QStringList{"alpha/gamma/splitter"});
    settings.beginGroup("foo/bar/baz/doesn't");
    settings.remove("exist");
    settings.endGroup();
    EXPECT_TRUE(settings.contains("alpha/gamma/splitter"));
    settings.remove("");
    EXPECT_TRUE(settings.allKeys().isEmpty());

    // Some keys from the file, some changed since: the removal takes both.
    setAlphaKeys(settings);
    ASSERT_TRUE(test::synced(settings));
    settings.setValue("alpha/beta/geometry/width", 30);
    settings.remove("alpha/beta/geometry/y");
    settings.remove("alpha/beta/geometry/y");
    EXPECT_EQ(settings.allKeys().size(), 5);
    settings.remove("alpha/beta/geometry");
    EXPECT_EQ(settings.allKeys(), QStringList{"alpha/gamma/splitter"});
    ASSERT_TRUE(test::synced(settings));
    EXPECT_EQ(settings.allKeys(), QStringList{"alpha/gamma/splitter"});
    EXPECT_EQ(CheckedSettings(path).allKeys(), QStringList{"alpha/gamma/splitter"});
}

TEST(IniConformance, ContainsAnswersForKeysAndNeverForGroups)
{
    CheckedSettings settings(freshPath("contains"));
    setAlphaKeys(settings);
    settings.setValue("alpha/gamma/splitter/ /", 5);
    EXPECT_FALSE(settings.contains("alpha"));
    EXPECT_FALSE(settings.contains("///alpha///beta///"));
    EXPECT_TRUE(settings.contains("///alpha///beta//geometry//"));
    EXPECT_FALSE(settings.contains("alpha/beta/geometry/height/foo/bar/doesn't/exist"));
    EXPECT_TRUE(settings.contains("alpha/gamma/splitter/ "));
    EXPECT_TRUE(settings.contains("////alpha/gamma/splitter// ////"));
    settings.beginGroup("alpha");
    EXPECT_FALSE(settings.contains("/////beta///"));
    EXPECT_TRUE(settings.contains("/////beta//geometry//"));
    settings.beginGroup("beta/geometry");
    EXPECT_EQ(sorted(settings.allKeys()), (QStringList{"height", "width", "x", "y"}));
    settings.endGroup();
    EXPECT_EQ(settings.allKeys().size(), 7);
    for (const QString &key : settings.allKeys())
        EXPECT_TRUE(settings.contains(key)) << qPrintable(key);
    settings.endGroup();
    EXPECT_EQ(settings.allKeys().size(), 7);
}

TEST(IniConformance, KeysDifferInCase)
{
    CheckedSettings settings(freshPath("case"));
    settings.beginGroup("caseSensitivity");
    settings.setValue("key 1", 1);
    settings.setValue("KEY 1", 2);
    settings.setValue("key 2", 3);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(settings.contains("kEy 1"));
        EXPECT_EQ(settings.value("key 1").toInt(), 1);
        EXPECT_EQ(settings.value("KEY 1").toInt(), 2);
        EXPECT_EQ(settings.allKeys().size(), 3);
        ASSERT_TRUE(test::synced(settings));
    }
    settings.remove("KeY 1");
    EXPECT_EQ(settings.allKeys().size(), 3);
}

namespace {

/// The file of Qt's own cases of children, with a key and a group of the same name.
QString childrenFile()
{
    const QString path = freshPath("children");
    QSettings qt(path, QSettings::IniFormat);
    const QStringList keys = {"alpha",     "alpha/a",         "alpha/b",         "alpha/c",
                              "beta",      "gamma",           "gamma/d",         "gamma/d/e",
                              "gamma/f/g", "omicron/h/i/j/x", "omicron/h/i/k/y", "zeta/z"};
    for (int i = 0; i < keys.size(); ++i)
        qt.setValue(keys[i], QString::number(i + 1));
    return path;
}

} // namespace

// Three times: before any value is read, after a key's, and after a group's that is also a key.
TEST(IniConformance, ChildKeysAndGroupsOfAFileThatQtWrote)
{
    const QString path = childrenFile();
    const char *const asked[] = {nullptr, "gamma/d", "gamma"};
    for (const char *key : asked) {
        SCOPED_TRACE(key ? key : "nothing asked");
        CheckedSettings settings(path);
        if (key)
            settings.value(key);
        settings.beginGroup("gamma");
        EXPECT_EQ(sorted(settings.childGroups()), (QStringList{"d", "f"}));
        EXPECT_EQ(settings.childKeys(), QStringList{"d"});
        settings.beginGroup("d");
        EXPECT_EQ(settings.childGroups(), QStringList());
        EXPECT_EQ(settings.childKeys(), QStringList{"e"});
        settings.endGroup();
        settings.endGroup();
        settings.beginGroup("alpha");
        EXPECT_EQ(settings.childGroups(), QStringList());
        EXPECT_EQ(sorted(settings.childKeys()), (QStringList{"a", "b", "c"}));
        settings.endGroup();
        settings.beginGroup("/omicron///h/i///");
        EXPECT_EQ(sorted(settings.childGroups()), (QStringList{"j", "k"}));
        EXPECT_EQ(settings.childKeys(), QStringList());
        settings.endGroup();
        settings.beginGroup("////");
        EXPECT_EQ(sorted(settings.childGroups()), (QStringList{"alpha", "gamma", "omicron", "zeta"}));
        EXPECT_EQ(sorted(settings.childKeys()), (QStringList{"alpha", "beta", "gamma"}));
        settings.endGroup();
        EXPECT_EQ(settings.allKeys().size(), 12);
        settings.beginGroup("omicron");
        EXPECT_EQ(sorted(settings.allKeys()), (QStringList{"h/i/j/x", "h/i/k/y"}));
        settings.endGroup();
    }
}

TEST(IniConformance, ChildrenOfKeysThatAreNotWrittenYet)
{
    CheckedSettings settings(freshPath("unwritten"));
    setAlphaKeys(settings);
    EXPECT_EQ(settings.childKeys(), QStringList());
    EXPECT_EQ(settings.childGroups(), QStringList{"alpha"});
    settings.beginGroup("/alpha");
    EXPECT_EQ(sorted(settings.childGroups()), (QStringList{"beta", "gamma"}));
    settings.beginGroup("/beta");
    EXPECT_EQ(settings.childKeys(), QStringList{"geometry"});
    EXPECT_EQ(settings.childGroups(), QStringList{"geometry"});
    settings.beginGroup("/geometry");
    EXPECT_EQ(sorted(settings.childKeys()), (QStringList{"height", "width", "x", "y"}));
    settings.beginGroup("/width");
    EXPECT_EQ(settings.childKeys(), QStringList());
    EXPECT_EQ(settings.childGroups(), QStringList());
}

// The groups that an array of QSettings makes, read back as groups.
TEST(IniConformance, AnArrayThatQtWroteReadsAsItsGroupsAndSize)
{
    const QString path = freshPath("array");
    {
        QSettings qt(path, QSettings::IniFormat);
        qt.beginWriteArray("strings");
        for (int i = 0; i < 3; ++i) {
            qt.setArrayIndex(i);
            qt.setValue("text", QString("item %1").arg(i));
        }
        qt.endArray();
    }
    CheckedSettings settings(path);
    settings.beginGroup("strings");
    EXPECT_EQ(settings.value("size").toInt(), 3);
    EXPECT_EQ(sorted(settings.childGroups()), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(settings.value("2/text"), "item 1");
    settings.endGroup();
    settings.setValue("strings/size", 2);
    settings.remove("strings/3");
    ASSERT_TRUE(test::synced(settings));

    QSettings qt(path, QSettings::IniFormat);
    EXPECT_EQ(qt.beginReadArray("strings"), 2);
    qt.setArrayIndex(1);
    EXPECT_EQ(qt.value("text"), "item 1");
    qt.endArray();
}

// Two objects of one file: the second sees what the first set, and the file holds what both set.
TEST(IniConformance, TwoObjectsOfOneFileSeeEachOthersValues)
{
    const QString path = freshPath("shared");
    const QStringList list = {"hope", "destiny", "chastity"};
    {
        CheckedSettings first(path);
        EXPECT_TRUE(first.allKeys().isEmpty());
        first.setValue("alpha", 2);
        first.setValue("beta", list);
        ASSERT_TRUE(test::synced(first));
        CheckedSettings second(path);
        EXPECT_EQ(second.value("alpha").toInt(), 2);
        second.setValue("alpha", 3);
        second.setValue("gamma/foo.bar", 4);
        ASSERT_TRUE(test::synced(second));
        ASSERT_TRUE(test::synced(first));
        EXPECT_EQ(first.value("alpha").toInt(), 3);
        EXPECT_EQ(first.value("gamma/foo.bar").toInt(), 4);
    }
    const CheckedSettings again(path);
    EXPECT_EQ(again.value("alpha").toInt(), 3);
    EXPECT_EQ(again.value("beta").toStringList(), list);
    EXPECT_EQ(again.allKeys().size(), 3);
}

// QSettings lets the objects of one file share what they set before either writes it.
TEST(IniConformance, TwoObjectsOfOneFileShareValuesNotYetWritten)
{
    const QString path = freshPath("unsynced");
    CheckedSettings first(path);
    first.setValue("alpha", 2);
    CheckedSettings second(path);
    EXPECT_EQ(second.value("alpha").toInt(), 2);
    second.setValue("alpha", 3);
    EXPECT_EQ(first.value("alpha").toInt(), 3);
}

// Another program replaces the file between two writes: the next write merges the changes into what is there now,
// and a file that went takes its keys with it.
TEST(IniConformance, AWriteMergesItsChangesIntoTheFileAsItIsNow)
{
    const QString path = freshPath("merged");
    const QString other = freshPath("other");
    {
        CheckedSettings first(other);
        setAlphaKeys(first);
        ASSERT_TRUE(test::synced(first));
    }
    CheckedSettings settings(path);
    settings.setValue("alpha/beta/geometry/x", 8);
    ASSERT_TRUE(test::synced(settings));
    settings.setValue("moo/beta/geometry", -7);
    settings.setValue("alpha/gamma/splitter", 15);
    settings.remove("alpha/beta/geometry/x");
    settings.remove("alpha/beta/geometry/y"); // not in this object's file: does nothing to the other's
    ASSERT_EQ(std::rename(qPrintable(other), qPrintable(path)), 0);
    ASSERT_TRUE(test::synced(settings));
    EXPECT_EQ(settings.value("alpha/beta/geometry").toInt(), -7);
    EXPECT_FALSE(settings.contains("alpha/beta/geometry/x"));
    EXPECT_EQ(settings.value("alpha/beta/geometry/y").toInt(), 2);
    EXPECT_EQ(settings.value("alpha/gamma/splitter").toInt(), 15);
    EXPECT_EQ(settings.value("moo/beta/geometry").toInt(), -7);
    EXPECT_EQ(settings.allKeys().size(), 6);

    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(test::synced(settings));
    EXPECT_EQ(settings.allKeys().size(), 0);
}

// As Qt, which replaces a file only whole and so cannot write one in a folder that it cannot write.
TEST(IniConformance, AFileInAFolderThatCannotBeWrittenIsLeftAndTheWriteFails)
{
    const QString folder = test::homePath("conformance/readonly");
    QDir().mkpath(folder);
    const QString path = test::writeFile(folder + "/config.ini", "");
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadUser | QFile::ExeUser));
    if (QFile(folder + "/probe").open(QIODevice::WriteOnly))
        GTEST_SKIP() << "this user writes into any folder";
    {
        CheckedSettings settings(path);
        settings.setValue("alpha/beta", 1);
        EXPECT_FALSE(test::synced(settings));
        EXPECT_EQ(settings.status(), QSettings::AccessError);
    }
    EXPECT_EQ(test::readFile(path), QByteArray());
}

// ---- Files that QSettings wrote stay its bytes

namespace {

/// A change to a file: a value set, or, without one, a key removed.
struct Change
{
    QString key;
    QVariant value = {};
};

struct EditCase
{
    const char *tag;
    std::function<QByteArray()> text; ///< of the file before the changes
    QList<Change> changes;

    friend void PrintTo(const EditCase &c, std::ostream *out) { *out << c.tag; }
};

using Edit = testing::TestWithParam<EditCase>;

template <typename Settings>
void apply(Settings &settings, const QList<Change> &changes)
{
    for (const Change &change : changes) {
        if (change.value.isValid())
            settings.setValue(change.key, change.value);
        else
            settings.remove(change.key);
    }
}

} // namespace

TEST_P(Edit, AChangedFileHoldsTheBytesThatQtWouldHaveWritten)
{
    const EditCase &c = GetParam();
    const QByteArray text = c.text();
    const QString qts = test::writeFile(freshPath("qt"), text);
    {
        QSettings qt(qts, QSettings::IniFormat);
        apply(qt, c.changes);
    }
    const QString ours = test::writeFile(freshPath("edit"), text);
    {
        CheckedSettings settings(ours);
        apply(settings, c.changes);
        ASSERT_TRUE(test::synced(settings));
    }
    EXPECT_EQ(test::readFile(ours), test::readFile(qts));
}

namespace {

/// A file as QSettings writes one, with values of several types in several sections.
QByteArray writtenByQt()
{
    return "[General]\ncount=3\n\n[Field%201]\nBottom=89\nFlags=MULTILINE|VSCROLL|READONLY\nLeft=4\nRight=296\n"
           "State=No\nText=\"Lorem ipsum, dolor\"\nTop=89\nType=Label\n\n[geometry]\nrect=@Rect(1 2 3 4)\n"
           "size=@Size(5 6)\n";
}

/// The same with values that QSettings writes and the settings do not read.
QByteArray withValuesNotReadHere()
{
    const QString path = test::writeFile(freshPath("qtvalues"), writtenByQt());
    {
        QSettings qt(path, QSettings::IniFormat);
        qt.setValue("other/brush", QBrush(Qt::red, Qt::Dense4Pattern));
        qt.setValue("other/pen", QPen(Qt::blue, 2));
        qt.setValue("other/region", QRegion(1, 2, 3, 4));
    }
    return test::readFile(path);
}

/// Sections whose names extend another's by a character that sorts before '/', which their keys sort before it.
QByteArray sectionsThatExtendAnother()
{
    const QString path = freshPath("qtsections");
    {
        QSettings qt(path, QSettings::IniFormat);
        for (const char *key : {"a/k", "a-b/k", "a.b/k", "a/b/c", "window/x", "window.old/x", "window!/x", "top"})
            qt.setValue(key, 1);
    }
    return test::readFile(path);
}

const EditCase kEditCases[] = {
    {"sectionsInTheirOrder", sectionsThatExtendAnother, {{"top", 2}}},
    {"sectionsInTheirOrderAfterAddingOne", sectionsThatExtendAnother, {{"a+/k", 2}}},
    {"setOneKey", writtenByQt, {{"Field 1/Bottom", 90}}},
    {"addKeysToASection",
     writtenByQt,
     {{"Field 1/x", 1}, {"Field 1/y", 1}, {"Field 1/width", 1}, {"Field 1/height", 1}}},
    {"removeASection", writtenByQt, {{"geometry"}}},
    {"addASection", writtenByQt, {{"new/key", "v"}}},
    {"keepValuesNeverAsked", withValuesNotReadHere, {{"count", 4}}},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(IniConformance, Edit, testing::ValuesIn(kEditCases), nameOf<EditCase>);
