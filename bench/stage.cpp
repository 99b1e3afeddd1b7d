#include "bench/stage.h"

#include "bench/measure.h"
#include "support/dralvex.h"
#include "support/paneview.h"

using test::PaneView;

namespace bench {
namespace {

constexpr auto kFade = 300ms;

} // namespace

Stage::Stage(Pane pane)
    : Desktop(NoAddin | SampleSettings)
{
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
    EventMeter::run([&] { document->close(); });
    test::settle();
}

} // namespace bench
