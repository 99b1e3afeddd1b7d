// The writer of the settings files, as a write composes the new text: whatever a file held, a key changed, added or
// removed changes no other, for these settings and for a plain QSettings that reads the file before and after.

#include "fuzz/fuzz.h"
#include "os/inifile.h"
#include "support/valuetext.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

/// Whether QSettings may read every value of the file: those that it would stream in from their bytes it may abort on,
/// and a text that gives no value here may be such a value.
bool onlyPlainValues(const os::IniFile &file)
{
    const auto plain = [](const QVariant &value) {
        switch (value.userType()) {
        case QMetaType::UnknownType:
        case QMetaType::QString:
        case QMetaType::QStringList:
        case QMetaType::QByteArray:
        case QMetaType::QRect:
        case QMetaType::QSize:
        case QMetaType::QPoint:
            return true;
        default:
            return false;
        }
    };
    const QMap<QString, os::IniFile::Span> &values = file.values();
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        const os::StoredValue stored =
            os::iniVariant(file.text().mid(value->from, value->to - value->from), file.utf8());
        if (!stored.value)
            return false;
        const QVariantList items =
            stored.value->userType() == QMetaType::QVariantList ? stored.value->toList() : QVariantList{*stored.value};
        if (!std::all_of(items.cbegin(), items.cend(), plain))
            return false;
    }
    return true;
}

QMap<QString, QString> readByQt(const QString &path, const QByteArray &text)
{
    QFile file(path);
    fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size());
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    QMap<QString, QString> values;
    for (const QString &key : settings.allKeys())
        values.insert(key, test::valueText(settings.value(key)));
    return values;
}

QMap<QString, QString> readByUs(const QByteArray &text)
{
    const QVariantMap read = os::parseIni(text);
    QMap<QString, QString> values;
    for (auto value = read.cbegin(); value != read.cend(); ++value)
        values.insert(value.key(), test::valueText(*value));
    return values;
}

/// `before` and `after` alike, but for the changed key.
void requireAlike(QMap<QString, QString> before, QMap<QString, QString> after, const QString &changed)
{
    before.remove(changed);
    after.remove(changed);
    fuzz::require(before == after);
}

/// One write: the values of `sets` and the keys of `removed` gone.
struct Write
{
    QMap<QString, QVariant> sets;
    QSet<QString> removed;
};

/// A key added to a group of its own and after the value that ends the file, a key changed and one removed.
QList<Write> writesInto(const os::IniFile &file)
{
    const QMap<QString, os::IniFile::Span> &values = file.values();
    QList<Write> writes = {{{{"fuzz/added", 1}}, {}}};
    if (values.isEmpty())
        return writes;
    const auto last = std::max_element(
        values.cbegin(), values.cend(),
        [](const os::IniFile::Span &one, const os::IniFile::Span &other) { return one.to < other.to; });
    writes.append({{{last.key() + '~', "added"}}, {}});
    writes.append({{{(values.cbegin() + values.size() / 2).key(), QStringList{"a", "b"}}}, {}});
    writes.append({{}, {values.firstKey()}});
    return writes;
}

QString changedKey(const Write &write)
{
    return write.sets.isEmpty() ? *write.removed.cbegin() : write.sets.firstKey();
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    static const bool quiet = (os::setDamagedValueLog([](const QString &) {}), true);
    Q_UNUSED(quiet)
    static const QTemporaryDir folder(QDir("/dev/shm").exists() ? "/dev/shm/knubo-XXXXXX" : QString());
    static int files = 0;

    const os::IniFile file(input);
    const bool qtReadsIt = onlyPlainValues(file);
    const QString before = folder.filePath(QString("%1.ini").arg(++files));
    const QMap<QString, QString> qtBefore = qtReadsIt ? readByQt(before, input) : QMap<QString, QString>();
    QFile::remove(before);
    for (const Write &write : writesInto(file)) {
        const QByteArray written = os::iniTextAfter(file, write.sets, write.removed);
        requireAlike(readByUs(input), readByUs(written), changedKey(write));
        // A second write of the same changes changes nothing.
        fuzz::require(os::iniTextAfter(os::IniFile(written), write.sets, write.removed) == written);
        if (qtReadsIt) {
            const QString after = folder.filePath(QString("%1.ini").arg(++files));
            requireAlike(qtBefore, readByQt(after, written), changedKey(write));
            QFile::remove(after);
        }
    }
}
