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

KZephSubPage *openEntry(KZephMainWindow *window, const QList<KZephStartPage::Entry> &entries, const QString &name)
{
    const auto found = std::ranges::find(entries, name, &KZephStartPage::Entry::name);
    if (found == entries.end())
        return nullptr;
    if (const KZephWebPage *page = KZephWebPage::openOnlineFile(window->centralArea(), found->cloudFile))
        return page->initialSubPage();
    return window->centralArea()->openDocument(found->openRequest());
}

} // namespace

KZephSubPage *openByName(KZephMainWindow *window, const QString &name)
{
    if (KZephWebPage::isWebAddress(name) || QFileInfo(name).isFile()) {
        window->notifyOpenFiles({name});
        return window->centralArea()->subPages()->currentSubPage();
    }
    if (KZephSubPage *local = openEntry(window, window->startPage()->localEntries(), name))
        return local;
    waitForCloudListing(window);
    return openEntry(window, window->startPage()->cloudEntries(), name);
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
