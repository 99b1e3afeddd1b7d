// The pages of the loading window that need no sync process fit a short window at either scale.

#include "e2e/scene.h"
#include "loading/loadingfixture.h"
#include "opening/ringsprogressbar.h"
#include "support/geometry.h"
#include "support/modal.h"
#include "widgets/litecontentdlg.h"
#include "widgets/placement.h"

#include <QLibrary>
#include <QVBoxLayout>

using test::Loading;
using test::relayed;
using test::tell;
using testing::IsEmpty;
using Window = KZephWindowLoadingWidgetV2;

namespace {

constexpr QSize kShortWindow(640, 400);
/// How far a question keeps from what it leaves in sight, at the least, for the eye to tell the two apart.
constexpr int kApart = 8;

QString pictureName(const QString &state, const QSize &size)
{
    return QString("layout-%1-scale%2-%3").arg(state).arg(qApp->devicePixelRatio()).arg(size.height());
}

/// Lays out what is due without running anything else, which might take the page away.
void layOut()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

TEST(LoadingLayout, LocalFile)
{
    Loading loading;
    KZephOpenRequest request;
    request.filePath = test::writeFile(test::homePath("Notes.docx"), "Notes");
    const test::LoadingView view(loading.window()->centralArea()->openDocument(request));
    // The host opens a local file at once, so its page stands only until the next turn of the event loop.
    for (const QSize &size : {loading.window()->size(), kShortWindow}) {
        loading.window()->resize(size);
        layOut();
        ASSERT_TRUE(view.isShown() && view.shows("Opening file..."));
        EXPECT_THAT(test::layoutFaults(loading.window()), IsEmpty()) << qPrintable(pictureName("local", size));
        test::screenshot(loading.window(), pictureName("local", size));
    }
}

TEST(LoadingLayout, LightWindowInEachStyle)
{
    Loading loading;
    QWidget owner;
    auto *layout = new QVBoxLayout(&owner);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetNoConstraint); // as the host's page, which its own window sizes
    const std::unique_ptr<QWidget> widget(NuboDlgAddin::instance().createLoadingWidgetNew(
        &owner, "Plan", "docx", {{"filePath", "/a/Plan.docx"}, {"cooperationStatusFromDb", true}}));
    auto *window = qobject_cast<Window *>(widget.get());
    ASSERT_TRUE(window);
    layout->addWidget(window);
    const test::LoadingView view(window);

    for (int style = 0; style < 4; ++style) {
        window->onUpdateLoadingStyle(style);
        test::advance(600ms);
        for (const QSize &size : {loading.window()->size(), kShortWindow}) {
            owner.resize(size);
            owner.show();
            test::settle();
            ASSERT_TRUE(view.offers(style == 0 ? "Cancel" : "Retry"));
            const QString name = pictureName(QString("light-%1").arg(style), size);
            EXPECT_THAT(test::layoutFaults(&owner), IsEmpty()) << qPrintable(name);
            test::screenshotSkins(&owner, name);
        }
    }
}

TEST(LoadingLayout, AQuestionTakesRoomUnderThePageAndGivesItBack)
{
    Loading loading;
    loading.window()->resize(kShortWindow);
    loading.open("Plan.docx", "501");
    loading.accept("501");
    loading.progress("501", 40);
    layOut();
    const auto ring = [&] {
        const auto rings = loading.view().visible<KZephRingsProgressBarV2>();
        return rings.size() == 1 ? QRect(rings[0]->mapToGlobal(QPoint()), rings[0]->size()) : QRect();
    };
    const QRect alone = ring();
    ASSERT_TRUE(alone.isValid());

    // As tall as the question of a full cloud, which the short page has no room for beside it.
    auto *question = new KLiteContentDlg(loading.loadingWindow(), KLiteContentDlg::IconType::Warning);
    question->setTitle("TYX cloud space is full");
    question->setContent("Your TYX cloud space is full,unsupported transfer file");
    question->setButtonText(KLiteContentDlg::AcceptButton, "manager cloud space");
    loading.loadingWindow()->placeQuestion(question);
    question->show();
    layOut();
    const QString name = pictureName("question-room", kShortWindow);
    test::screenshotScene(loading.window(), name);
    for (const QRect &shown : placement::shownContentOf(loading.loadingWindow()))
        EXPECT_FALSE(question->frameGeometry().intersects(shown)) << qPrintable(name);
    EXPECT_THAT(test::layoutFaults(loading.window()), IsEmpty()) << qPrintable(name);
    // A little apart from what it leaves in sight, the ring and the name among it, rather than flush on it.
    const QRect apart = question->frameGeometry() + (QMargins() + kApart);
    const auto expectApart = [&](const auto &widgets) {
        for (const QWidget *widget : widgets) {
            if (widget->window() != question) {
                EXPECT_FALSE(apart.intersects(QRect(widget->mapToGlobal(QPoint()), widget->size())))
                    << qPrintable(name) << ' ' << widget->metaObject()->className();
            }
        }
    };
    expectApart(loading.view().visible<KZephRingsProgressBarV2>());
    expectApart(loading.view().visible<QLabel>());
    expectApart(loading.view().visible<QAbstractButton>());

    delete question;
    layOut();
    EXPECT_EQ(ring(), alone) << "the page is back in the middle";
}

/// Checks the next dialog over the short window, counts it and closes it.
void checkNextDialog(const QString &state, int &checked)
{
    test::onNextDialog([state, &checked](QDialog *dialog) {
        ++checked;
        test::settle();
        const QString name = QString("layout-%1-scale%2").arg(state).arg(qApp->devicePixelRatio());
        EXPECT_THAT(test::layoutFaults(dialog), IsEmpty()) << qPrintable(name);
        test::screenshotSkins(dialog, name);
        dialog->reject();
    });
}

TEST(LoadingLayout, RelayDialogs)
{
    Loading loading;
    loading.window()->resize(kShortWindow);
    int checked = 0;
    for (const char *error : {"exceed_limit", "exceed_vip_limit", "exceed_space", "lost"}) {
        loading.open(relayed(error));
        checkNextDialog(QString("relay-%1").arg(error), checked);
        tell(error, "upload_file_fail", {{"fname", "a.docx"}, {"error", error}});
    }

    loading.open(relayed("unsaved", ""));
    checkNextDialog("relay-upload", checked);
    tell("unsaved", "push_file_status", {{"ftype", 1}, {"status", 6}});

    // Whether the other device has the only copy or not, it may go quiet.
    for (const char *fileId : {"", "501"}) {
        loading.open(relayed("quiet", fileId));
        checkNextDialog(QString("relay-timeout-%1").arg(fileId), checked);
        test::jump(11s);
        test::settle();
    }
    EXPECT_EQ(checked, 7);
}

using RunTool = bool(const QStringList &);

// The diagnosis runs in a process of its own, as the launcher starts it: here its library is called with the options
// that the window gave, after the three that the launcher takes. It opens over the middle of the window, as far as the
// screen lets it, after the window was resized and then moved.
TEST(LoadingLayout, TheDiagnosisOpensOverTheWindowWhereItIsNow)
{
    auto *run = reinterpret_cast<RunTool *>(
        QLibrary::resolve(test::installPath("addons/kdiagnostictools/libkdiagnostictools.so"), "RunTool"));
    ASSERT_TRUE(run);
    Loading loading(Loading::ErrorPageButtons);
    loading.open("Plan.docx", "501");
    loading.refuse("501", {{"error_code", "6"}});
    QWidget *window = loading.window();
    const QRect screen = window->screen()->availableGeometry();

    const QRect resized(QPoint(), kShortWindow);
    for (const QRect &place : {resized, resized.translated(150, 180)}) {
        window->setGeometry(place);
        test::settle();
        const int before = test::launches().size();
        loading.view().click("net diagnostic");
        ASSERT_EQ(test::launches().size(), before + 1);
        const QString name = pictureName(QString("diagnosis-at-%1-%2").arg(place.x()).arg(place.y()), place.size());
        QRect dialogPlace;
        test::onNextDialog([&](QDialog *dialog) {
            dialogPlace = dialog->frameGeometry();
            test::screenshotScene(window, name);
            dialog->reject();
        });
        run(test::launches().last().arguments.mid(3));

        QRect expected(QPoint(), dialogPlace.size());
        expected.moveCenter(window->frameGeometry().center());
        expected = placement::movedInto(expected, screen);
        EXPECT_LE((dialogPlace.topLeft() - expected.topLeft()).manhattanLength(), 2) << qPrintable(name);
        if (screen.contains(window->frameGeometry())) {
            EXPECT_TRUE(window->frameGeometry().contains(dialogPlace)) << qPrintable(name);
        }
    }
}

} // namespace
