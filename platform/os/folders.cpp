#include "os/folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <sys/un.h>

namespace os {
namespace {

QString digest(const QString &text)
{
    constexpr int kDigits = 24;
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex())
        .left(kDigits);
}

QString folderFromEnvironment(const char *variable)
{
    const QString folder = qEnvironmentVariable(variable);
    return folder.isEmpty() ? folder : QDir::cleanPath(QDir(folder).absolutePath());
}

QString privateFolder(const QString &name)
{
    const QString folder = dataFolder() + '/' + name;
    if (!QFile::exists(folder)) {
        QDir().mkpath(dataFolder());
        ::mkdir(QFile::encodeName(folder), S_IRWXU);
    }
    return folder;
}

} // namespace

QString dataFolder()
{
    const QString folder = folderFromEnvironment("KNUBO_HOME");
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/knubo" : folder;
}

QString installFolder()
{
    const QString folder = folderFromEnvironment("KNUBO_INSTALL_DIR");
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString settingsFile(const QString &application)
{
    return privateFolder("settings") + '/' + application.toLower() + ".ini";
}

QString configFile(const QString &name)
{
    return privateFolder("config") + '/' + name;
}

QString runtimeFolder()
{
    return privateFolder("run");
}

QString runtimeFile(const QString &name)
{
    return runtimeFolder() + '/' + digest(name);
}

QString scopedName(const QString &name)
{
    return "knubo-" + digest(dataFolder() + '\n' + name);
}

QString socketPath(const QString &name)
{
    // A socket's address is short, and QLocalServer first binds one a little longer than it was asked for.
    constexpr int kLongestAddress = sizeof(sockaddr_un::sun_path) - 16;
    const QString path = runtimeFile("socket/" + name);
    if (QFile::encodeName(path).size() <= kLongestAddress)
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + '/' + scopedName(name);
}

} // namespace os
