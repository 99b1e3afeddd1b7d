#pragma once

#include <QObject>
#include <QStringList>

/// The host's plug-in of the web-API kit, and the network detection tool that comes with it.
class KQuonPluginMgr : public QObject
{
    Q_OBJECT

public:
    static KQuonPluginMgr *instance();

    /// Asks the host to load the plug-in, once. Does nothing while the host is still loading its plug-ins.
    void loadPlugin();

    /// Starts the detection tool as a process of its own; false when it is missing or does not start.
    bool startDetect(const QString &startFrom, const QStringList &extraArgs);

private slots:
    void onPluginMgrLoadFinished();

private:
    KQuonPluginMgr() = default;

    static bool startPlugin(const QString &pluginName, const QString &startFrom, const QStringList &extraArgs);
    static void getDetectExePath(QString &out, const QString &pluginName);
    static bool getEnvironmentValue(const QString &name, QString &out);

    bool m_loaded = false;
};
