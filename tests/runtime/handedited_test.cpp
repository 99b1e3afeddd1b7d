// Files that a person edited, with what QSettings never writes: quotes left open, a '\' at the end, lines that go
// on, comments, stray lines, a mark of UTF-8, sections twice. A key written into such a file changes no other key, for
// the object that wrote it, for a new reader and for a plain QSettings. The random files are a differential test
// against QSettings; KNUBO_HANDEDITED_FILES=200000 is a longer run of the same.

#include "support/config.h"
#include "support/testing.h"
#include "support/valuetext.h"

#include "runtime/checkedsettings.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSettings>

using nxl::CheckedSettings;

namespace {

QString freshPath()
{
    static int files = 0;
    QDir().mkpath(test::homePath("edited"));
    return test::homePath(QString("edited/%1.ini").arg(++files));
}

/// A file of the pieces a person types, in any order.
QByteArray handEditedFile(QRandomGenerator &random)
{
    static const QList<QByteArray> sections = {"a",   "a-b",   "a.b", "General", "%General", "x\\y", "skin",
                                               "b c", "a%2Fb", "A",   "",        "z",        "a\\b", "[a]"};
    static const QList<QByteArray> keys = {"k", "title", "a\\b", "%41", "x y", "K", "note", "c", "k/", "z\\y", "w"};
    static const QList<QByteArray> pieces = {"v",
                                             "C:\\dir\\",
                                             "\"",
                                             "\\",
                                             "\\n",
                                             ",",
                                             ";",
                                             " ",
                                             "\t",
                                             "@Rect(1 2 3 4)",
                                             "@Size(1 2)",
                                             "@Point(3 4)",
                                             "@ByteArray(b)",
                                             "@Invalid()",
                                             "@@x",
                                             "\\x41",
                                             "\\0",
                                             "\xE9",
                                             "\xC3\xA9",
                                             "=",
                                             "\\\"",
                                             "1",
                                             "true",
                                             "\\\n",
                                             "\"a, b\"",
                                             "\\t",
                                             "x"};
    static const QList<QByteArray> ends = {"\n", "\n", "\n", "\r\n", "\r", "\n\n"};
    const auto pick = [&](const QList<QByteArray> &from) { return from.at(random.bounded(int(from.size()))); };

    QByteArray text = random.bounded(8) == 0 ? "\xEF\xBB\xBF" : "";
    for (int line = random.bounded(1, 10); line > 0; --line) {
        switch (random.bounded(10)) {
        case 0:
        case 1:
            text += '[' + pick(sections) + (random.bounded(10) == 0 ? "" : "]");
            break;
        case 2:
            text += "; " + pick(pieces);
            break;
        case 3:
            text += pick(pieces);
            break;
        default: {
            text += pick(keys) + (random.bounded(3) == 0 ? " = " : "=");
            for (int piece = random.bounded(4); piece > 0; --piece)
                text += pick(pieces);
        }
        }
        if (line > 1 || random.bounded(2) == 0)
            text += pick(ends);
    }
    return text;
}

QString printable(const QByteArray &text)
{
    return QString::fromLatin1(text.toPercentEncoding(" =[];,@\"\\"));
}

QMap<QString, QString> readByUs(const CheckedSettings &settings)
{
    QMap<QString, QString> values;
    for (const QString &key : settings.allKeys())
        values.insert(key, test::valueText(settings.value(key)));
    return values;
}

QMap<QString, QString> readByQt(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    QMap<QString, QString> values;
    for (const QString &key : settings.allKeys())
        values.insert(key, test::valueText(settings.value(key)));
    return values;
}

/// The keys that `before` and `after` tell apart, but for `added`.
QStringList differences(QMap<QString, QString> before, QMap<QString, QString> after, const QString &added)
{
    before.remove(added);
    after.remove(added);
    QStringList differ;
    for (auto value = before.cbegin(); value != before.cend(); ++value) {
        if (!after.contains(value.key()))
            differ.append(value.key() + " lost");
        else if (after.value(value.key()) != *value)
            differ.append(QString("%1: %2 became %3").arg(value.key(), *value, after.value(value.key())));
    }
    for (auto value = after.cbegin(); value != after.cend(); ++value) {
        if (!before.contains(value.key()))
            differ.append(value.key() + " appeared");
    }
    return differ;
}

/// Writes `key` into a file of `text`; what each reader tells apart before and after, for `key`, which is added.
QStringList changedByAWrite(const QByteArray &text, const QString &key)
{
    const QString path = test::writeFile(freshPath(), text);
    const QMap<QString, QString> qtBefore = readByQt(test::writeFile(freshPath(), text));
    CheckedSettings writer(path);
    const QMap<QString, QString> before = readByUs(writer); // as a new object, which reads the file
    writer.setValue(key, "added");
    if (!test::synced(writer))
        return {"the write failed"};
    const QByteArray written = test::readFile(path);
    QStringList differ;
    for (const QString &difference : differences(qtBefore, readByQt(test::writeFile(freshPath(), written)), key))
        differ.append("QSettings: " + difference);
    for (const QString &difference :
         differences(before, readByUs(CheckedSettings(test::writeFile(freshPath(), written))), key))
        differ.append("a new reader: " + difference);
    for (const QString &difference : differences(before, readByUs(writer), key))
        differ.append("the writer: " + difference);
    if (!differ.isEmpty())
        differ.append("written: " + printable(written));
    QDir(test::homePath("edited")).removeRecursively();
    return differ;
}

} // namespace

// The files of people who found keys gone: an open quote or a path's last '\' at the end of a file, with sections
// after it in the order of the keys.
TEST(HandEdited, AKeyWrittenAfterAValueThatTheFileEndedKeepsEveryOtherKey)
{
    const struct
    {
        QByteArray text;
        QString key;
    } cases[] = {
        {"[a]\nk=C:\\dir\\", "a/later"},
        {"[skin]\ndark=true\n[account]\nnote=\"unterminated", "account/name"},
        {"[a]\nk=\"open, list", "b/added"},
        {"[a]\nk=one\\\ntwo\n", "b/added"},
        {"\xEF\xBB\xBF[a]\nk=\"caf\xC3\xA9", "b/added"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(changedByAWrite(c.text, c.key), QStringList()) << qPrintable(printable(c.text));
}

TEST(HandEdited, RandomFilesWithAKeyAddedKeepEveryOtherKeyAsQSettingsReadsIt)
{
    const int files = qEnvironmentVariableIsSet("KNUBO_HANDEDITED_FILES")
                          ? qEnvironmentVariableIntValue("KNUBO_HANDEDITED_FILES")
                          : 200;
    QRandomGenerator random(quint32(qEnvironmentVariableIntValue("KNUBO_HANDEDITED_SEED")) + 20'261'230);
    static const QStringList added = {"a/added", "b/k", "General/new", "new", "a-b/x", "skin/dark"};
    int failed = 0;
    for (int file = 0; file < files && failed < 5; ++file) {
        const QByteArray text = handEditedFile(random);
        const QString &key = added.at(random.bounded(int(added.size())));
        const QStringList differ = changedByAWrite(text, key);
        EXPECT_EQ(differ, QStringList()) << "file " << file << ": " << qPrintable(printable(text)) << " with "
                                         << qPrintable(key);
        failed += differ.isEmpty() ? 0 : 1;
    }
}
