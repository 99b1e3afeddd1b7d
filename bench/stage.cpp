/*
 * Plays a person's steps on the real product for the benchmarks: documents are opened, pointed at,
 * renamed and closed in a desktop whose add-in loads only once its configuration is set. The steps
 * wait for their results before they return, so that their work is not left to the step after. One
 * counter names new files and renamed ones alike.
 */
#include "bench/stage.h"

#include "bench/measure.h"
#include "shell/mainwindow.h"
#include "shell/startpage.h"
#include "support/dralvex.h"
#include "support/paneview.h"
#include "syncprocess/cloud/localcache.h"

#include <QDir>

#include <tuple>

using test::PaneView;

namespace bench {
namespace {

constexpr auto kFade = 300ms;
constexpr auto kListing = 10s;

} // namespace

// This base stands before Desktop in the class, so the folders are gone before the desktop is
// built. A folder that does not exist counts as removed, so a first stage passes too.
FreshCloud::FreshCloud()
{
    // The sync process of the stage before has ended with its proxy, so nobody holds these any more.
    const QString cache = QFileInfo(cloud::LocalCache::appFolder()).path();
    for (const QString &folder : {cloud::Folder().path(), cache}) {
        if (!QDir(folder).removeRecursively())
            qFatal("%s of an earlier stage cannot be removed", qUtf8Printable(folder));
    }
}

Stage::Stage(Pane pane)
    : Desktop(NoAddin | SampleSettings)
{
    // The switches have to be set before loadAddin() below. Panel2024 sets neither.
    if (pane == Pane::ClassicPanel)
        test::setConfigItem("60/59369", {{"enable_tabpanel2024", false}});
    if (pane == Pane::ClassicPane)
        test::setConfigItem("29716", {{"useNewDetalPane", false}});
    QCursor::setPos(window()->mapToGlobal(window()->rect().bottomRight()));
    loadAddin();
    roundTrip();
}

cloud::File Stage::newFile()
{
    // rename() draws on the same counter: a first file is "Plan 1.docx", and renaming it next
    // gives "Budget 2".
    return addFile(QString("Plan %1.docx").arg(++m_names), "The plan");
}

KZephTyxSubPage *Stage::openAndWait(const cloud::File &file)
{
    KZephTyxSubPage *document = nullptr;
    EventMeter::run([&] { document = open(file); });
    runUntil([&] { return !document->isLoading(); });
    return document;
}

void Stage::hover(const KZephSubPage *document)
{
    window()->activateWindow();
    test::settle();
    EventMeter::run([&] { document->getTab()->showTip({}, false, false); });
    runUntil(PaneView::isVisible);
    roundTrip();
    test::jump(kFade);
}

void Stage::leave()
{
    QCursor::setPos(window()->mapToGlobal(window()->rect().bottomRight()));
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(window()->tabBar()->currentTab(), &event);
    // Each check first moves on by kFade and only then looks, so the pane has had 300 ms to go
    // before the first look.
    if (!test::waitUntil([] { return test::jump(kFade), !PaneView::isVisible(); }))
        qFatal("The pane does not hide.");
}

void Stage::rename(const KZephSubPage *document)
{
    const QString name = QString("Budget %1").arg(++m_names);
    EventMeter::run([&] { document->getTab()->showTip({}, false, true); });
    if (!test::waitUntil(PaneView::editor))
        qFatal("The pane does not offer to rename.");
    PaneView::enterName(name);
    runUntil([&] { return document->windowTitle().startsWith(name); });
    roundTrip();
}

void Stage::close(KZephSubPage *document)
{
    const QList<KZephMainWindow *> windows = app().mainWindows();
    KZephStartPage *start = windows.size() == 1 ? windows.first()->startPage() : nullptr;
    bool listed = false;
    // Connected before the close, as the listing may come while close() still runs. With several
    // main windows there is no start page to wait for.
    const QMetaObject::Connection listing =
        start ? QObject::connect(start, &KZephStartPage::cloudEntriesListed, [&] { listed = true; })
              : QMetaObject::Connection();
    EventMeter::run([&] { document->close(); });
    test::settle();
    // When the last document goes, the start page lists the cloud again. That is the host's, and it belongs to the
    // closing, not to whatever comes next.
    if (start && start->isVisible())
        std::ignore = test::waitUntil([&] { return listed; }, kListing);
    // The slot writes to a local variable, so the connection must not outlive this call.
    QObject::disconnect(listing);
}

} // namespace bench
