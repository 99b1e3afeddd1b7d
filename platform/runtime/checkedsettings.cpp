#include "runtime/checkedsettings.h"

#include "os/inifile.h"
#include "runtime/settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace nxl {
namespace {

/// A key as QSettings keys it: no '/' at either end, and none twice in a row.
QString normalized(const QString &key)
{
    QString result;
    result.reserve(key.size());
    for (const QChar ch : key) {
        if (ch == '/' && (result.isEmpty() || result.endsWith('/')))
            continue;
        result += ch;
    }
    if (result.endsWith('/'))
        result.chop(1);
    return result;
}

QString absolute(const QString &path)
{
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QFileInfo(path).absoluteFilePath();
}

} // namespace

CheckedSettings::CheckedSettings(const QString &path)
    : m_file(detail::SettingsFile::of(absolute(path)))
{
    const detail::SettingsView view = m_file.refreshed();
    if (!view.snapshot->unreadable().isEmpty())
        note(AccessError);
    else if (view.snapshot->ini().headerWithoutEnd())
        note(FormatError);
}

CheckedSettings::~CheckedSettings()
{
    if (m_changed)
        syncChecked();
}

void CheckedSettings::note(Status status) const
{
    if (m_status == NoError)
        m_status = status;
}

void CheckedSettings::noteChange()
{
    // As QSettings does, an object that lives on writes its changes in the next turn of the event loop, each of them.
    m_changed = true;
    m_madeChanges = true;
    m_file.writeSoon();
}

CheckedSettings::Status CheckedSettings::status() const
{
    // A write of the file's own thread that failed with this object's changes, while no later one has been written.
    if (m_madeChanges && !m_file.failure().isEmpty())
        note(AccessError);
    return m_status;
}

QString CheckedSettings::keyOf(const QString &key) const
{
    return m_prefix + normalized(key);
}

QVariant CheckedSettings::value(const QString &key, const QVariant &defaultValue) const
{
    if (key.isEmpty())
        return {}; // as QSettings refuses it, without the default; contains("") and value("/") still find a line "=x"
    const QString full = keyOf(key);
    const detail::SettingsView view = m_file.view();
    if (view.snapshot->ini().formatErrorAt(full))
        note(FormatError);
    return view.value(full).value_or(defaultValue);
}

bool CheckedSettings::contains(const QString &key) const
{
    const QString full = keyOf(key);
    const detail::SettingsView view = m_file.view();
    if (view.snapshot->ini().formatErrorAt(full))
        note(FormatError);
    return view.value(full).has_value();
}

void CheckedSettings::setValue(const QString &key, const QVariant &value)
{
    const QString full = keyOf(key);
    if (full.isEmpty())
        return; // as QSettings, which warns
    m_file.set(full, value);
    noteChange();
}

void CheckedSettings::remove(const QString &key)
{
    QString tree = keyOf(key);
    if (tree.endsWith('/'))
        tree.chop(1); // the whole group
    m_file.remove(tree);
    noteChange();
}

void CheckedSettings::setValueIfChanged(const QString &key, const QVariant &value)
{
    // Read from the disk, a number or a flag comes back as text: their texts in the file tell.
    if (!contains(key) || os::iniValue(this->value(key)) != os::iniValue(value))
        setValue(key, value);
}

QStringList CheckedSettings::children(bool groups, bool keys) const
{
    const detail::SettingsView view = m_file.view();
    if (view.snapshot->ini().anyFormatError())
        note(FormatError);
    QStringList result;
    for (const QString &key : view.keysUnder(m_prefix)) {
        const int slash = key.indexOf('/');
        if (slash < 0 ? keys : groups)
            result.append(slash < 0 ? key : key.left(slash));
    }
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

QStringList CheckedSettings::childGroups() const
{
    return children(true, false);
}

QStringList CheckedSettings::childKeys() const
{
    return children(false, true);
}

QStringList CheckedSettings::allKeys() const
{
    const detail::SettingsView view = m_file.view();
    if (view.snapshot->ini().anyFormatError())
        note(FormatError);
    return view.keysUnder(m_prefix);
}

void CheckedSettings::beginGroup(const QString &prefix)
{
    m_groupLengths.append(m_prefix.size());
    const QString group = normalized(prefix);
    if (!group.isEmpty())
        m_prefix += group + '/';
}

void CheckedSettings::endGroup()
{
    if (!m_groupLengths.isEmpty())
        m_prefix.truncate(m_groupLengths.takeLast()); // QSettings warns of an endGroup without its beginGroup
}

QString CheckedSettings::group() const
{
    return m_prefix.isEmpty() ? QString() : m_prefix.chopped(1);
}

QString CheckedSettings::fileName() const
{
    return m_file.path();
}

bool CheckedSettings::syncChecked()
{
    m_changed = false;
    // A write reads every section, as QSettings does, which then reports a line that holds no setting.
    const bool writes = m_file.hasPending();
    const detail::SettingsView before = m_file.view();
    QString why;
    const detail::WriteOutcome outcome = m_file.write(&why);
    if (writes && before.snapshot->ini().anyFormatError())
        note(FormatError);
    if (outcome == detail::WriteOutcome::Failed)
        note(AccessError);
    const detail::SettingsView view = m_file.refreshed();
    if (!view.snapshot->unreadable().isEmpty())
        note(AccessError);
    else if (view.snapshot->ini().headerWithoutEnd())
        note(FormatError);
    return outcome == detail::WriteOutcome::Written;
}

WaitForOneTry::WaitForOneTry()
    : m_earlier(std::exchange(detail::waitsForOneTry(), true))
{
}

WaitForOneTry::~WaitForOneTry()
{
    detail::waitsForOneTry() = m_earlier;
}

} // namespace nxl
