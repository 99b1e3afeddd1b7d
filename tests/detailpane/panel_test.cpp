// The status panel, renaming in it, and its classic layout, as the host drives them through the exports.

#include "panelfixture.h"

#include "shell/startpage.h"
#include "shell/tabmenu.h"
#include "support/config.h"
#include "support/modal.h"
#include "support/outside.h"
#include "widgets/infocollector.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litetoast.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QMovie>
#include <QToolTip>

using namespace test;
using testing::HasSubstr;

namespace {

// Drives the status panel on a running desktop with pointer moves, clicks and keys, and then
// checks its texts, the reported events and the names of tab, file and cloud copy. The helpers
// build on each other: edit() takes the way through hover() and a click on the title to an open
// editor, and finish() lets the end of an edit take effect. Much of this happens with a delay, so
// the checks either wait for a condition or let time pass first. The derived classes start from
// the same open cloud document and add a slow AI task or the classic layout.
class StatusPanel : public PanelTest
{
protected:
    using PanelTest::PanelTest;

    // The title is found by its text, so the panel has to show exactly the page's window title. A
    // failed ASSERT_TRUE returns from this helper alone and not from the test that called it.
    void edit(const KZephSubPage *document)
    {
        hover(document);
        click(document->windowTitle());
        ASSERT_TRUE(editor());
        advance(20ms);
    }

    /// Past the moment in which a confirmed name is sent, and until that has had its effect.
    void finish()
    {
        // The order counts: a round trip made before the wait could be over before the name has
        // been sent at all.
        advance(300ms);
        desktop.roundTrip();
    }

    // The menu is never shown; its first action is fired directly, so the panel need not be up
    // beforehand. The menu lives on the stack until the wait is over, so it outlasts what the
    // signal sets off with a delay.
    static void renameFromMenu(const KZephSubPage *document)
    {
        KZephTabMenu menu(document->getTab());
        emit menu.actions().first()->triggered();
        advance(400ms);
    }

    /// As a person does: a right click on the tab, which sends the panel away, and a click on Rename after `pause`.
    static void renameFromTabMenu(const KZephSubPage *document, std::chrono::milliseconds pause)
    {
        KZephTab *tab = document->getTab();
        const QPoint centre = tab->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, centre, tab->mapToGlobal(centre));
        QCoreApplication::sendEvent(tab, &request);
        const QPointer menu = qobject_cast<KZephTabMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        advance(pause);
        // trigger() runs the action but leaves the popup open, so the menu is closed by hand, as a
        // real click would have done.
        menu->actions().first()->trigger();
        menu->close();
        advance(400ms);
    }

    // The tab's text carries the suffix, so callers wait for "ab.docx" where the editor held "ab".
    [[nodiscard]] static bool comesToBeNamed(const KZephSubPage *document, const QString &name)
    {
        return waitUntil([&] { return document->getTab()->text() == name; });
    }

    // The position must match exactly: for a tab with its corner at (100, 10) and a height of 30,
    // the panel belongs at y = 40 and x = 100 + px(3). A panel still sliding over from another tab
    // does not count yet.
    static bool standsUnder(const KZephSubPage *document)
    {
        const QWidget *tab = document->getTab();
        return isVisible() && widget()->pos() == tab->mapToGlobal(QPoint(KLiteStyle::px(3), tab->height()));
    }

    // The id outlasts a change of name, so this finds the file after a rename as well.
    QString cloudName(const cloud::File &file) const { return desktop.cloud().file(file.id)->name(); }

    /// The sync process tells of the file's state once more after an edit has ended, and may do so only once the
    /// pointer rests on the tab again.
    void expectALateNoticeToLeaveTheNextHover()
    {
        edit(plan);
        QTest::keyClick(editor(), Qt::Key_Escape);
        finish();
        pointAway();
        ASSERT_TRUE(comesToHide());
        desktop.window()->activateWindow();
        pointAt(plan->getTab());
        // hover() would wait here until the panel is up, but the notice has to arrive in the delay
        // before that. The second that follows is longer than the default delay of 600 ms.
        addin.labelPanelNotify({{"type", "updateFileStateMgrRet"}});
        advance(1s);
        EXPECT_TRUE(isVisible());
    }

    // `plan` is opened from `file`, so the two must stay in this order. Both come after the base
    // class, whose constructor has by then set the layout and loaded the add-in.
    const cloud::File file = desktop.addFile("Plan.docx", "Garden plan", {{"folder", "Projects"}});
    KZephTyxSubPage *plan = desktop.openFetched(file);
};

TEST_F(StatusPanel, FollowsThePointerFromTabToTabAndHidesOnAnOutsideClick)
{
    DUdInfoCDetail::forceRandomHit(true);
    // The name looks like markup on purpose: a label that guesses its format would swallow the
    // "<b>", which is why the text format is checked below.
    KZephTyxSubPage *notes = openLocal("<b>Notes.docx");
    EXPECT_FALSE(addin.labelPanelSupportsRename());
    hover(plan);
    EXPECT_TRUE(standsUnder(plan) && addin.labelPanelSupportsRename());
    EXPECT_EQ(addin.labelPanelTab(), plan->getTab());
    EXPECT_TRUE(shows("Plan.docx") && shows("Projects") && shows("Download to local"));
    EXPECT_TRUE(comesToMention("Recently saved"));
    EXPECT_EQ(lastEvent("filetagattribute_show")["version"], "2");

    // pointAt() instead of hover(), because hover() first sends the panel away, and here it has to
    // move over from one tab to the next.
    pointAt(notes->getTab());
    ASSERT_TRUE(waitUntil([&] { return standsUnder(notes); }));
    EXPECT_FALSE(shows("Plan.docx") || shows("Projects") || shows("Download to local"));
    EXPECT_EQ(qobject_cast<QLabel *>(find("<b>Notes.docx"))->textFormat(), Qt::PlainText);

    // On its way from the tab to the panel the pointer leaves the tab, and that must not take the
    // panel away.
    pointAt(widget());
    advance(500ms);
    EXPECT_TRUE(isVisible());
    QTest::mouseClick(desktop.window(), Qt::LeftButton, {}, desktop.window()->rect().bottomRight());
    EXPECT_TRUE(comesToHide());
    EXPECT_FALSE(addin.labelPanelTab());
}

TEST_F(StatusPanel, PagesWithoutADocumentGetNoneAndDoNotDisturbIt)
{
    desktop.window()->notifyOpenFiles({"https://news.example/"});
    KZephSubPage *news = desktop.window()->tabBar()->currentTab()->subPage();
    KZephTyxSubPage *fetching = openLocal("Fetching.docx");
    // With download information set, the page counts as still being fetched and has no document to
    // describe yet.
    fetching->setDownloadInfo({{"url", "https://files.example/a"}});
    for (KZephSubPage *page : std::initializer_list<KZephSubPage *>{news, fetching}) {
        page->getTab()->showTip({}, false, false);
        EXPECT_FALSE(isVisible());
    }

    KZephTyxSubPage *former = openLocal();
    // The panel stands under this tab first and then moves on, so the close signal sent for it
    // below comes from a tab that the panel has already left.
    hover(former);
    hover(plan);
    news->getTab()->showTip({}, false, false);
    for (KZephSubPage *other : std::initializer_list<KZephSubPage *>{news, former})
        emit other->getTab()->tabWannaHideForClose();
    advance(500ms);
    EXPECT_TRUE(standsUnder(plan));
    // Unlike the signals of the other tabs, the closing of the page that the panel describes does
    // take it away.
    plan->close();
    EXPECT_TRUE(comesToHide());
}

// As when a co-edited document opens online in the tab of its opening, while the panel stands under that tab.
TEST_F(StatusPanel, GoesOnWithThePageThatTakesOverItsTab)
{
    const cloud::File agenda = desktop.addFile("Agenda.vpage", "Agenda");
    hover(plan);
    ASSERT_TRUE(mentions("Plan.docx"));
    KZephTab *tab = plan->getTab();
    tab->setAllowReAttachSubwindow(true);
    // The tab has to be allowed to change its page and then be emptied before the online page
    // opens; the assertion on its tab below makes sure that it really moved in there.
    tab->reAttachSubPage(nullptr);
    const KZephSubPage *online = openOnline(agenda);
    ASSERT_EQ(online->getTab(), tab);
    // The old page closes only after its tab has a new one, so this close must not hide the panel
    // as it would for a page still in its tab.
    plan->close();
    desktop.roundTrip();
    advance(250ms);

    EXPECT_TRUE(standsUnder(online));
    EXPECT_TRUE(comesToMention("Agenda"));
    EXPECT_FALSE(mentions("Plan.docx"));
}

TEST_F(StatusPanel, WhatThePointerRestedOnWhenItHidLooksPlainWhenItComesBack)
{
    // A child without an object name still adds an empty entry, so only a list without entries
    // means that nothing looks hovered.
    const auto hovered = [] {
        QStringList names;
        for (const QWidget *child : widget()->findChildren<QWidget *>()) {
            if (child->isVisible() && child->underMouse())
                names << child->objectName();
        }
        return names;
    };
    hover(plan);
    QWidget *row = find("Download to local");
    ASSERT_TRUE(row);
    // As the window system has it when the pointer comes in; the offscreen one gives the pointer to the shadow.
    QEvent enter(QEvent::Enter);
    // underMouse() reads this attribute, while the event tells the row itself.
    row->setAttribute(Qt::WA_UnderMouse);
    QCoreApplication::sendEvent(row, &enter);
    // Without this check the comparison at the end would also pass if the row had never looked
    // hovered.
    ASSERT_FALSE(hovered().isEmpty());

    // The panel is hidden through the tab and not by moving the pointer off the row, so the test
    // sends the row no Leave event that would reset its look.
    emit plan->getTab()->tabWannaHideForClose();
    ASSERT_TRUE(comesToHide());
    hover(plan);
    EXPECT_EQ(hovered(), QStringList());
}

TEST_F(StatusPanel, TheNameOfAnotherAccountsDocumentLeadsToThatAccount)
{
    CloudItemData item = desktop.statusMgr().getItemData(plan->getDocPath());
    item.insert({{"ownerUserId", "1002"}, {"ownerCompanyId", "70"}});
    desktop.statusMgr().setItemData(plan->getDocPath(), item);
    // The spy has to listen before the click, as it records only what is emitted after its
    // creation.
    const QSignalSpy owners(Desktop::app().getAccountSDK(), &kacctoutsdk::KAccountSdkProxy::ownerAccountRequested);
    hover(plan);
    // edit() is of no use here, since it insists on an open editor, and this click must ask for
    // the owner's account instead.
    click("Plan.docx");
    advance(20ms);
    EXPECT_FALSE(editor());
    ASSERT_EQ(owners.size(), 1);
    const QVariantMap owner = owners[0][0].toMap();
    EXPECT_EQ(owner["userId"].toString() + '/' + owner["companyId"].toString(), "1002/70");
}

TEST_F(StatusPanel, StaysWhileANameIsBeingEdited)
{
    edit(plan);
    pointAway();
    advance(2s);
    EXPECT_TRUE(isVisible() && editor());

    QTest::keyClick(editor(), Qt::Key_Escape);
    finish();
    // The same move of the pointer that left the panel standing above has to hide it once the
    // editor is closed.
    pointAway();
    EXPECT_TRUE(comesToHide());
}

TEST_F(StatusPanel, GoesWithItsWindowInTheMiddleOfAnEditAndIsMadeAgain)
{
    edit(plan);
    QTest::keyClicks(editor(), "Half");
    // Deletes the panel while its editor holds unconfirmed text. finish() then gives anything
    // still scheduled for that edit the time to run without a panel, and no modal window may be
    // left over.
    delete widget();
    finish();
    EXPECT_FALSE(addin.isLabelPanelVisible() || QApplication::activeModalWidget());
    hover(plan);
    EXPECT_TRUE(shows("Plan.docx"));
}

TEST_F(StatusPanel, RenamesFileCloudCopyAndTab)
{
    const QDir folder = QFileInfo(plan->getDocPath()).dir();
    edit(plan);
    // The typed text replaces the selected "Plan". The slash is dropped and the letters around it
    // stay, so "a/b" becomes "ab", and with the suffix "ab.docx".
    QTest::keyClicks(editor(), "a/b");
    EXPECT_EQ(editor()->toPlainText(), "ab");
    EXPECT_THAT(QToolTip::text().toStdString(), HasSubstr("cannot contains characters"));
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_TRUE(comesToBeNamed(plan, "ab.docx"));
    EXPECT_EQ(cloudName(file), "ab.docx");
    // A single entry shows that the file was renamed and not copied beside the old one.
    EXPECT_EQ(folder.entryList({"*.docx"}), QStringList{"ab.docx"});
    EXPECT_EQ(lastEvent("filetagattribute_rename_click"),
              Fields({{"type", "doc"}, {"file_src", "_my_cloud"}, {"click_src", "tag"}}));
    // A panel left modal would keep input from the window under it.
    EXPECT_EQ(widget()->windowModality(), Qt::NonModal);
}

TEST_F(StatusPanel, EscapeAnEmptyNameAndAFailureLeaveTheTitle)
{
    renameFromMenu(plan);
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->textCursor().selectedText(), "Plan");
    QTest::keyClicks(editor(), "Dropped");
    QTest::keyClick(editor(), Qt::Key_Escape);
    finish();

    edit(plan);
    // The name without its suffix is selected when the editor opens, so one Delete empties it and
    // brings up the tip.
    QTest::keyClick(editor(), Qt::Key_Delete);
    EXPECT_EQ(QToolTip::text(), "Filename cannot be empty.");
    enterName({});
    finish();
    EXPECT_TRUE(shows("Plan.docx"));
    EXPECT_EQ(cloudName(file), "Plan.docx");

    desktop.fail("rename");
    rename("Plan.docx", "Refused");
    finish();
    EXPECT_TRUE(shows("Plan.docx") && !mentions("Refused"));

    // A workbook's name is refused by the page, without an error.
    openLocal("Other/Costs.xlsx");
    // The two workbooks lie in different folders, so no file on disk stands in the way of "Costs";
    // what the test prepares is an open workbook of that name.
    edit(openLocal("Budget.xlsx"));
    enterName("Costs");
    finish();
    EXPECT_TRUE(comesToMention("Budget.xlsx"));
}

TEST_F(StatusPanel, AConfirmedNameSurvivesTheHideAndTheNextTab)
{
    // With no time for the fade the panel is gone right after the outside click, so the new name
    // has to take effect after the hide.
    setPluginSetting("knubodlg/hideDuraton", 0);
    KZephTyxSubPage *notes = openLocal();
    edit(notes);
    QTest::keyClicks(editor(), "Clicked away");
    clickOutside();
    EXPECT_FALSE(isVisible());
    EXPECT_TRUE(comesToBeNamed(notes, "Clicked away.docx"));

    edit(notes);
    enterName("Hurried");
    // The other tab gets the panel right after Enter, without the wait of finish(). The name must
    // still reach the document it was typed for, and neither the cloud copy nor the panel of
    // `plan` may pick it up.
    plan->getTab()->showTip({}, true, false);
    EXPECT_TRUE(comesToBeNamed(notes, "Hurried.docx"));
    finish();
    EXPECT_EQ(cloudName(file), "Plan.docx");
    EXPECT_FALSE(mentions("Hurried"));
}

TEST_F(StatusPanel, ALongNameLosesWhatWasTypedOrItsEnd)
{
    edit(plan);
    // 1 + 233 + 1 = 235 characters, which together with the five of ".docx" make the 240 that the
    // tip names. The "123" appended below is therefore cut off completely.
    const QString longest = "a" + QString(233, 'm') + "z";
    editor()->setPlainText(longest + "123");
    EXPECT_EQ(editor()->toPlainText(), longest);
    EXPECT_EQ(QToolTip::text(), "Filename length is limited to 240 characters.");
    editor()->moveCursor(QTextCursor::Start);
    // In a full name a typed letter is refused instead of pushing out the last one: the "x" at the
    // start disappears and the "z" at the end stays.
    QTest::keyClicks(editor(), "x");
    EXPECT_EQ(editor()->toPlainText(), longest);
    screenshot("long-name");
    // "z" occurs only as the last character, so finding it inside the viewport shows that the end
    // of the long name is visible.
    EXPECT_TRUE(editor()->viewport()->rect().contains(editor()->cursorRect(editor()->document()->find("z")).center()));
}

TEST_F(StatusPanel, ANameThatOnlyTheEditorHasCorrectedIsNotSent)
{
    KZephTyxSubPage *question = openLocal("Why?.docx");
    edit(question);
    // The editor itself has dropped the question mark. An outside click confirms what a person
    // typed, but here nothing was typed, so "Why" must not become the file's name.
    EXPECT_EQ(editor()->toPlainText(), "Why");
    clickOutside();
    finish();
    EXPECT_EQ(question->getTab()->text(), "Why?.docx");
    EXPECT_TRUE(QFile::exists(homePath("Documents/Why?.docx")));
}

TEST_F(StatusPanel, RenameModeRefusesWhatAClickRefuses)
{
    KZephTyxSubPage *unsaved = openNew();
    // The request through the tab and the click on the rename button have to agree: for an unsaved
    // document both leave the panel without an editor.
    unsaved->getTab()->showTip({}, false, true);
    advance(400ms);
    EXPECT_TRUE(isVisible() && !editor());
    click("tab_detail_pane_widget_rename");
    EXPECT_FALSE(editor());
}

TEST_F(StatusPanel, RenameFromTheTabMenuOpensTheEditorAlsoWhileThePanelFades)
{
    // The pauses put the choice of Rename at different moments after the right click, so that a
    // fade in progress may have to be turned round.
    for (const auto pause : {30ms, 150ms, 300ms}) {
        SCOPED_TRACE(pause.count());
        hover(plan);
        renameFromTabMenu(plan, pause);
        ASSERT_TRUE(isVisible() && editor());
        EXPECT_EQ(editor()->textCursor().selectedText(), "Plan");
        QTest::keyClick(editor(), Qt::Key_Escape);
        // Each round has to close its editor, because the next hover() waits for the panel to
        // hide, and an open editor keeps it up.
        finish();
    }
}

// The host may ask its question while the person is reading the panel, the pointer on it.
TEST_F(StatusPanel, HidesUnderAModalDialogThatOpensWhileThePointerRestsOnIt)
{
    hover(plan);
    pointAt(widget());
    advance(500ms);
    ASSERT_TRUE(isVisible());

    // Starts as true, so the test also fails if the dialog never opens and the handler never runs.
    bool shownOverDialog = true;
    // Has to be arranged first, since QMessageBox::information() returns only when its dialog is
    // closed, which the handler does with reject().
    onNextDialog([&](QDialog *dialog) {
        advance(1s);
        shownOverDialog = isVisible();
        dialog->reject();
    });
    QMessageBox::information(desktop.window(), "Host", "A question of the host");
    EXPECT_FALSE(shownOverDialog);
    EXPECT_FALSE(isVisible()) << "nor does it come back by itself";
}

TEST_F(StatusPanel, ComesUpUnderThePointerThoughTheFilesStateIsToldAfterAnEdit)
{
    expectALateNoticeToLeaveTheNextHover();
}

class AINaming : public StatusPanel
{
protected:
    void startSlowTask()
    {
        // The answer is held back for five seconds, so that the busy state can be examined or
        // left. The delay must be set before the click that starts the task.
        desktop.delay("ai.rename", 5s);
        click("ai naming");
        ASSERT_TRUE(comesToMention("ai thinking..."));
    }
};

TEST_F(AINaming, LooksBusyThenSuggestsANameThatEnterAccepts)
{
    DUdInfoCDetail::forceRandomHit(true);
    edit(plan);
    screenshot("ai-offered");
    startSlowTask();
    // While the task runs the editor takes no typing, so the text stays "Plan".
    QTest::keyClicks(editor(), "x");
    EXPECT_EQ(editor()->toPlainText(), "Plan");
    EXPECT_TRUE(shows("AI naming is in progress, please be patient") && !shows("ai naming"));
    // More than one frame means that the animation was really loaded; a still picture or a failed
    // load would not pass.
    EXPECT_TRUE(widget()->findChild<QMovie *>()->frameCount() > 1);
    screenshot("ai-thinking");
    click("stop ESC");

    desktop.delay("ai.rename", 0s);
    click("ai naming");
    ASSERT_TRUE(comesToMention("AI rename successful"));
    EXPECT_EQ(editor()->toPlainText(), "Garden plan");
    enterName({});
    EXPECT_TRUE(comesToBeNamed(plan, "Garden plan.docx"));
    EXPECT_EQ(events("ai_show").size(), 1);
    EXPECT_EQ(lastEvent("ai_open")["track_id"].size(), 32);
    // Two tasks were started, but the one that was stopped has no result to report on, so one
    // report is left for the accepted name.
    EXPECT_EQ(events("ai_resultuse").size(), 1);
    EXPECT_EQ(lastEvent("ai_resultuse")["answer_use"], "use");
}

TEST_F(AINaming, AnAbandonedTaskLeavesNothingBehind)
{
    KZephTyxSubPage *notes = openLocal();
    edit(plan);
    startSlowTask();
    QTest::keyClick(editor(), Qt::Key_Escape);
    edit(plan);
    EXPECT_FALSE(editor()->isReadOnly());

    startSlowTask();
    notes->getTab()->showTip({}, true, false);
    // Longer than the five seconds of the delay, so an answer to the abandoned task would have
    // arrived by now.
    advance(6s);
    EXPECT_TRUE(shows("Notes.docx") && !editor());

    // Nor does the permission for one document start a task for the next.
    desktop.delay("ai.rename", 0s);
    edit(plan);
    // The button is pressed directly and the next tab follows at once, so the permission can only
    // come when the panel already belongs to `notes`.
    qobject_cast<QAbstractButton *>(find("ai naming"))->click();
    notes->getTab()->showTip({}, true, false);
    finish();
    EXPECT_TRUE(shows("Notes.docx") && !editor());
}

TEST_F(AINaming, AFailureUnlocksTheEditorAndTheSwitchesAreFollowed)
{
    edit(plan);
    setConfigItem("128/70869", {{"send_ai_filenaming_result", true}});
    desktop.fail("ai.rename");
    click("ai naming");
    ASSERT_TRUE(waitUntil([] { return widget()->findChild<KLiteToastWidget *>()->isVisible(); }));
    EXPECT_FALSE(editor()->isReadOnly());

    desktop.fail("ai.rename", 0);
    // Queued before the menu exists, so that it also runs if the menu holds sendEvent() below in
    // an event loop of its own.
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        EXPECT_EQ(menu->actions().first()->text(), "ai naming(&N)");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, {}, widget()->geometry().bottomRight());
    QCoreApplication::sendEvent(editor()->parentWidget(), &request);
    ASSERT_TRUE(comesToMention("AI rename successful"));
    QTest::keyClicks(editor(), "s");
    QTest::keyClick(editor(), Qt::Key_Escape);
    // With the switch set above, the report holds the outcome, the suggested name and the text at
    // the end: "Garden plan" and a typed "s" give "Garden plans". Without it the report is a
    // single word such as "use".
    EXPECT_EQ(lastEvent("ai_resultuse")["answer_use"], "abandon|Garden plan|Garden plans");

    setConfigItem("128/70164", {{"ai_file_naming_entry_visible", false}});
    edit(plan);
    EXPECT_FALSE(shows("ai naming"));
}

class ClassicLayout : public StatusPanel
{
protected:
    // The layout has to come in through the constructor, because PanelTest writes the switch
    // before it loads the add-in, and a test body runs after that.
    ClassicLayout()
        : StatusPanel(Layout::Classic)
    {
    }
};

TEST_F(ClassicLayout, SavesAnUnsavedDocumentAndRenamesIt)
{
    KZephTyxSubPage *document = openNew();
    hover(document);
    EXPECT_TRUE(shows("document no save"));
    // The handler is in place before the click, since the click brings up the save dialog that it
    // fills in and accepts.
    onNextDialog([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("fileNameEdit")->setText(homePath("Letter.docx"));
        dialog->accept();
    });
    click("save");
    EXPECT_TRUE(QFile::exists(homePath("Letter.docx")));
    EXPECT_EQ(lastEvent("filetagattribute_upload_click")["file_src"], "unsaved");

    edit(document);
    EXPECT_FALSE(shows("document no save"));
    enterName("Reply");
    ASSERT_TRUE(comesToBeNamed(document, "Reply.docx"));
    EXPECT_TRUE(QFile::exists(homePath("Reply.docx")) && !QFile::exists(homePath("Letter.docx")));
}

TEST_F(ClassicLayout, AnOutsideClickCommitsAndAnotherTabDoesNot)
{
    setPluginSetting("knubodlg/hideDuraton", 0);
    KZephTyxSubPage *notes = openLocal();
    edit(notes);
    QTest::keyClicks(editor(), "Dropped");
    // Moving to another tab without Enter drops the typed text in this layout: neither the
    // document being edited nor the one shown next gets it.
    plan->getTab()->showTip({}, true, false);
    finish();
    EXPECT_EQ(addin.labelPanelTab(), plan->getTab());
    EXPECT_EQ(notes->getTab()->text(), "Notes.docx");
    EXPECT_EQ(cloudName(file), "Plan.docx");

    clickOutside();
    renameFromMenu(plan);
    ASSERT_TRUE(editor());
    EXPECT_EQ(lastEvent("filetagattribute_rename_click")["click_src"], "tag-right");
    QTest::keyClicks(editor(), "Budget");
    clickOutside();
    EXPECT_TRUE(comesToBeNamed(plan, "Budget.docx"));
    EXPECT_EQ(cloudName(file), "Budget.docx");
}

// A quick click hands the panel its press and its release together: the press is checked once the editor is open.
TEST_F(ClassicLayout, AQuickClickOnTheStartOfTheNameLeavesTheEditorOpen)
{
    hover(plan);
    QWidget *title = find("Plan.docx");
    ASSERT_TRUE(title);
    const QPoint start(KLiteStyle::px(4), title->height() / 2);
    // The simulated click carries its own position, while the check below reads the real pointer,
    // so both are put on the same spot.
    QCursor::setPos(title->mapToGlobal(start));
    QTest::mouseClick(title, Qt::LeftButton, {}, start);
    advance(500ms);
    ASSERT_TRUE(editor());
    // The open editor has to cover the spot of the press, or the press would lie outside it.
    EXPECT_TRUE(editor()->parentWidget()->rect().contains(editor()->parentWidget()->mapFromGlobal(QCursor::pos())));

    enterName("Budget");
    EXPECT_TRUE(comesToBeNamed(plan, "Budget.docx"));
}

TEST_F(ClassicLayout, RenameFromTheTabMenuOpensTheEditorAlsoWhileThePanelFades)
{
    for (const auto pause : {30ms, 300ms}) {
        SCOPED_TRACE(pause.count());
        hover(plan);
        renameFromTabMenu(plan, pause);
        ASSERT_TRUE(isVisible() && editor());
        QTest::keyClick(editor(), Qt::Key_Escape);
        finish();
    }
}

TEST_F(ClassicLayout, ComesUpUnderThePointerThoughTheFilesStateIsToldAfterAnEdit)
{
    expectALateNoticeToLeaveTheNextHover();
}

TEST_F(ClassicLayout, RowsActAndReport)
{
    hover(plan);
    ASSERT_TRUE(comesToMention("Recently saved"));
    click("tab_detail_pane_right_of_icon_in_detail");
    EXPECT_TRUE(waitUntil([&] { return !desktop.windowTexts("History versions").isEmpty(); }));
    EXPECT_EQ(lastEvent("filetagattribute_history_click")["name"], "viewall");

    KZephTyxSubPage *notes = openLocal();
    hover(notes);
    click("tab_detail_pane_path_label_bigger");
    EXPECT_EQ(lastEvent("filetagattribute_location_click")["location_type"], "local");

    hover(notes);
    click("Upload to TYX Drive");
    EXPECT_EQ(lastEvent("filetagattribute_upload_click")["file_src"], "local_file");
    EXPECT_TRUE(comesToHide());
}

TEST_F(ClassicLayout, LooksOfEachKindOfDocument)
{
    setSwitch("isTabPanelWithUploadGuide", true);
    // The picture is taken only after the expected text had its chance to appear; on failure the
    // message lists what the panel showed instead.
    const auto look = [&](const KZephSubPage *document, const QString &state, const QString &expected) {
        hover(document);
        EXPECT_TRUE(comesToMention(expected)) << qPrintable(texts().join(" | "));
        screenshot(state);
    };
    look(plan, "cloud", "Recently saved");
    look(openNew(), "unsaved", "document no save");
    KZephTyxSubPage *report = openLocal("Clients/North/Quarterly report on the northern gardens and orchards.pdf");
    look(report, "local", "share");
    click("nubodlg_gui_ctrl_name_of_total");
    screenshot("renaming");
    // Without this the next hover() would wait in vain, as the panel does not hide during an edit.
    QTest::keyClick(editor(), Qt::Key_Escape);
    look(openOnline(desktop.addFile("Minutes.vpage")), "online", "Minutes");
    look(openOnline(desktop.addFile("Process.flow")), "diagram", "Process");

    // The space is cut before the file grows to 9000 bytes, so the save reported below ends in the
    // state Failed and the panel has a full drive to show.
    desktop.describe("accounts/1001/totalSpace", 20);
    writeFile(plan->getDocPath(), QByteArray(9000, 'y'));
    desktop.call("fileSaved", {{"filePath", plan->getDocPath()}});
    ASSERT_TRUE(waitUntil(
        [&] { return desktop.statusMgr().getItemData(plan->getDocPath()).fileState() == FileState::Failed; }));
    // The first letter is left out, so the text matches with a small or a capital "s".
    look(plan, "space-full", "pace");
    const QWidget *link = find("manage storage");
    const QWidget *button = find("upgrade and expand");
    ASSERT_TRUE(link && button);
    EXPECT_GE(link->width(), link->sizeHint().width());
    // Measures from the right edge of the link to the left edge of the button: a link at x = 100
    // that is 80 wide needs the button at 180 + px(8) or further right.
    EXPECT_GE(button->mapToGlobal({}).x() - link->mapToGlobal({link->width(), 0}).x(), KLiteStyle::px(8));
}

} // namespace
