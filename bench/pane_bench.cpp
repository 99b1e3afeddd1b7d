#include "bench/measure.h"
#include "bench/stage.h"
#include "shell/addin.h"
#include "support/paneview.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

using namespace bench;
using test::PaneView;

namespace {

/// Long enough for the panes' timers that fit them to their content.
constexpr auto kRefit = 20ms;

/// From the call of `show` until the window that it answers has been exposed, and so painted.
double msToFirstPaint(const std::function<QWidget *()> &show)
{
    const double start = cpuMs();
    const QWidget *window = show();
    runUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    return cpuMs() - start;
}

double plainWidgetMs(QWidget *parent, const QStringList &texts, int labels, const QSize &size)
{
    std::optional<QWidget> plain;
    return msToFirstPaint([&] {
        auto *layout = new QVBoxLayout(&plain.emplace(parent, Qt::Tool | Qt::FramelessWindowHint));
        for (int i = 0; i < labels; ++i)
            layout->addWidget(new QLabel(texts.value(i)));
        plain->resize(size);
        plain->show();
        return &*plain;
    });
}

/// The add-in is started afresh each time, so that it has to make its pane. The plain widget gets a label for each
/// label and button of the pane, and the texts of those that show.
void firstPaint(benchmark::State &state, Pane pane)
{
    Stage stage(pane);
    const KZephTyxSubPage *document = stage.openFetched(stage.newFile());
    Samples samples;
    while (state.KeepRunning()) {
        stage.window()->activateWindow();
        stage.roundTrip();
        samples.work.push_back(msToFirstPaint([&] {
            document->getTab()->showTip({}, false, false);
            return PaneView::widget();
        }));
        stage.roundTrip();
        const QWidget *shown = PaneView::widget();
        const int labels = shown->findChildren<QLabel *>().size() + shown->findChildren<QAbstractButton *>().size();
        const QStringList texts = PaneView::texts();
        const QSize size = shown->size();
        NuboDlgAddin::instance().unload();
        test::settle();
        samples.baseline.push_back(plainWidgetMs(stage.window(), texts, labels, size));
        stage.loadAddin();
    }
    samples.reportRatio(state, "ms", 3);
}

/// Guarded, as a label may go meanwhile with the widget that it is a part of.
using LabelTexts = QList<std::pair<QPointer<QLabel>, QString>>;

LabelTexts labelTexts()
{
    LabelTexts texts;
    for (QLabel *label : PaneView::widget()->findChildren<QLabel *>()) {
        if (label->isVisible())
            texts.append({label, label->text()});
    }
    return texts;
}

double msUntilRepainted(const std::function<void()> &change)
{
    const EventMeter meter;
    EventMeter::run(change);
    test::advance(kRefit);
    return meter.totalMs;
}

/// An upload's progress and the file's folder. The baseline gives the labels that changed their former texts.
void itemUpdate(benchmark::State &state, Pane pane)
{
    Stage stage(pane);
    const KZephTyxSubPage *document = stage.openFetched(stage.newFile());
    stage.hover(document);
    CloudItemData item = itemDataOf(document->getDocPath());
    item[itemkey::kFileState] = QString::number(int(FileState::Uploading));
    int percent = 10;
    const auto progress = [&] {
        item[itemkey::kUploadPercent] = QString::number(++percent);
        item[itemkey::kVirtualPath] = QString("My Cloud Documents\\Week %1\\Plan 1.docx").arg(percent);
        stage.statusMgr().setItemData(document->getDocPath(), item);
    };
    msUntilRepainted(progress);

    Samples samples;
    while (state.KeepRunning()) {
        const LabelTexts before = labelTexts();
        samples.work.push_back(msUntilRepainted(progress));
        if (labelTexts() == before)
            qFatal("The update changed no label.");
        stage.roundTrip();
        samples.baseline.push_back(msUntilRepainted([&] {
            for (const auto &[label, text] : before) {
                if (label)
                    label->setText(text);
            }
        }));
    }
    samples.reportRatio(state, "ms", 2);
}

BENCHMARK_CAPTURE(firstPaint, panel2024, Pane::Panel2024)->Iterations(31);
BENCHMARK_CAPTURE(firstPaint, classicPanel, Pane::ClassicPanel)->Iterations(31);
BENCHMARK_CAPTURE(firstPaint, classicPane, Pane::ClassicPane)->Iterations(31);
BENCHMARK_CAPTURE(itemUpdate, panel2024, Pane::Panel2024)->Iterations(81);
BENCHMARK_CAPTURE(itemUpdate, classicPanel, Pane::ClassicPanel)->Iterations(81);
BENCHMARK_CAPTURE(itemUpdate, classicPane, Pane::ClassicPane)->Iterations(81);

} // namespace
