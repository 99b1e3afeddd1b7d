#include "opening/diagnostictool.h"

#include "opening/loadinglog.h"

#include "runtime/dirs.h"
#include "runtime/guard.h"
#include "shell/pluginmanager.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace CloudModuleHlp {

bool launchDiagnosticTool(const QString &source, const QString &feedbackProductId, const QString &feedbackProductName,
                          const QVariantMap &extra)
{
    if (source.isEmpty() || feedbackProductId.isEmpty() || feedbackProductName.isEmpty()) {
        logCloudModule("param empty");
        return false;
    }
    const QString libraryPath = diagnosticLibraryPath();
    if (libraryPath.isEmpty()) {
        logCloudModule("dll not exist");
        return false;
    }

    QStringList options{feedbackOption(feedbackProductId, feedbackProductName)};
    for (auto entry = extra.begin(); entry != extra.end(); ++entry)
        options << QString("/%1=%2").arg(entry.key(), entry.value().toString());
    return runDiagnosticLibrary(libraryPath, source, options);
}

QString diagnosticLibraryPath()
{
    const QString plugin = "kdiagnostictools";
    const KPluginManager *plugins = KPluginManager::getInstance();
    const QString folder = plugins ? plugins->getPluginPath(plugin, true) : QString();
    const QString path = folder + '/' + nxl::getLibFileName(plugin);
    return !folder.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

QString feedbackOption(const QString &feedbackProductId, const QString &feedbackProductName)
{
    const QByteArray product = QString("%1|%2").arg(feedbackProductId, feedbackProductName).toUtf8();
    return QString("/feedbackParams=%1").arg(QString::fromLatin1(product.toBase64()));
}

bool runDiagnosticLibrary(const QString &libraryPath, const QString &source, const QStringList &options)
{
    const QStringList arguments{"Run", "/InstanceId=kdiagnostictools", libraryPath, QString("/source=%1").arg(source)};
    return nxl::guard::KProcess::StartDetach(nxl::dirs::launchExePath(), arguments + options,
                                             QCoreApplication::applicationDirPath());
}

} // namespace CloudModuleHlp
