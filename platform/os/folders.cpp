#include "os/folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <sys/stat.h>
#include <sys/un.h>

#include <mutex>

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

/// Settings and configuration ask for their folders at each read, so a folder is looked for only until it is there.
QString privateFolder(const QString &name)
{
    static std::mutex mutex;
    static QSet<QString> present;
    const QString folder = dataFolder() + '/' + name;
    const std::lock_guard lock(mutex);
    if (present.contains(folder))
        return folder;
    if (!QFile::exists(folder)) {
        QDir().mkpath(dataFolder());
        ::mkdir(QFile::encodeName(folder), S_IRWXU);
    }
    if (QFileInfo(folder).isDir())
        present.insert(folder);
    return folder;
}

} // namespace

QString dataFolder()
{
    return dataFolderFor([](const char *variable) { return qEnvironmentVariable(variable); }, &QDir::currentPath);
}

QString dataFolderFor(const std::function<QString(const char *)> &variable,
                      const std::function<QString()> &workingFolder)
{
    if (const QString home = variable("KNUBO_HOME"); !home.isEmpty())
        return QDir::cleanPath(QDir::isAbsolutePath(home) ? home : workingFolder() + '/' + home);
    // Where the user's data folder lies, as the desktop's own rule has it.
    const QString data = variable("XDG_DATA_HOME");
    return QDir::cleanPath((data.isEmpty() ? variable("HOME") + "/.local/share" : data) + "/knubo");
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

FileStamp fileStamp(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    constexpr qint64 kNanoseconds = 1'000'000'000;
    return {.modified = qint64(status.st_mtim.tv_sec) * kNanoseconds + status.st_mtim.tv_nsec, .size = status.st_size};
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

QString resolvedFolder(const QString &folder)
{
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return resolved.isEmpty() ? folder : resolved;
}

QString scopedName(const QString &name)
{
    return "knubo-" + digest(resolvedFolder(dataFolder()) + '\n' + name);
}

QString socketPath(const QString &name)
{
    // A socket's address is short, and QLocalServer first binds one a little longer than it was asked for. Whether
    // it fits is told by the resolved folder, which every name of the data folder shares.
    constexpr int kLongestAddress = sizeof(sockaddr_un::sun_path) - 16;
    const QString path = resolvedFolder(runtimeFolder()) + '/' + digest("socket/" + name);
    if (QFile::encodeName(path).size() <= kLongestAddress)
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + '/' + scopedName(name);
}

} // namespace os
