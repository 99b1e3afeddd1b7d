// Values that nobody asks for: read only when asked, written back as they stood, whatever QSettings put there.

#include "support/config.h"
#include "support/files.h"
#include "support/storedvalues.h"
#include "support/testing.h"

#include "os/inifile.h"
#include "runtime/checkedsettings.h"

#include <QBrush>
#include <QDataStream>
#include <QDir>
#include <QEasingCurve>
#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QRegion>
#include <QTimeZone>

#include <cstdio>

using nxl::CheckedSettings;

namespace {

QStringList &loggedValues()
{
    static QStringList logged;
    return logged;
}

QString settingsPath(const QString &name)
{
    QDir().mkpath(test::homePath("kept"));
    return test::homePath("kept/" + name);
}

/// The line that QSettings writes for a value of `bytes` streamed as `form` ("@Variant", "@DateTime"), which it would
/// stream in again when read: escaped as QSettings escapes a byte array, which it escapes as those forms.
QByteArray streamedLine(const QString &key, const QByteArray &form, const QByteArray &bytes)
{
    const QString path = settingsPath("escaping.ini");
    QFile::remove(path);
    {
        QSettings plain(path, QSettings::IniFormat);
        plain.setValue(key, bytes);
    }
    QByteArray line = test::readFile(path).split('\n').value(1);
    return line.replace("@ByteArray(", form + '(');
}

/// A QRegExp whose engine, built as QDataStream reads it, would take gigabytes.
QByteArray hugeRegExp()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(QMetaType::QRegExp) << quint8(0) << QString("((a{1000}){1000}){1000}") << quint8(1) << quint8(0)
           << quint8(0);
    return bytes;
}

/// A QDateTime whose zone is named by a path, which QTimeZone would open.
QByteArray dateTimeInAPathZone()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_6);
    stream << quint32(QMetaType::QDateTime) << quint8(0) << QDate(2024, 5, 6) << QTime(7, 8) << qint8(Qt::TimeZone)
           << QString("../../../../../../proc/self/fd/0");
    return bytes;
}

QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

} // namespace

TEST(KeptValues, ValuesThatQSettingsWroteAndNobodyAsksForGoBackByteForByte)
{
    test::registerProgramsOwnType();
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    const QVariantMap values = {
        {"paint/brush", QBrush(Qt::red, Qt::Dense3Pattern)},
        {"paint/pen", QPen(QBrush(Qt::blue), 2.5, Qt::DashLine)},
        {"paint/region", QRegion(QRect(1, 2, 30, 40)) + QRegion(QRect(50, 50, 5, 5))},
        {"paint/icon", QIcon(pixmap)},
        {"paint/curve", QEasingCurve(QEasingCurve::OutBounce)},
        {"other/type", QVariant::fromValue(test::ProgramsOwnType{42, "forty-two"})},
        {"other/deep", test::nestedLists(65, QString("innermost"))},
        {"other/texts", QStringList{"a, b", "c"}},
        {"plain/text", "kept"},
    };
    const QString path = settingsPath("common.ini");
    {
        QSettings plain(path, QSettings::IniFormat);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            plain.setValue(value.key(), value.value());
    }
    QByteArray file = test::readFile(path);
    file += "\n[someoneElse]\n" + streamedLine("filter", "@Variant", hugeRegExp()) + '\n'
            + streamedLine("when", "@DateTime", dateTimeInAPathZone()) + '\n';
    test::writeFile(path, file);
    const QList<QByteArray> before = linesOf(file);

    loggedValues().clear();
    os::setDamagedValueLog([](const QString &text) { loggedValues().append(text); });
    for (int write = 0; write < 2; ++write) {
        CheckedSettings settings(path);
        EXPECT_EQ(settings.value("plain/text"), "kept");
        EXPECT_EQ(settings.childGroups(), (QStringList{"other", "paint", "plain", "someoneElse"}));
        settings.setValue("plain/written", write);
        ASSERT_TRUE(test::synced(settings));
        const QList<QByteArray> after = linesOf(test::readFile(path));
        for (const QByteArray &line : before) {
            if (!line.startsWith("written=")) {
                EXPECT_TRUE(after.contains(line)) << line.constData();
            }
        }
        EXPECT_TRUE(after.contains("written=" + QByteArray::number(write)));
    }
    EXPECT_THAT(loggedValues(), testing::IsEmpty()); // nothing was decoded, so nothing was found wanting

    // Asked for, each is what QSettings reads, or not given and said so once; none is called damaged, and each stays.
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        SCOPED_TRACE(value.key().toStdString());
        const CheckedSettings settings(path);
        const QVariant read = settings.value(value.key());
        if (read.isValid()) {
            EXPECT_EQ(read.userType(), QSettings(path, QSettings::IniFormat).value(value.key()).userType());
        }
    }
    for (const QString &text : loggedValues()) {
        EXPECT_FALSE(text.contains("damaged")) << qPrintable(text);
        EXPECT_TRUE(text.contains("stays in the file")) << qPrintable(text);
    }
    CheckedSettings(path).setValue("plain/written", "last");
    const QList<QByteArray> after = linesOf(test::readFile(path));
    for (const QByteArray &line : before) {
        if (!line.startsWith("written=")) {
            EXPECT_TRUE(after.contains(line)) << line.constData();
        }
    }
    os::setDamagedValueLog(nullptr);
}

/// A QDateTime in a zone that this system does not list, which comes with its name and offset: as QSettings streams
/// it, but for the name, which Qt writes only as UTF-8 that ends at its first zero.
QByteArray dateTimeInACustomZone(const QString &name)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_6);
    stream << quint32(QMetaType::QDateTime) << quint8(0) << QDate(2024, 5, 6) << QTime(7, 8) << qint8(Qt::TimeZone)
           << QString("OffsetFromUtc") << name << qint32(3600) << QString("Custom Time") << QString("CT") << qint32(0)
           << QString();
    return bytes;
}

TEST(KeptValues, AValueThatCannotBeReadIsNotGivenIsSaidOnceAndStays)
{
    const QByteArray bads[] = {
        "bad=@Variant(\\0\\0\\0\\t\\x10\\0\\0\\0)",
        streamedLine("bad", "@DateTime", dateTimeInACustomZone(QString("UTC") + QChar(0) + "Zone")),
        streamedLine("bad", "@DateTime", dateTimeInACustomZone(QChar(0) + QString("Zone"))),
        streamedLine("bad", "@DateTime", dateTimeInACustomZone(QString("Zone") + QChar(0xD800))),
    };
    loggedValues().clear();
    os::setDamagedValueLog([](const QString &text) { loggedValues().append(text); });
    int file = 0;
    static int files = 0; // each logged once in this process, under its file's name
    for (const QByteArray &bad : bads) {
        SCOPED_TRACE(bad.constData());
        ++file;
        const QString path = test::writeFile(settingsPath(QString("unreadable%1.ini").arg(++files)),
                                             "[a]\nk=1\n[b]\n" + bad + "\nafter=2\n");
        for (int object = 0; object < 2; ++object) {
            CheckedSettings settings(path);
            EXPECT_FALSE(settings.contains("b/bad"));
            EXPECT_EQ(settings.value("b/bad", "default"), "default");
            settings.setValue("a/new", object);
        }
        EXPECT_EQ(loggedValues().size(), file) << qPrintable(loggedValues().join('\n'));
        EXPECT_TRUE(linesOf(test::readFile(path)).contains(bad));
        EXPECT_EQ(CheckedSettings(path).value("b/after"), "2");
    }
    os::setDamagedValueLog(nullptr);
}

// As QSettings: a header without its ']' is found when the file is read, a line that holds no setting when its
// section is.
TEST(KeptValues, TheStatusTellsAMalformedFileAsQSettingsDoes)
{
    struct Case
    {
        const char *text;
        const char *key;
        QSettings::Status afterOpen;
        QSettings::Status afterValue;
    };
    const Case cases[] = {
        {"[a]\nk=1\n", "a/k", QSettings::NoError, QSettings::NoError},
        {"[a\nk=1\n", "a/k", QSettings::FormatError, QSettings::FormatError},
        {"[a]\nno setting\nk=1\n", "a/k", QSettings::NoError, QSettings::FormatError},
        {"[a]\nno setting\n[b]\nk=1\n", "b/k", QSettings::NoError, QSettings::NoError},
        {"no setting\n[b]\nk=1\n", "top", QSettings::NoError, QSettings::FormatError},
        {"; a comment\n[b]\nk=1\n", "top", QSettings::NoError, QSettings::NoError},
        // The mark of UTF-8 stays a part of the keys outside any group, where it holds no setting.
        {"\xEF\xBB\xBF[b]\nk=1\n", "b/k", QSettings::NoError, QSettings::NoError},
        {"\xEF\xBB\xBF[b]\nk=1\n", "top", QSettings::NoError, QSettings::FormatError},
        {"\xEF\xBB\xBF; a comment\n[b]\nk=1\n", "top", QSettings::NoError, QSettings::FormatError},
        {"\xEF\xBB\xBF\n[b]\nk=1\n", "top", QSettings::NoError, QSettings::FormatError},
        {"\xEF\xBB\xBFtop=1\n[b]\nk=1\n", "top", QSettings::NoError, QSettings::NoError},
    };
    int number = 0;
    for (const Case &what : cases) {
        SCOPED_TRACE(what.text);
        const QString path = test::writeFile(settingsPath(QString("format%1.ini").arg(number++)), what.text);
        QSettings plain(path, QSettings::IniFormat);
        const CheckedSettings settings(path);
        EXPECT_EQ(settings.status(), what.afterOpen);
        EXPECT_EQ(plain.status(), what.afterOpen);
        EXPECT_EQ(settings.value(what.key), plain.value(what.key));
        EXPECT_EQ(settings.status(), what.afterValue);
        EXPECT_EQ(plain.status(), what.afterValue);
        EXPECT_EQ(settings.allKeys(), plain.allKeys());
        EXPECT_EQ(settings.status(), plain.status());
    }

    // A write reads every section.
    const QByteArray text = "[a]\nno setting\n[b]\nk=1\n";
    QSettings plain(test::writeFile(settingsPath("formatplain.ini"), text), QSettings::IniFormat);
    CheckedSettings settings(test::writeFile(settingsPath("formatwrite.ini"), text));
    plain.setValue("b/new", 1);
    settings.setValue("b/new", 1);
    plain.sync();
    EXPECT_TRUE(test::synced(settings));
    EXPECT_EQ(plain.status(), QSettings::FormatError);
    EXPECT_EQ(settings.status(), QSettings::FormatError);
}

// A second object of a file that has not changed reads nothing: it sees what the first read, and this process's
// changes that are not written yet.
TEST(KeptValues, ASecondObjectOfAnUnchangedFileSharesWhatTheFirstRead)
{
    const QString path = test::writeFile(settingsPath("shared.ini"), "[a]\nk=1\n");
    CheckedSettings first(path);
    EXPECT_EQ(first.value("a/k"), "1");
    first.setValue("a/set", 2);
    EXPECT_EQ(CheckedSettings(path).value("a/set"), 2);
    test::synced(first);

    // Replaced under the same size and time by another writer, the file is another file.
    const QByteArray other = "[a]\nk=3\nset=2\n";
    const QString elsewhere = test::writeFile(settingsPath("other.ini"), other);
    ASSERT_EQ(std::rename(QFile::encodeName(elsewhere).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(CheckedSettings(path).value("a/k").toString(), "3") << test::readFile(path).constData();
}
