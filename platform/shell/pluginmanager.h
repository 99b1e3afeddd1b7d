#pragma once

#include <QObject>
#include <QString>

#include <map>

/// What the plug-in manager knows about a plug-in.
struct Attribute
{
    QString name;
    QString host; ///< empty for a plug-in that serves every host
    QString version;
    QString path; ///< its folder

    // Only the catalogue's record of a plug-in that is not installed has these.
    QString packageUrl;
    QString packageMd5;
    QString packageSize;
    QString packageSignature;
    QString cacheTime;

    /// Whether the record comes from the catalogue, and not from an installed plug-in.
    bool isCacheData() const;
};

/// One plug-in of the suite.
class KPlugin
{
public:
    enum State { NotInstalled = 0, Ready = 3 };

    explicit KPlugin(Attribute attribute)
        : m_attribute(std::move(attribute))
    {
    }

    const Attribute &attribute() const { return m_attribute; }
    State state() const;
    /// Loads the plug-in's library, when it has one. This suite has no use for the flags and the time-out.
    State load(int flags = 0, int timeout = 0);

private:
    Attribute m_attribute;
};

/// The plug-ins of the installation: the suite's own components and each folder of "addons".
class KPluginManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The application's manager; null when there is none.
    static KPluginManager *getInstance();

    /// Finds the installed plug-ins, and emits `loadFinished`.
    void scan();
    bool isLoadFinished() const { return m_loadFinished; }
    bool loaded() const { return m_loadFinished; }

    /// Adds a plug-in from outside the installation, in place of one of the same name.
    void addPlugin(const Attribute &attribute);

    KPlugin *getPlugin(const QString &name);
    /// The plug-in's folder; empty when it is unknown or, with `installedOnly`, not installed.
    QString getPluginPath(const QString &name, bool installedOnly = true) const;
    /// False when `host` has no such plug-in.
    bool getPluginAttrByHost(const QString &host, const QString &name, Attribute *attribute,
                             QString *error = nullptr) const;
    /// The object that a loaded plug-in's export "GetPluginInstance" returns; null when it is not loaded.
    QObject *getPluginInstanceObject(const QString &name) const;

signals:
    void loadFinished();

private:
    std::map<QString, KPlugin> m_plugins;
    bool m_loadFinished = false;
};

namespace kpluginconfig {

/// The folder that the plug-in settings name for this plug-in, in place of the installed one; usually empty.
QString getPluginPath(const QString &name, const QString &host);

} // namespace kpluginconfig
