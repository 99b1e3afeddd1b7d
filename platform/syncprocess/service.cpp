#include "syncprocess/service.h"

#include "messages/synclink.h"
#include "os/folderwatch.h"
#include "syncprocess/handler.h"
#include "syncprocess/handlers/backups.h"
#include "syncprocess/handlers/fileinfo.h"
#include "syncprocess/localindex.h"
#include "syncprocess/session.h"
#include "syncprocess/uploads.h"
#include "widgets/logger.h"

#include <QApplication>
#include <QLocalSocket>

#include <utility>

using synclink::FrameKind;
using synclink::makeNotice;

namespace syncprocess {
namespace {

Service *currentService = nullptr;

/// The host listens before it starts this process, so the connection is made at once unless strangers fill the
/// socket's queue, which the host empties. A host that has not taken it by then is taken for gone: the process ends,
/// says why in the log, and the host shows the sync process as not running.
constexpr int kConnectMsec = 30000;

/// An upload that the last process left running never ended. Its copy goes back to waiting for one, which
/// resumeUploads() starts once the account is known, since the local copy still holds what the cloud lacks.
void resetInterruptedUploads(const cloud::LocalCache &copies)
{
    for (const cloud::LocalCopy &copy : copies.copies()) {
        if (copies.itemData(copy).fileState() == FileState::Uploading)
            copies.setState(copy.path(), {});
    }
}

} // namespace

QString unreadableFileText(const QString &path)
{
    return Service::tr("The sync data file %1 cannot be read. Repair or remove it, then try again.").arg(path);
}

QString unreachableCloudText()
{
    return Service::tr("The cloud cannot be reached. Check the network and try again.");
}

QString unsavedChangeText(const QString &reason)
{
    return Service::tr("The change could not be saved, since %1. Try again once that is mended.").arg(reason);
}

Service &service()
{
    return *currentService;
}

Service::Service()
    : m_socket(new QLocalSocket(this))
{
    currentService = this;
}

Service::~Service()
{
    currentService = nullptr;
}

Service *Service::instance()
{
    return currentService;
}

bool Service::connectToHost(const QString &socketName)
{
    connect(m_socket, &QLocalSocket::readyRead, this, &Service::readRequests);
    // Queued behind the host's last requests. Unlike quit(), exit() cannot be refused by a window.
    connect(
        m_socket, &QLocalSocket::disconnected, this, [] { QCoreApplication::exit(); }, Qt::QueuedConnection);
    m_socket->connectToServer(socketName);
    if (!m_socket->waitForConnected(kConnectMsec)) {
        KxLoggerLite::writeError(synclink::kLogModule,
                                 "The sync process ends, since its host did not take its connection: "
                                     + m_socket->errorString());
        return false;
    }

    // The description may be replaced or written in place, and is read once its writer is done with it.
    auto *watch = new os::FolderWatch({m_cloud.description().path()}, this);
    if (!watch->isWatching())
        KxLoggerLite::writeWarning(synclink::kLogModule, "Edits of the cloud's description will not be noticed");
    connect(watch, &os::FolderWatch::changed, this, [this] {
        publish();
        emit cloudChanged();
        // Home takes the summaries that changed, or lists the whole cloud again when there are none.
        if (const std::optional<QMap<QString, QString>> change = followHomeView())
            sendEvent(synclink::kCloudChangedEvent, *change);
    });

    for (const cloud::Account &account : m_cloud.accounts())
        resetInterruptedUploads(cloud::LocalCache(account.id));
    connect(this, &Service::accountChanged, this, resumeUploads, Qt::QueuedConnection);
    connect(this, &Service::accountChanged, this, resumeBackups, Qt::QueuedConnection);
    publish();
    return true;
}

void Service::closeWindows()
{
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Service::readRequests()
{
    // A handler may run a modal dialog, and the socket does not signal again while its signal is being handled.
    for (;;) {
        const synclink::FrameRead read = synclink::readFrame(*m_socket);
        switch (read.state) {
        case synclink::FrameRead::State::Incomplete:
            return;
        case synclink::FrameRead::State::Refused:
            KxLoggerLite::writeWarning(synclink::kLogModule, "The host sent a frame that is too long or malformed");
            // The process ends once the socket has closed.
            m_socket->abort();
            return;
        case synclink::FrameRead::State::Complete:
            if (read.frame.kind == FrameKind::Request)
                QMetaObject::invokeMethod(
                    this, [call = Call(read.frame)] { dispatch(call); }, Qt::QueuedConnection);
            break;
        }
    }
}

cloud::Account Service::account() const
{
    return m_cloud.signedInAccount().value_or(cloud::Account());
}

cloud::LocalCache Service::cache() const
{
    return cloud::LocalCache(account().id);
}

void Service::publish()
{
    // It reads the description for each local copy, and takes it as it was at the start.
    const cloud::JsonStore::Snapshot snapshot;
    // First, so that what the host hears of can also be looked up.
    static LocalIndex index;
    if (const auto signedIn = m_cloud.signedInAccount())
        index.update(*signedIn);
    publishSession();
    publishItems();
}

void Service::publishSession()
{
    const synclink::Session session = currentSession(m_cloud);
    synclink::Frame frame = makeNotice(FrameKind::SessionChanged, {});
    frame.body = messages::encode(session);
    // The total space is not part of the session, yet the host has to hear when it grows.
    const std::string published = frame.body + std::to_string(account().totalSpace());
    if (std::exchange(m_publishedSession, published) == published)
        return;
    storeInSettings(session, account().totalSpace());
    emit accountChanged();
    send(frame);
}

void Service::publishItems()
{
    // Signing out changes nothing about the documents that are open.
    if (!m_cloud.signedInAccount())
        return;
    const cloud::LocalCache copies = cache();
    const QMap<QString, CloudItemData> before = std::exchange(m_publishedItems, {});
    for (const cloud::LocalCopy &copy : copies.copies())
        m_publishedItems.insert(copy.path(), copies.itemData(copy));

    // What has gone comes first: to the host, a file that was renamed in case only has the same path as before.
    for (auto left = before.begin(); left != before.end(); ++left) {
        if (!m_publishedItems.contains(left.key()) && left->value(itemkey::kOwnerUserId) == account().id)
            send(makeNotice(FrameKind::ItemData, left.key()));
    }
    for (auto item = m_publishedItems.cbegin(); item != m_publishedItems.cend(); ++item) {
        if (before.value(item.key()) != *item)
            send(makeNotice(FrameKind::ItemData, item.key(), *item));
    }
}

void Service::rememberHomeView(const QStringList &view)
{
    m_homeView = view;
    m_homeViewGeneration = m_cloud.description().generation();
}

std::optional<QMap<QString, QString>> Service::followHomeView()
{
    if (!m_homeView)
        return QMap<QString, QString>();
    // Only what changed since Home was given its view is looked at, mostly one file: an open that was asked for
    // meanwhile waits for none of the others.
    const cloud::JsonStore::Snapshot snapshot;
    const cloud::JsonStore &description = m_cloud.description();
    const quint64 generation = description.generation();
    std::optional<QMap<QString, QString>> change =
        homeViewChange(*m_homeView, description.changesBetween(m_homeViewGeneration, generation));
    // The view stays what Home shows, or takes in what it is told of files; a listing gives it a view anew.
    if (!change || !change->isEmpty())
        m_homeViewGeneration = generation;
    return change;
}

void Service::sendBackupStatus(const QString &path, const CloudItemData &status)
{
    send(makeNotice(FrameKind::BackupStatus, path, status));
}

void Service::notify(const QString &text)
{
    send(makeNotice(FrameKind::Notify, text));
}

void Service::broadcast(const QString &key, const QString &value)
{
    send(makeNotice(FrameKind::Broadcast, QString("act=broadcast&%1=%2").arg(key, value)));
}

void Service::sendEvent(const QString &name, const QMap<QString, QString> &values)
{
    send(makeNotice(FrameKind::Event, name, values));
}

void Service::showPage(const QString &url, const QString &title)
{
    sendEvent(synclink::kShowPageEvent, {{"url", url}, {"title", title}});
}

void Service::send(const synclink::Frame &frame)
{
    if (m_socket->isWritable())
        synclink::writeFrame(*m_socket, frame);
}

} // namespace syncprocess
