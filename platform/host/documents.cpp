#include "host/documents.h"

#include "shell/centralarea.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "shell/openrequest.h"
#include "shell/startpage.h"
#include "shell/subpages.h"
#include "shell/tyxsubpage.h"
#include "shell/webpage.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

constexpr auto kListingTimeout = 10s;
constexpr auto kOpenTimeout = 20s;

/// Also ends when the time runs out or the sender goes.
template <typename Sender, typename Signal>
void waitFor(const Sender *sender, Signal signal, std::chrono::seconds timeout)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    QObject::connect(sender, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
}

/// A name is the file's whole name, or that name without its extension.
const KZephStartPage::Entry *entryNamed(const QList<KZephStartPage::Entry> &entries, const QString &name)
{
    auto found = std::ranges::find(entries, name, &KZephStartPage::Entry::name);
    if (found == entries.end())
        found = std::ranges::find_if(entries, [&](const auto &entry) {
            return QFileInfo(entry.name).completeBaseName() == name;
        });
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

KZephSubPage *openByName(KZephMainWindow *window, const QString &name)
{
    if (KZephWebPage::isWebAddress(name) || QFileInfo(name).isFile()) {
        window->notifyOpenFiles({name});
        return window->centralArea()->subPages()->currentSubPage();
    }
    const QList<KZephStartPage::Entry> local = window->startPage()->localEntries();
    if (const KZephStartPage::Entry *entry = entryNamed(local, name))
        return openEntry(window, entry);
    waitForCloudListing(window);
    const QList<KZephStartPage::Entry> cloud = window->startPage()->cloudEntries();
    return openEntry(window, entryNamed(cloud, name));
}

KZephSubPage *openFirstCloudDocument(KZephMainWindow *window)
{
    waitForCloudListing(window);
    const QList<KZephStartPage::Entry> cloud = window->startPage()->cloudEntries();
    return openEntry(window, cloud.isEmpty() ? nullptr : &cloud.first());
}

void waitForCloudListing(KZephMainWindow *window)
{
    const KZephStartPage *page = window->startPage();
    if (page->cloudEntries().isEmpty() && KZephApplication::instance()->cloudSvrProxy()->checkNuboRunning())
        waitFor(page, &KZephStartPage::cloudEntriesListed, kListingTimeout);
}

bool waitUntilOpen(KZephSubPage *subPage)
{
    const QPointer<KZephTyxSubPage> document = qobject_cast<KZephTyxSubPage *>(subPage);
    if (!document)
        return subPage;
    if (document->isLoading())
        waitFor(document.data(), &KZephTyxSubPage::loadingChanged, kOpenTimeout);
    return document && document->getID() != 0;
}
