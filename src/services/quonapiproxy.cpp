#include "services/quonapiproxy.h"

#include "config/log.h"
#include "core/sacooperation.h"
#include "messages/quonapi.h"
#include "messages/quonapicallback.h"
#include "runtime/dirs.h"
#include "shell/coreapplication.h"
#include "shell/pluginmanager.h"

#include <QDir>
#include <QFile>

namespace KNuboDlgQuon {

namespace {

constexpr char kLibraryName[] = "quonapi";

} // namespace

KNubodlgQuonApiProxy::KNubodlgQuonApiProxy()
{
    qRegisterMetaType<quonapi::QuonApiResult>();
}

bool KNubodlgQuonApiProxy::init()
{
    if (!_loadLib()) {
        logShareError("_loadLib failed.");
        return false;
    }
    if (!m_funcQuonApiInit) {
        logShareError("m_funcQuonApiInit is nullptr.");
        return false;
    }
    m_funcQuonApiInit();
    logShareInfo("TRSQuonApiProxy init successed");
    return true;
}

void KNubodlgQuonApiProxy::unInit()
{
    if (!m_library.isLoaded()) {
        logShareError("lib not loaded.");
        return;
    }
    if (!m_funcQuonApiFree) {
        logShareError("m_funcQuonApiFree is nullptr.");
        return;
    }
    m_funcQuonApiFree();
    logShareInfo("TRSQuonApiProxy unInit successed.");
}

bool KNubodlgQuonApiProxy::call(const QString &apiName, const QByteArray &encodedArg, Callback callback)
{
    if (!m_funcQuonApiCall) {
        logShareError("m_funcQuonApiCall is nullptr.");
        return false;
    }
    m_funcQuonApiCall(apiName, encodedArg, std::move(callback));
    return true;
}

bool KNubodlgQuonApiProxy::_loadLib()
{
    if (m_library.isLoaded())
        return true;

    const QString path = _quonApiLibPath();
    logShareInfo("path=%1", path);
    if (path.isEmpty())
        return false;

    m_library.setFileName(path);
    if (!m_library.load()) {
        logShareInfo("load error");
        return false;
    }

    m_funcQuonApiInit = m_library.resolve("QuonApiInit");
    m_funcQuonApiFree = m_library.resolve("QuonApiFree");
    m_funcQuonApiCall = reinterpret_cast<CallEntry>(m_library.resolve("QuonApiCall"));
    if (!m_funcQuonApiInit || !m_funcQuonApiFree || !m_funcQuonApiCall) {
        logShareError("resolve failed.");
        return false;
    }
    return true;
}

QString KNubodlgQuonApiProxy::_quonApiLibPath()
{
    const QString fileName = nxl::getLibFileName(kLibraryName);
    const QString besideAddIn = SACooperation::getModuleDirPath() + fileName;
    const KCoreApplication *application = KCoreApplication::instance();
    const KPluginManager *plugins = application ? application->getPluginMgr() : nullptr;
    if (!plugins || QFile::exists(besideAddIn))
        return besideAddIn;

    const QString folder = plugins->getPluginPath(kLibraryName, true);
    const QString inPlugin = folder + QDir::separator() + fileName;
    return !folder.isEmpty() && QFile::exists(inPlugin) ? inPlugin : QString();
}

} // namespace KNuboDlgQuon
