/*
 * Drives the inline rename editor the way a user does, with keys, the clipboard and answered
 * dialogs. The fixture turns the editor's closing signals into strings in one list, so a test can
 * check which ending came, in what order and how often. Each test first opens a name, which sets
 * the file data and geometry before the editor is shown, then types or pastes and finishes with a
 * key, a dialog answer or a simulated click elsewhere. Time is advanced by hand where an ending is
 * delayed.
 */
#include "controls/renamingeditor.h"
#include "support/modal.h"
#include "support/testing.h"
#include "widgets/litecontentdlg.h"

#include <QClipboard>
#include <QToolTip>

using knubodlg::KNubodlgRenamingEditor;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString kForbiddenTip = "filename cannot contains characters:\n\\ / : * ? \" < > |";

class RenamingEditor : public testing::Test
{
protected:
    // KeptApart leaves the suffix out of the text and joins it on again at completion: typing
    // "New" over "Plan" ends as "New.docx". Editable puts the full name in the text but selects
    // only the part before the suffix.
    enum Suffix { KeptApart, Editable };

    RenamingEditor()
    {
        using Editor = KNubodlgRenamingEditor;
        QObject::connect(editor, &Editor::sigComplete, [this](auto, auto name) { outcomes << "complete " + name; });
        QObject::connect(editor, &Editor::sigCompleteEmptyName,
                         [this](auto, auto name) { outcomes << "empty " + name; });
        QObject::connect(editor, &Editor::sigRestore, [this] { outcomes << "restore"; });
        QObject::connect(editor, &Editor::sigCancel, [this] { outcomes << "cancel"; });
        QObject::connect(editor, &Editor::sigHide, [this] { outcomes << "hide"; });
        editor->hide();
        window.resize(260, 100);
        window.show();
    }

    // A test may call this again for a second round. The limit applies to the name, or to the path
    // when a folder is given.
    void open(const QString &name, Suffix suffix = KeptApart, int limit = 255, const QString &folder = {})
    {
        editor->setFileInfo(name, window.font(), suffix == Editable, folder, limit, false, 240);
        editor->setEditPos({20, 10});
        editor->setLineSize({200, 20});
        editor->updateEditGeometry({});
        editor->show();
        editor->getLineCount();
        test::settle();
    }

    void type(const QString &keys) { QTest::keyClicks(editor->textEdit(), keys); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(editor->textEdit(), key, modifiers);
        test::settle();
    }
    // Goes through the real clipboard and Ctrl+V, so the editor's own paste handling runs; single
    // key clicks would not reach it.
    void paste(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
    }
    /// Presses Return and answers the dialog that follows. Returns its title.
    QString finishAnswering(KLiteContentDlg::ButtonType answer)
    {
        QString title;
        // Has to be registered before Return is pressed, because the dialog is answered while that
        // key press is still being handled. If no dialog comes, the title stays empty and the
        // caller's comparison fails.
        test::onNextDialog([&](QDialog *shown) {
            auto *dialog = qobject_cast<KLiteContentDlg *>(shown);
            title = dialog->windowTitle();
            answer == KLiteContentDlg::AcceptButton ? dialog->onLeftButtonClicked() : dialog->onRightButtonClicked();
        });
        press(Qt::Key_Return);
        return title;
    }
    QString text() const { return editor->textEdit()->toPlainText(); }
    QString selection() const { return editor->textEdit()->textCursor().selectedText(); }

    // Declared before the window so that it outlives it: the connected lambdas may still append
    // while the editor is being destroyed.
    QStringList outcomes;
    QWidget window;
    // The window owns the editor. The QPointer turns null if a test deletes it early.
    QPointer<KNubodlgRenamingEditor> editor = new KNubodlgRenamingEditor(&window);
};

TEST_F(RenamingEditor, DropsForbiddenCharactersAndLeavesTheCursorInPlace)
{
    open("Plan.docx");
    EXPECT_EQ(selection(), "Plan");
    type("ab:c");
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(QToolTip::text(), kForbiddenTip);

    // The cursor now stands between "b" and "c". The paste loses its line break, brackets and tab
    // and adds "12", and "x" must follow directly, which gives "ab12xc".
    press(Qt::Key_Left);
    paste("1\n<2>\t");
    type("x");
    press(Qt::Key_Return);
    EXPECT_THAT(outcomes, ElementsAre("complete ab12xc.docx"));
    EXPECT_TRUE(editor->isHidden());
}

TEST_F(RenamingEditor, CleansALongPasteBeforeCuttingIt)
{
    open("Plan.docx", KeptApart, 10);
    // Cleaned first, the text is "....etc0123456789", whose first ten characters are expected.
    // Cutting first would leave only "....etc".
    paste("../../etc/0123456789");
    EXPECT_EQ(text(), "....etc012");
    EXPECT_EQ(QToolTip::text(), "filename's length is limited to 240 characters.");

    press(Qt::Key_A, Qt::ControlModifier);
    // Nine digits and an emoji make eleven units. Half an emoji would fit into the tenth, so it is
    // dropped whole.
    paste("123456789😀");
    EXPECT_EQ(text(), "123456789");
}

TEST_F(RenamingEditor, KeepsAPathWithinItsLimit)
{
    open("Plan.docx", Editable, 20, "/docs");
    EXPECT_EQ(selection(), "Plan");
    type("123456789");
    // The digits that no longer fit are refused; the suffix behind the cursor is not pushed out to
    // make room.
    EXPECT_EQ(text(), "12345.docx");
    EXPECT_TRUE(QToolTip::text().startsWith("file-path's length is too long"));
    press(Qt::Key_Escape);

    // Nothing can be deleted before the cursor.
    open("Plan.docx", Editable, 5, "/a/folder/beyond/the/limit");
    // The folder alone already exceeds the limit of 5, yet deleting must still work, or the user
    // could never shorten the name.
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    EXPECT_EQ(text(), "lan.docx");
}

TEST_F(RenamingEditor, EmptyNameIsPointedOutAndChangesNothing)
{
    open("Plan.docx");
    press(Qt::Key_Delete);
    EXPECT_EQ(QToolTip::text(), "filename cannot be empty.");
    press(Qt::Key_Enter);
    // With the suffix kept apart no dialog asks; the signal carries the old name, "Plan".
    EXPECT_THAT(outcomes, ElementsAre("empty Plan"));

    open("Plan.docx", Editable);
    press(Qt::Key_Delete);
    EXPECT_EQ(finishAnswering(KLiteContentDlg::AcceptButton), "Filename cannot be empty");
    EXPECT_EQ(text(), "Plan.docx");
}

TEST_F(RenamingEditor, AsksBeforeChangingTheSuffix)
{
    open("a.docx", Editable);
    // Rejecting comes first because it keeps the editor open and restores the old name with "a"
    // selected, which the second round checks before it accepts the new suffix.
    for (const auto answer : {KLiteContentDlg::RejectButton, KLiteContentDlg::AcceptButton}) {
        EXPECT_EQ(selection(), "a");
        press(Qt::Key_A, Qt::ControlModifier);
        type("a.txt");
        EXPECT_EQ(finishAnswering(answer), "Modify File's Suffix");
    }
    EXPECT_THAT(outcomes, ElementsAre("restore", "complete a.txt"));
    EXPECT_NE(QToolTip::text(), kForbiddenTip);
}

TEST_F(RenamingEditor, RefusesANameThatIsTakenOrMakesThePathTooLong)
{
    test::writeFile(test::homePath("docs/b.docx"), "");
    open("a.docx", KeptApart, 255, test::homePath("docs"));
    // 250 characters plus ".docx" make exactly 255, so it is the folder in front that takes the
    // path over the limit.
    paste(QString(250, 'x'));
    EXPECT_EQ(finishAnswering(KLiteContentDlg::AcceptButton), "Filename's length is too long");
    // Accepting restores "a" for another try, which the second round relies on; rejecting hides
    // the editor. With the restore after the long name, that makes the three outcomes.
    for (const auto answer : {KLiteContentDlg::AcceptButton, KLiteContentDlg::RejectButton}) {
        EXPECT_EQ(text(), "a");
        type("b");
        EXPECT_EQ(finishAnswering(answer), "Duplicate Filenames");
    }
    EXPECT_THAT(outcomes, ElementsAre("restore", "restore", "hide"));
}

TEST_F(RenamingEditor, ClickElsewhereEndsEditingOnceUnlessTheUserTypesOn)
{
    open("Plan.docx");
    // Only starts a delay. Typing within it calls the stop off, so nothing has ended after 300 ms.
    editor->tryStopEditing();
    type("New");
    test::advance(300ms);
    EXPECT_THAT(outcomes, IsEmpty());

    editor->tryStopEditing();
    // Losing the focus asks for an end as well, on top of the pending one, and still only one
    // completion may come.
    editor->textEdit()->clearFocus();
    test::advance(300ms);
    EXPECT_THAT(outcomes, ElementsAre("complete New.docx"));
}

TEST_F(RenamingEditor, GrowsAndShrinksByWholeLines)
{
    open("Plan.docx");
    QSignalSpy lineCounts(editor, &KNubodlgRenamingEditor::sigLineCountChange);
    // The editor lies one pixel outside the given position and size on each side: (20, 10) with
    // 200 x 20 becomes (19, 9) with 202 x 22.
    EXPECT_EQ(editor->geometry(), QRect(19, 9, 202, 22));
    type("Minutes of the quarterly planning meeting");
    // Two lines of 20 pixels plus the two border pixels.
    EXPECT_EQ(editor->height(), 42);
    test::screenshotSkins(&window, "renaming-editor");

    press(Qt::Key_A, Qt::ControlModifier);
    type("x");
    EXPECT_EQ(editor->height(), 22);
    // One signal for growing and one for shrinking, however many keys were typed.
    EXPECT_EQ(lineCounts.size(), 2);
}

TEST_F(RenamingEditor, SurvivesBeingDeletedWhileItAsks)
{
    open("a.docx", Editable);
    press(Qt::Key_End);
    type("x");
    // The editor is destroyed while its own method is still waiting for the answer. It must notice
    // this afterwards and emit nothing.
    test::onNextDialog([this](QDialog *) { delete editor; });
    editor->onTextEditStoped(true);
    EXPECT_THAT(outcomes, IsEmpty());
}

} // namespace
