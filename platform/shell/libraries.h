#pragma once

#include <QHash>
#include <QLibrary>
#include <QObject>

/// The libraries that were loaded at run time, by name. They stay loaded until the process ends.
/// Relative paths count from the installation folder.
class KLibraries : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The application's registry; null when there is none.
    static KLibraries *getInstance();

    /// Loads a library named as in "./addons/tips/tips", and registers it under that very text.
    bool load(const QString &name);
    /// Loads the library `dllName` from `folder`, and registers it under both names.
    bool loadPluginByDllName(const QString &pluginName, const QString &dllName, const QString &folder);
    /// Null unless a library has been loaded under this name.
    QLibrary *item(const QString &name) const { return m_items.value(name); }
    /// Why the last load failed.
    QString errorString() const { return m_error; }

private:
    QLibrary *open(const QString &folder, const QString &dllName);

    QHash<QString, QLibrary *> m_items;
    QString m_error;
};
