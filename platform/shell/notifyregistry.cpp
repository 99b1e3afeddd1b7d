#include "shell/notifyregistry.h"

#include "os/wholefile.h"
#include "runtime/dirs.h"
#include "runtime/guard.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QJsonDocument>
#include <QUuid>

namespace kacctoutsdk {

namespace {

/// Any process of this user may leave a file in the folder. A tool's result takes a small part of this.
constexpr qint64 kMostNotificationBytes = 1 << 20;

QDir folder()
{
    const QDir folder(nxl::dirs::officeHome() + "/notifications");
    folder.mkpath(".");
    return folder;
}

} // namespace

bool NotifyRegistry::registerNotify(const QString &name, const QString &queryMethod, QObject *receiver,
                                    Callback callback)
{
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher({folder().path()}, this);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &NotifyRegistry::collect);
    }
    m_registrations.append(std::make_shared<Registration>(name, queryMethod, receiver, std::move(callback)));
    return !m_watcher->directories().isEmpty();
}

bool NotifyRegistry::post(const QString &name, const QString &queryMethod, const QVariantMap &result)
{
    // A result for a host that has ended would wait for the next one, which would take it for its own.
    if (nxl::guard::KProcess::starterHasEnded())
        return false;
    const QVariantMap notification{{"name", name}, {"method", queryMethod}, {"result", result}};
    return os::writeWholeFile(folder().filePath(QUuid::createUuid().toString(QUuid::Id128) + ".json"),
                              QJsonDocument::fromVariant(notification).toJson());
}

void NotifyRegistry::collect()
{
    for (const QFileInfo &entry : folder().entryInfoList({"*.json"}, QDir::Files, QDir::Time | QDir::Reversed)) {
        if (!entry.isReadable())
            continue;
        const std::optional<QByteArray> content = os::readFileOfAtMost(entry.filePath(), kMostNotificationBytes);
        QFile::remove(entry.filePath());
        if (content)
            deliver(QJsonDocument::fromJson(*content).toVariant().toMap());
    }
}

void NotifyRegistry::deliver(const QVariantMap &notification)
{
    const auto context = std::make_shared<ITaskContext>(notification["result"].toMap());
    // A callback may register again.
    for (const std::shared_ptr<Registration> &registration : QList(m_registrations)) {
        if (!registration->receiver) {
            m_registrations.removeOne(registration);
        } else if (registration->name == notification["name"] && registration->queryMethod == notification["method"]
                   && registration->callback(context)) {
            m_registrations.removeOne(registration);
            return;
        }
    }
}

} // namespace kacctoutsdk
