#include "host/documents.h"

#include "shell/application.h"
#include "shell/centralarea.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "shell/openrequest.h"
#include "shell/startpage.h"
#include "shell/subpages.h"
#include "shell/tyxsubpage.h"
#include "shell/webpage.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

/// Also ends when the time runs out or the sender goes. True when one of the signals came.
template <typename Sender, typename... Signals>
bool waitFor(const Sender *sender, std::chrono::seconds timeout, Signals... ends)
{
    QEventLoop loop;
    bool came = false;
    const auto end = [&] {
        came = true;
        loop.quit();
    };
    (QObject::connect(sender, ends, &loop, end), ...);
    QObject::connect(sender, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
    return came;
}

/// A name is the file's whole name, or that name without its extension.
const KZephStartPage::Entry *entryNamed(const QList<KZephStartPage::Entry> &entries, const QString &name)
{
    auto found = std::ranges::find(entries, name, &KZephStartPage::Entry::name);
    if (found == entries.end())
        found = std::ranges::find_if(
            entries, [&](const auto &entry) { return QFileInfo(entry.name).completeBaseName() == name; });
    return found == entries.end() ? nullptr : &*found;
}

KZephSubPage *openEntry(KZephMainWindow *window, const KZephStartPage::Entry *entry)
{
    if (!entry)
        return nullptr;
    if (const KZephWebPage *page = KZephWebPage::openOnlineFile(window->centralArea(), entry->cloudFile))
        return page->initialSubPage();
    return window->centralArea()->openDocument(entry->openRequest());
}

} // namespace

CloudListing cloudListingOf(const ListingFacts &facts)
{
    using Reach = KZephStartPage::CloudReach;
    if (!facts.running)
        return CloudListing::Stopped;
    switch (facts.reach) {
    case Reach::Listed:
        return CloudListing::Listed;
    case Reach::SignedOut:
        return CloudListing::SignedOut;
    case Reach::Refused:
        return CloudListing::Unreadable;
    case Reach::Stopped:
    case Reach::Starting:
        break;
    }
    return facts.connected && facts.overdue ? CloudListing::Unanswered : CloudListing::Coming;
}

handover::Fate unlistedFate(CloudListing listing)
{
    using handover::Fate;
    switch (listing) {
    case CloudListing::SignedOut:
        return Fate::SignedOut;
    case CloudListing::Unreadable:
        return Fate::Unreadable;
    case CloudListing::Unanswered:
        return Fate::Unlisted;
    case CloudListing::Stopped:
    case CloudListing::Listed:
    case CloudListing::Coming:
        break;
    }
    return Fate::SyncStopped;
}

CloudListingWatch *CloudListingWatch::of(KZephMainWindow *window)
{
    if (auto *watch = window->findChild<CloudListingWatch *>(QString(), Qt::FindDirectChildrenOnly))
        return watch;
    return new CloudListingWatch(window, KZephApplication::instance()->cloudSvrProxy());
}

CloudListingWatch::CloudListingWatch(KZephMainWindow *window, KCloudSvrProxy *proxy)
    : QObject(window)
    , m_page(window->startPage())
    , m_proxy(proxy)
{
    m_overdue.setSingleShot(true);
    m_overdue.setInterval(kMostListingWait);
    connect(&m_overdue, &QTimer::timeout, this, [this] {
        m_overdueNow = true;
        emit changed();
    });
    // Queued, so that the start page has taken each of these in before the listing is looked at.
    const auto follow = [this] { QMetaObject::invokeMethod(this, &CloudListingWatch::follow, Qt::QueuedConnection); };
    connect(m_page, &KZephStartPage::cloudEntriesListed, this, follow);
    connect(proxy, &KCloudSvrProxy::nuboProcessStateChanged, this, follow);
    connect(proxy, &KCloudSvrProxy::loginStatusChanged, this, follow);
    connect(proxy->nuboEventObject(), &KNuboEventObject::SocketConnected, this, follow);
    connect(proxy->nuboEventObject(), &KNuboEventObject::SocketDisConnected, this, follow);
    follow();
}

ListingFacts CloudListingWatch::facts() const
{
    return {m_page->cloudReach(), m_proxy->checkNuboRunning(), m_proxy->nuboEventObject()->isConnected(), m_overdueNow};
}

CloudListing CloudListingWatch::listing() const
{
    return cloudListingOf(facts());
}

QString CloudListingWatch::refusal() const
{
    return m_page->cloudRefusal();
}

void CloudListingWatch::follow()
{
    ListingFacts now = facts();
    now.overdue = false;
    const bool owed = now.connected && cloudListingOf(now) == CloudListing::Coming;
    if (!owed) {
        m_overdue.stop();
        m_overdueNow = false;
    } else if (!m_overdue.isActive() && !m_overdueNow) {
        m_overdue.start();
    }
    emit changed();
}

namespace {

/// A document of the start page, or a web address or file, opened as its name says; nothing while the cloud's
/// listing can still come for a name that is looked for there.
std::optional<OpenedByName> tryOpenNamed(KZephMainWindow *window, const QString &name)
{
    using handover::Fate;
    if (KZephWebPage::isWebAddress(name) || QFileInfo(name).isFile()) {
        window->notifyOpenFiles({name});
        return OpenedByName{window->centralArea()->subPages()->currentSubPage(), {Fate::Opened}};
    }
    const QList<KZephStartPage::Entry> local = window->startPage()->localEntries();
    const KZephStartPage::Entry *entry = entryNamed(local, name);
    if (!entry) {
        const CloudListingWatch *watch = CloudListingWatch::of(window);
        const CloudListing listing = watch->listing();
        if (listing == CloudListing::Coming)
            return std::nullopt;
        if (listing != CloudListing::Listed) {
            const handover::Fate fate = unlistedFate(listing);
            return OpenedByName{nullptr, {fate, fate == Fate::Unreadable ? watch->refusal() : QString()}};
        }
    }
    const QList<KZephStartPage::Entry> cloud = window->startPage()->cloudEntries();
    if (!entry)
        entry = entryNamed(cloud, name);
    KZephSubPage *page = openEntry(window, entry);
    return OpenedByName{page, {page ? Fate::Opened : Fate::NotFound}};
}

/// Opens the names from `next` on, each once its fate can be decided.
struct Turns : std::enable_shared_from_this<Turns>
{
    QPointer<KZephMainWindow> window;
    QStringList names;
    std::function<void(const QString &, const handover::Told &)> tell;
    qsizetype next = 0;
    QMetaObject::Connection waiting;

    void go()
    {
        const std::shared_ptr<Turns> keep = shared_from_this();
        QObject::disconnect(waiting);
        while (window && next < names.size()) {
            const std::optional<OpenedByName> opened = tryOpenNamed(window, names[next]);
            if (!opened) {
                // Called again whenever the listing may have moved on; this holds the turns until then.
                waiting = QObject::connect(CloudListingWatch::of(window), &CloudListingWatch::changed, window,
                                           [self = shared_from_this()] { self->go(); });
                return;
            }
            const QString name = names[next++];
            tell(name, opened->told);
        }
    }
};

} // namespace

OpenedByName openNamed(KZephMainWindow *window, const QString &name)
{
    // Once the listing is no longer coming, every name has its fate.
    for (;;) {
        if (std::optional<OpenedByName> opened = tryOpenNamed(window, name))
            return *opened;
        waitForCloudListing(window);
    }
}

void openInTurn(KZephMainWindow *window, const QStringList &names,
                const std::function<void(const QString &name, const handover::Told &told)> &tell)
{
    const auto turns = std::make_shared<Turns>();
    turns->window = window;
    turns->names = names;
    turns->tell = tell;
    turns->go();
}

KZephSubPage *openByName(KZephMainWindow *window, const QString &name)
{
    return openNamed(window, name).page;
}

KZephSubPage *openFirstCloudDocument(KZephMainWindow *window)
{
    waitForCloudListing(window);
    const QList<KZephStartPage::Entry> cloud = window->startPage()->cloudEntries();
    return openEntry(window, cloud.isEmpty() ? nullptr : &cloud.first());
}

bool waitForCloudListing(KZephMainWindow *window)
{
    const QPointer<CloudListingWatch> watch = CloudListingWatch::of(window);
    while (watch && watch->listing() == CloudListing::Coming) {
        QEventLoop loop;
        QObject::connect(watch, &CloudListingWatch::changed, &loop, &QEventLoop::quit);
        QObject::connect(watch, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return watch && watch->listing() == CloudListing::Listed;
}

bool waitUntilOpen(KZephMainWindow *window, KZephSubPage *subPage)
{
    const QPointer<KZephTyxSubPage> document = qobject_cast<KZephTyxSubPage *>(subPage);
    if (!document)
        return subPage;
    const QString fileId = document->getClouldFileInfo().value("fileId");
    // Nobody answers a question in a run that saves a picture: one that still waits when the time runs out is closed,
    // since the wait cannot end while it is open.
    QTimer unanswered;
    unanswered.setSingleShot(true);
    QObject::connect(&unanswered, &QTimer::timeout, [] {
        if (QWidget *question = QApplication::activeModalWidget())
            question->close();
    });
    unanswered.start(kOpenTimeout);
    // A document that does not open ends the wait once its loading page has told why and waits for the user.
    if (document->isLoading())
        waitFor(document.data(), kOpenTimeout, &KZephTyxSubPage::loadingChanged, &KZephTyxSubPage::loadingFailed);
    if (document)
        return document->getID() != 0;
    // A document that opens online gives its loading page up for the online page.
    return !fileId.isEmpty()
           && KZephWebPage::findForUrl(window->centralArea()->pages(), KZephWebPage::urlOfFile(fileId));
}
