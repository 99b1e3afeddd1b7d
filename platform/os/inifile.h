#pragma once

#include "os/storedvariant.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace os {

/// The text of an INI file of settings, keyed as QSettings keys them ("group/sub/key"), in the form that
/// QSettings::IniFormat reads and writes: the keys outside any group under "[General]", a section for each first
/// group, the rest of a key's path with '\', and keys and values escaped as it escapes them.
QByteArray iniText(const QVariantMap &settings);

/// A value as iniText writes it after its key's '='. Two values that read back alike from the disk have the same.
QByteArray iniValue(const QVariant &value);

/// The settings in the text of an INI file that QSettings::IniFormat wrote, or a person. A line that holds no setting
/// is passed over, as QSettings does, and the others are kept. So is a value whose '@' form is damaged, which QSettings
/// would read as far as it goes or abort on: it is logged once as a value of `source`, the file's name.
QVariantMap parseIni(const QByteArray &text, const QString &source = QString());

/// A settings file as it was read: each key's value kept as its text in the file, which is decoded only when a caller
/// asks for it (iniVariant), and which goes back to the file as it stands when nobody changed it (keptValueText). As
/// QSettings does, a section is read only when a key of it is asked for; the rest of the file is only looked through
/// for where each section stands. Thread-safe.
class IniFile
{
public:
    /// Where a key's value stands in the text: the bytes after its '=', to the end of its line.
    struct Span
    {
        int from = 0;
        int to = 0;
    };

    explicit IniFile(const QByteArray &text = {});
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const QByteArray &text() const { return m_text; }
    /// The file starts with the mark of UTF-8, so its values are UTF-8.
    bool utf8() const { return m_utf8; }

    /// The text of the value of `key`; none where the file has no such key.
    std::optional<QByteArray> valueText(const QString &key) const;
    /// Every key, each where its value stands.
    const QMap<QString, Span> &values() const;

    /// A section's header that does not end with ']', which QSettings reports as a format error when it reads the file.
    bool headerWithoutEnd() const { return m_headerWithoutEnd; }
    /// Whether QSettings reports a format error when it looks `key` up: the section that it reads for it has a line
    /// that holds no setting.
    bool formatErrorAt(const QString &key) const;
    /// Whether it reports one when it reads every section.
    bool anyFormatError() const;

private:
    struct Section;
    const Section &parsed(const QString &name) const;

    const QByteArray m_text;
    bool m_utf8 = false;
    bool m_headerWithoutEnd = false;
    struct Lazy;
    std::unique_ptr<Lazy> m_lazy;
};

/// The value of `text`, the bytes after a key's '=' in a file whose values are UTF-8 or not; without one, why its '@'
/// form gives none.
StoredValue iniVariant(const QByteArray &text, bool utf8);

/// The text of a value as it stood in a file, for a file without the mark of UTF-8: as it stands where it reads alike
/// after a key's '=' on a line of its own, as all that QSettings writes does. Otherwise (a quote left open, a '\' at
/// the end of the file, a line that goes on, bytes beyond ASCII of a file with the mark) its text is escaped anew as
/// QSettings escapes it, which reads back as the same text. Its value is not decoded either way.
QByteArray keptValueText(const QByteArray &text, bool utf8);

/// The text of the settings of `file` after a write: the keys of `sets` with their values, those of `removed` gone,
/// and each other key with its text as keptValueText keeps it.
QByteArray iniTextAfter(const IniFile &file, const QMap<QString, QVariant> &sets, const QSet<QString> &removed);

/// Logs once for each file, key and text that the value of `key` in the file `source` gives none, for `fault`, and is
/// read as not given; it stays in the file as it is.
void logUnreadValue(const QString &source, const QString &key, const QByteArray &text, StoredFault fault);

/// Where parseIni logs the damaged values. Each program sets it at its start; until then they go to qWarning.
void setDamagedValueLog(void (*log)(const QString &text));

} // namespace os
