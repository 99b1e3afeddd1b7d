#include "support/testing.h"

#include "os/inifile.h"

#include <QDate>
#include <QDir>
#include <QRect>
#include <QSettings>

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
        "",
        "\n\n   \n",
        "[empty]\n",
        "key=\n",
    };
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.toStdString());
        expectSame(os::parseIni(text), readByQt(text));
    }
}
