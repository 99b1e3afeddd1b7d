#pragma once

#include "syncprocess/cloud/localcache.h"

#include <QMap>
#include <QObject>

#include <optional>
#include <string>

class QLocalSocket;

namespace synclink {
class Frame;
}

namespace syncprocess {

/// What the host shows when a file of the sync process's own does not parse: it says which file to mend.
QString unreadableFileText(const QString &path);
/// What the user is told of a cloud that cannot be reached.
QString unreachableCloudText();
/// What a change that the disk refused says: `reason` is the file and the system's word, as JsonStore::edit() gives it.
QString unsavedChangeText(const QString &reason);

/// The sync process's one connection to its host, and the cloud that it serves. Handlers parent their timers and
/// long-lived objects to it.
class Service : public QObject
{
    Q_OBJECT

public:
    Service();
    ~Service() override;

    /// Null before the start and during the shutdown.
    static Service *instance();

    bool connectToHost(const QString &socketName);
    void closeWindows();

    const cloud::Folder &cloud() const { return m_cloud; }
    /// Without id and attributes when nobody is signed in.
    cloud::Account account() const;
    /// The signed-in account's.
    cloud::LocalCache cache() const;

    /// Tells the host what has changed in the account and in the item data. That happens by itself before every
    /// answer and when the description changes; call it for progress in between.
    void publish();

    void sendBackupStatus(const QString &path, const CloudItemData &status);
    /// The proxy's signal_notify.
    void notify(const QString &text);
    /// The proxy's signal_broadcast, as "act=broadcast&key=value".
    void broadcast(const QString &key, const QString &value);
    /// The proxy's eventReceived.
    void sendEvent(const QString &name, const QMap<QString, QString> &values = {});
    /// Has the host show a web page.
    void showPage(const QString &url, const QString &title);

    void send(const synclink::Frame &frame);

    /// What Home has been given to show, as homeView() tells it, of the description as it is. A change of the cloud
    /// that leaves it so is not told.
    void rememberHomeView(const QStringList &view);

signals:
    /// Before the host hears of it; also for the account that is signed in at the start.
    void accountChanged();
    /// The cloud's description was written, and what changed has been published. The host hears of it only when what
    /// Home shows has changed, with the new summaries of the files that changed where only they did.
    void cloudChanged();

private:
    void readRequests();
    void publishSession();
    void publishItems();
    /// What Home is to hear of the last change, as homeViewChange() tells it, and what it shows from then on.
    std::optional<QMap<QString, QString>> followHomeView();

    cloud::Folder m_cloud;
    QLocalSocket *m_socket;
    std::string m_publishedSession;
    QMap<QString, CloudItemData> m_publishedItems;
    std::optional<QStringList> m_homeView;
    quint64 m_homeViewGeneration = 0; ///< of the description that m_homeView was made from
};

Service &service();

} // namespace syncprocess
