#include "host/documents.h"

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
#include <QTimer>

namespace {

using namespace std::chrono_literals;

/// How long a name waits for the sync process to list the cloud. After that, it is not looked for there, and the
/// start that asked for it says so.
constexpr auto kListingTimeout = 10s;
/// How long a run that saves a picture waits for its document to load. After that, it says that it did not open.
constexpr auto kOpenTimeout = 20s;

/// Also ends when the time runs out or the sender goes. True when the signal came.
template <typename Sender, typename Signal>
bool waitFor(const Sender *sender, Signal signal, std::chrono::seconds timeout)
{
    QEventLoop loop;
    bool came = false;
    QObject::connect(sender, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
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

OpenedByName openNamed(KZephMainWindow *window, const QString &name)
{
    using handover::Fate;
    if (KZephWebPage::isWebAddress(name) || QFileInfo(name).isFile()) {
        window->notifyOpenFiles({name});
        return {window->centralArea()->subPages()->currentSubPage(), Fate::Opened};
    }
    const QList<KZephStartPage::Entry> local = window->startPage()->localEntries();
    const KZephStartPage::Entry *entry = entryNamed(local, name);
    if (!entry && !waitForCloudListing(window))
        return {nullptr, Fate::NotListed};
    const QList<KZephStartPage::Entry> cloud = window->startPage()->cloudEntries();
    if (!entry)
        entry = entryNamed(cloud, name);
    KZephSubPage *page = openEntry(window, entry);
    return {page, page ? Fate::Opened : Fate::NotFound};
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
    const KZephStartPage *page = window->startPage();
    if (!page->cloudEntries().isEmpty())
        return true;
    return KZephApplication::instance()->cloudSvrProxy()->checkNuboRunning()
           && waitFor(page, &KZephStartPage::cloudEntriesListed, kListingTimeout);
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
    if (document->isLoading())
        waitFor(document.data(), &KZephTyxSubPage::loadingChanged, kOpenTimeout);
    if (document)
        return document->getID() != 0;
    // A document that opens online gives its loading page up for the online page.
    return !fileId.isEmpty()
           && KZephWebPage::findForUrl(window->centralArea()->pages(), KZephWebPage::urlOfFile(fileId));
}
