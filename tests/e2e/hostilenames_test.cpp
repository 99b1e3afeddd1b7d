// Whatever a file or its folder is called, the name is only ever text.

#include "e2e/panestage.h"
#include "shell/addin.h"
#include "shell/startpage.h"
#include "shell/tabmenu.h"
#include "support/loadingview.h"

#include <QDirIterator>
#include <QTextDocument>

using namespace test;

namespace {

// Takes names made of markup, percent codes, dots, quotes, a very long run of letters, and Chinese
// and Hebrew script through opening, hovering, locating and renaming, and checks that they come
// out as the same text. The parameterised tests run for the entries of kEveryPane and work through
// the stage's shared desktop and pane. Labels are judged by what Qt would draw, so a name taken
// for markup shows as changed or missing. A separate test opens a file under a name that climbs
// out of its folder and checks where the download lands.
constexpr char kSuffix[] = ".docx";

// The markup name has to stay first: the rename test leaves it out with mid(1) and takes it up
// again as kBaseNames[0].
const QStringList kBaseNames{
    "<h1>a<img src=x>",    "R&D &amp; Q&A",   "%1 %2 %3 %n",      "..a..",
    "a'; DROP TABLE b;--", QString(250, 'W'), "季度报告（最终）", "تقرير שלום",
};

class HostileNames : public PaneStage
{
protected:
    HostileNames()
        : PaneStage(0)
    {
    }

    /// What the labels read once Qt has interpreted them.
    static QStringList renderedTexts(const QWidget *parent)
    {
        QStringList texts;
        for (const QLabel *label : parent->findChildren<QLabel *>()) {
            if (!label->isVisible())
                continue;
            // Follows a label's own choice: plain text, and automatic text that does not look
            // rich, is returned untouched. The rest goes through a QTextDocument, so that an
            // escaped ampersand reads as a bare one.
            const auto render = [&](const QString &text, Qt::TextFormat format) {
                if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
                    return text;
                // Raw tags here mean that a name got in unescaped. They are looked for before the
                // conversion, which would swallow them.
                EXPECT_FALSE(text.contains("<h1>") || text.contains("<img src=x")) << qPrintable(text);
                QTextDocument document;
                document.setHtml(text);
                return document.toPlainText();
            };
            texts << render(label->text(), label->textFormat());
            // Called only for the check on raw tags; the result is dropped.
            render(label->toolTip(), Qt::AutoText);
        }
        return texts;
    }

    /// A long name is shortened, and a label may wrap it.
    static void expectShown(const QWidget *parent, const QString &baseName)
    {
        // Line breaks and zero-width spaces would split a wrapped name. The bar between labels
        // keeps two neighbours from forming a match together.
        const QString texts = renderedTexts(parent).join('|').remove('\n').remove(QChar(0x200b));
        EXPECT_TRUE(texts.contains(baseName.size() > 30 ? baseName.left(5) : baseName)) << qPrintable(texts);
        EXPECT_LE(parent->width(), 1400);
    }

    /// A pane that is still bound to the tab would take the menu's request for another hover.
    void leaveTab(const KZephSubPage *document)
    {
        hover(document);
        leave();
    }

    void rename(const KZephSubPage *document, const QString &baseName)
    {
        // An editor still open from the previous name is typed into again; otherwise the rename
        // starts afresh from the tab menu.
        if (!isVisible() || !editor()) {
            leaveTab(document);
            const KZephTabMenu menu(document->getTab());
            emit menu.actions().first()->triggered();
            advance(400ms);
        }
        ASSERT_TRUE(waitUntil(editor));
        QPlainTextEdit *field = editor();
        field->selectAll();
        // One key event carries the whole name, so script without keys of its own arrives too.
        QKeyEvent typed(QEvent::KeyPress, 0, {}, baseName);
        QCoreApplication::sendEvent(field, &typed);
        QTest::keyClick(field, Qt::Key_Return);
        desktop.roundTrip();
    }
};

TEST_P(HostileNames, PassThroughOpenPaneAndLocationLink)
{
    for (const QString &baseName : kBaseNames) {
        SCOPED_TRACE(qPrintable(baseName));
        const QString name = baseName + kSuffix;
        const cloud::File file =
            desktop.addFile(name, "content", {{"folder", baseName}, {"download", QJsonObject{{"stallAt", 50}}}});
        KZephTyxSubPage *document = desktop.open(file);
        const LoadingView view(document);
        ASSERT_TRUE(waitUntil([&] { return view.offers("Cancel"); })) << qPrintable(view.texts().join('|'));
        expectShown(view.window(), baseName);
        desktop.describe("files/" + file.id + "/download", QJsonValue::Null);
        ASSERT_TRUE(waitUntil([&] { return !document->isLoading(); })) << qPrintable(view.texts().join('|'));
        EXPECT_EQ(document->content(), "content");
        // The long name makes 250 + 5 = 255 characters, which just fits the usual limit for a file
        // name on Linux.
        EXPECT_EQ(QFileInfo(document->getDocPath()).fileName(), name);

        hover(document);
        expectShown(widget(), baseName);

        NuboDlgAddin::instance().labelPanelNotify({{"type", "jumpToCurFileLocation"}, {"fileId", file.id}});
        EXPECT_TRUE(waitUntil([&] { return desktop.window()->startPage()->selectedName() == name; }));
        document->discard();
        settle();
    }
}

TEST_P(HostileNames, RenameTakesThemAsTheyAreOrNotAtAll)
{
    const cloud::File file = desktop.addFile();
    const KZephTyxSubPage *document = desktop.openFetched(file);
    const QString folder = QFileInfo(document->getDocPath()).path();
    const auto cloudName = [&] { return desktop.cloud().file(file.id)->name(); };

    for (const QString &baseName : kBaseNames.mid(1)) {
        if (baseName.size() > 30)
            continue;
        SCOPED_TRACE(qPrintable(baseName));
        rename(document, baseName);
        ASSERT_TRUE(waitUntil([&] { return document->getDocPath() == folder + '/' + baseName + kSuffix; }))
            << qPrintable(texts().join('|') + document->getDocPath());
        EXPECT_EQ(cloudName(), baseName + kSuffix);
        ASSERT_TRUE(waitUntil([] { return !editor(); }));
        // The rename's last reply may still take the pane away.
        desktop.roundTrip();
        advance(1s);
        hover(document);
        expectShown(widget(), baseName);
    }

    // The last name is 255 characters of three UTF-8 bytes each, 765 bytes, far over a 255 byte
    // limit.
    for (const QString &baseName : QStringList{"../../up", "..\\up", "/tmp/up", kBaseNames[0], QString(255, u'季')}) {
        SCOPED_TRACE(qPrintable(baseName));
        rename(document, baseName);
        // Taken or refused, the local file and the cloud must agree on the name, and the folder
        // must not change.
        EXPECT_TRUE(waitUntil([&] {
            desktop.roundTrip();
            return document->getDocPath() == folder + '/' + cloudName();
        })) << qPrintable(document->getDocPath() + " is not " + cloudName());
        EXPECT_EQ(readFile(document->getDocPath()), "Plan");
        renderedTexts(widget());
    }
}

TEST(HostileRequest, ANameThatLeadsElsewhereLandsNowhereElse)
{
    Desktop desktop;
    cloud::File file = desktop.addFile();
    file.attributes["name"] = "../../../Escaped.docx";
    const KZephTyxSubPage *document = desktop.open(file);
    ASSERT_TRUE(waitUntil([&] { return !document->isLoading(); }));
    EXPECT_EQ(document->content(), "Plan");
    // The canonical path has its dots and links resolved, and is empty for a file that does not
    // exist, which fails here as well.
    EXPECT_TRUE(QFileInfo(document->getDocPath()).canonicalFilePath().startsWith(homePath("cache/1001/")));
    EXPECT_FALSE(QDirIterator(homePath(), {"Escaped*"}, QDir::Files, QDirIterator::Subdirectories).hasNext());
}

INSTANTIATE_TEST_SUITE_P(EveryPane, HostileNames, kEveryPane, paneName);

} // namespace
