#include "services/quonpluginmgr.h"

#include "os/process.h"
#include "runtime/dirs.h"
#include "runtime/guard.h"
#include "shell/pluginmanager.h"

#include <QDir>
#include <QFile>

namespace {

constexpr char kPluginName[] = "kquon";
constexpr char kDetectTool[] = "quon-detect.exe";
constexpr char kSearchPathVariable[] = "path";

} // namespace

KQuonPluginMgr *KQuonPluginMgr::instance()
{
    static KQuonPluginMgr manager;
    return &manager;
}

void KQuonPluginMgr::loadPlugin()
{
    KPluginManager *plugins = KPluginManager::getInstance();
    if (m_loaded || !plugins || !plugins->isLoadFinished())
        return;
    KPlugin *plugin = plugins->getPlugin(kPluginName);
    if (!plugin)
        return;

    m_loaded = true;
    if (plugin->load(0, 0) == KPlugin::NotInstalled)
        connect(plugins, &KPluginManager::loadFinished, this, &KQuonPluginMgr::onPluginMgrLoadFinished);
}

void KQuonPluginMgr::onPluginMgrLoadFinished()
{
    // The tool is looked up anew at each start, so a plug-in that arrives late needs nothing from here.
}

bool KQuonPluginMgr::startDetect(const QString &startFrom, const QStringList &extraArgs)
{
    return startPlugin(kPluginName, startFrom, extraArgs);
}

bool KQuonPluginMgr::startPlugin(const QString &pluginName, const QString &startFrom, const QStringList &extraArgs)
{
    QString program;
    getDetectExePath(program, pluginName);
    if (program.isEmpty())
        return false;

    // The tool inherits the variable, and finds the suite's resources through it.
    QString searchPath;
    getEnvironmentValue(kSearchPathVariable, searchPath);
    const QString resources = nxl::dirs::resources();
    if (!searchPath.contains(resources))
        qputenv(kSearchPathVariable, (searchPath + QString(";%1").arg(resources)).toLocal8Bit());

    const QStringList arguments = QStringList{"/plugin", QString("/start_from=%1").arg(startFrom)} + extraArgs;
    return nxl::guard::KProcess::StartDetach(program, arguments);
}

void KQuonPluginMgr::getDetectExePath(QString &out, const QString &pluginName)
{
    out.clear();
    const KPluginManager *plugins = KPluginManager::getInstance();
    const QString folder = plugins && plugins->loaded() ? plugins->getPluginPath(pluginName, true) : QString();
    if (folder.isEmpty()) // the tool's name alone would point into the root folder
        return;
    const QString path = QDir::toNativeSeparators(folder) + QDir::separator() + os::programFileName(kDetectTool);
    if (QFile::exists(path))
        out = path;
}

bool KQuonPluginMgr::getEnvironmentValue(const QString &name, QString &out)
{
    const QByteArray variable = name.toLocal8Bit();
    if (!qEnvironmentVariableIsSet(variable))
        return false;
    out = qEnvironmentVariable(variable);
    return true;
}
