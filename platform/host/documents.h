#pragma once

#include "host/handover.h"
#include "shell/startpage.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class KCloudSvrProxy;
class KZephMainWindow;
class KZephSubPage;

/// Where the listing of the cloud stands, for a name that is looked for there.
enum class CloudListing {
    Listed,     ///< the start page has listed it
    Coming,     ///< a listing can still come: the sync process starts, waits for its predecessor, or lists
    SignedOut,  ///< nobody is signed in, so nothing is listed
    Stopped,    ///< the sync process does not run, or cannot be reached
    Unreadable, ///< the sync process cannot read its description
    Unanswered, ///< the sync process runs and is connected, and has not listed the cloud for `kMostListingWait`
};

/// What the host knows of the listing at one moment.
struct ListingFacts
{
    KZephStartPage::CloudReach reach; ///< as the start page last saw it
    bool running;                     ///< the sync process runs, connected or not
    bool connected;
    bool overdue; ///< connected for `kMostListingWait` without a listing
};

CloudListing cloudListingOf(const ListingFacts &facts);

/// The fate of a name that is not looked for among the cloud's documents, since they are not listed, for `listing`.
handover::Fate unlistedFate(CloudListing listing);

/// Follows where the cloud's listing stands for a window, and says whenever that may have changed. The one bound it
/// keeps is for a connected sync process that does not list the cloud: all else the system tells.
class CloudListingWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kMostListingWait{30};

    /// The window's own watch, made at its first use.
    static CloudListingWatch *of(KZephMainWindow *window);

    CloudListing listing() const;
    /// What the sync process said of a listing that it refused.
    QString refusal() const;

signals:
    void changed();

private:
    CloudListingWatch(KZephMainWindow *window, KCloudSvrProxy *proxy);
    ListingFacts facts() const;
    /// Starts the bound while a connected sync process owes a listing, and drops it otherwise.
    void follow();

    KZephStartPage *m_page;
    KCloudSvrProxy *m_proxy;
    QTimer m_overdue;
    bool m_overdueNow = false;
};

/// What opening a document by its name came to.
struct OpenedByName
{
    KZephSubPage *page; ///< null when it did not open
    handover::Told told;
};

/// Opens a web address, a file, or the start page's document of that name, with or without its extension. A name of
/// the cloud's documents waits, in the event loop, until the host knows whether it can be listed.
OpenedByName openNamed(KZephMainWindow *window, const QString &name);

/// The page of openNamed(), null when there is no such thing.
KZephSubPage *openByName(KZephMainWindow *window, const QString &name);

/// Opens each name in its turn, as openNamed() does but without waiting in a loop of its own, and tells what became
/// of each once that is decided. It ends with the window; what it has not told by then stays untold.
void openInTurn(KZephMainWindow *window, const QStringList &names,
                const std::function<void(const QString &name, const handover::Told &told)> &tell);

/// Opens the first document that the start page lists of the cloud. Null when it lists none.
KZephSubPage *openFirstCloudDocument(KZephMainWindow *window);

/// Runs the event loop until the host knows whether the start page can list the cloud. True when it has.
bool waitForCloudListing(KZephMainWindow *window);

/// How long a run that saves a picture waits for its document to load. After that, it says that it did not open.
inline constexpr std::chrono::seconds kOpenTimeout{20};

/// Runs the event loop until the sub page has stopped loading, its loading page waits for the user after a failure,
/// or `kOpenTimeout` has passed; true when it then shows its document, itself or as the window's online page of it.
bool waitUntilOpen(KZephMainWindow *window, KZephSubPage *subPage);
