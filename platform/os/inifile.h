#pragma once

#include <QByteArray>
#include <QVariantMap>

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

/// Where parseIni logs the damaged values. Each program sets it at its start; until then they go to qWarning.
void setDamagedValueLog(void (*log)(const QString &text));

} // namespace os
