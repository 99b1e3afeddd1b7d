// A restless user works the loaded add-in at random while the sync process answers late, out of order, with a failure
// or never, and is killed.
//
// Every build takes a short run. KNUBO_CHAOS_SEED and KNUBO_CHAOS_STEPS choose another, and KNUBO_CHAOS_TRACE=1 prints
// each step. A seed always gives the same choices; only the pace of the other process differs between two runs.

#include "e2e/fixture/desktop.h"
#include "e2e/panekinds.h"
#include "messages/synclink.h"
#include "shell/addin.h"
#include "shell/startpage.h"
#include "shell/syncprocesslink.h"
#include "shell/tabmenu.h"
#include "support/loadingview.h"
#include "support/paneview.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QDirIterator>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QTimer>

#include <csignal>
#include <set>

using namespace test;

namespace {

// Works the add-in with weighted random actions while a proxy holds replies back and lets them
// arrive, fail or vanish. A step seeds the generator, acts once, lets time pass and checks the
// tabs; after each full round the link is made reliable, the damage is repaired, and pending opens
// and files are checked too. Mix-ups show through the number that a document carries in its name,
// its content and a property of its page. A timer that keeps re-arming itself answers modal
// dialogs, or goes on acting behind them.
constexpr int kStepsPerRound = 100;
// Three full rounds. Steps after the last multiple of kStepsPerRound get no calm check, so a run
// of 250 ends its last round at step 200.
constexpr int kShortRun = 300;
// Documents 0 to 5 live in the cloud, 6 and 7 are local files.
constexpr int kCloudDocuments = 6;
// Must not exceed 10, because numberIn() reads a single digit.
constexpr int kDocuments = 8;
// Sent only to wait for its answer; the proxy never delays it.
constexpr char kProbe[] = "noSuchMethod";
constexpr char kNumber[] = "documentNumber";

int fromEnvironment(const char *name, int fallback)
{
    // A variable that is set but holds no number gives 0, not the fallback.
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

/// Every name and every content of a document carries its number, so a mix-up shows wherever it happens.
QString markOf(int number)
{
    // The hyphen keeps the number apart from digits that follow it: "Doc3-2668" is document 3.
    return QString("Doc%1-").arg(number);
}

/// A name that the assistant suggests is made of the content's first words, "Doc3 2668" for "Doc3-2668".
int numberIn(const QString &text)
{
    // The lookahead refuses a second digit, so "Doc12" gives -1 rather than 1.
    static const QRegularExpression mark("Doc(\\d)(?!\\d)");
    const QRegularExpressionMatch match = mark.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

/// Nobody ever stars the others.
bool mayBeStarred(int number)
{
    // A missing number, -1, counts as not to be starred, since -1 % 2 is -1 in C++.
    return number % 2 == 0;
}

/// Keeps the replies of the real sync process back until the test decides their fate.
class UnreliableProxy : public KZephCloudSvrProxy
{
public:
    // Fails swaps the reply for a bare failure with the same call id. IsLost drops it, and the
    // caller never hears of it.
    enum class Fate { Arrives, Fails, IsLost };

    UnreliableProxy()
    {
        // The base constructor has already connected the link to this object. That connection has
        // to go, or a held reply would also be received at once.
        auto *link = findChild<SyncProcessLink *>();
        disconnect(link, &SyncProcessLink::frameReceived, this, nullptr);
        connect(link, &SyncProcessLink::frameReceived, this, [this](const synclink::Frame &frame) {
            // Erasing tests for the id and forgets it in one go. Frames that are no replies pass
            // straight through and so may overtake held ones.
            if (frame.kind == synclink::FrameKind::Reply && m_delayed.erase(frame.callId))
                m_held.append(frame);
            else
                receive(frame);
        });
    }

    void setReliable(bool reliable)
    {
        m_reliable = reliable;
        if (!reliable)
            return;
        // Ids are forgotten first, so that replies still on their way are not held when they come.
        // Those already held are then handed out in the order of their arrival.
        m_delayed.clear();
        releaseAll();
    }

    void releaseAll()
    {
        // Each frame leaves the list before it is received, because receiving it may run code that
        // releases others.
        while (!m_held.isEmpty())
            receive(m_held.takeFirst());
    }

    void release(quint32 choice, Fate fate)
    {
        if (m_held.isEmpty())
            return;
        // One random number serves twice: its remainder picks the reply, so 10 with three held
        // takes index 1, and its bit 0x100 sets a flag of the failure.
        const synclink::Frame reply = m_held.takeAt(int(choice % m_held.size()));
        if (fate == Fate::Arrives)
            receive(reply);
        else if (fate == Fate::Fails)
            receive(synclink::makeBareReply(reply.callId, choice & 0x100, messages::kStateFailed));
    }

protected:
    // The id is noted before the frame goes out, so that even the quickest reply finds it. The
    // probe is exempt because catchUp() waits for its answer, which nobody would release
    // meanwhile.
    bool transmit(const synclink::Frame &frame) override
    {
        // The host blocks on the upgrade call, and would sit out its timeout in real time.
        if (!m_reliable && frame.name != kProbe && frame.name != "upgradeCompanyPackage")
            m_delayed.insert(frame.callId);
        return KZephCloudSvrProxy::transmit(frame);
    }

private:
    bool m_reliable = true;
    // Ids of calls whose reply is to be held when it comes.
    std::set<std::string> m_delayed;
    // Replies that have come and await their fate, oldest first.
    QList<synclink::Frame> m_held;
};

class Chaos : public testing::TestWithParam<PaneKind>
{
protected:
    Chaos()
    {
        selectPane(GetParam());
        // The status manager is taken away while the proxy is exchanged, and a new one is made
        // only when the new proxy is in place.
        Desktop::app().setCloudFilesStatusMgr(nullptr);
        Desktop::app().setCloudSvrProxy(m_proxy);
        Desktop::app().setCloudFilesStatusMgr(new KZephCloudFilesStatusMgr);
        m_desktop.startSyncProcess();
        m_desktop.window()->startPage()->followCloud(m_proxy);
        // The add-in comes after the pane choice, the proxy and the sync process, so it meets the
        // unreliable proxy from its first call.
        m_desktop.loadAddin();
        m_desktop.describe("upload/stepMs", 1);
        m_desktop.describe("backup/stepMs", 1);
        addDocuments();
        watchForDialogs();
    }

    void run(int steps)
    {
        // Stops at the first failure, so that the trace names the step where things went wrong and
        // not its consequences.
        for (m_step = 1; m_step <= steps && !HasFailure(); ++m_step) {
            SCOPED_TRACE(testing::Message() << "seed " << m_seed << ", step " << m_step);
            // Seeded anew, so that a step does not depend on how many choices the earlier ones had to make.
            const quint32 seeds[] = {m_seed, quint32(GetParam()), quint32(m_step)};
            m_random = QRandomGenerator(seeds);
            // Needed at each step, because the end of a round leaves the proxy reliable.
            m_proxy->setReliable(false);
            act(false);
            letTimePass();
            checkTabs();
            if (m_step % kStepsPerRound == 0)
                endRound();
        }
    }

private:
    using Fate = UnreliableProxy::Fate;

    struct Action
    {
        const char *name;
        // A share of the sum of all weights, which is 204 now; "open" with 24 comes up in about
        // one step of eight.
        int weight;
        // A pointer to a member without arguments, which is why the fates of a reply are template
        // arguments of release().
        void (Chaos::*run)();
        bool needsInput; ///< A modal dialog keeps the user from it.
    };

    // Called once for each step, and again by the dialog timer with behindDialog set.
    void act(bool behindDialog)
    {
        static constexpr Action kActions[] = {
            {"open", 24, &Chaos::open, false},
            {"switch", 10, &Chaos::switchTab, false},
            {"close", 10, &Chaos::closeTab, false},
            {"hover", 16, &Chaos::hover, true},
            {"leave", 6, &Chaos::leave, true},
            {"rename", 6, &Chaos::beginRename, true},
            {"type a name", 24, &Chaos::typeName, true},
            {"star", 10, &Chaos::star, true},
            {"click in the pane", 24, &Chaos::clickInPane, true},
            {"click in the loading window", 10, &Chaos::clickInLoadingWindow, true},
            {"save", 4, &Chaos::save, true},
            {"ask", 4, &Chaos::askExports, false},
            {"all replies", 24, &Chaos::releaseAll, false},
            {"failed reply", 6, &Chaos::release<Fate::Fails>, false},
            {"lost reply", 2, &Chaos::release<Fate::IsLost>, false},
            {"sign out", 1, &Chaos::signOut, false},
            {"go offline", 1, &Chaos::goOffline, false},
            {"kill", 1, &Chaos::kill, false},
            {"free", 1, &Chaos::freeAddin, false},
            {"recover", 20, &Chaos::recover, false},
        };
        int total = 0;
        for (const Action &action : kActions)
            total += action.weight;
        const Action *action = kActions;
        // Walks along the weights until the number falls within one. With 30, "open" takes 24 and
        // leaves 6, which is less than the 10 of "switch", so that is chosen. As the number is
        // below the total, the walk ends inside the table.
        for (int left = m_random.bounded(total); left >= action->weight; ++action)
            left -= action->weight;
        // The turn is given up rather than drawn again, so behind a dialog nearly half of the
        // turns do nothing.
        if (behindDialog && action->needsInput)
            return;
        trace(action->name);
        (this->*action->run)();
    }

    void trace(const QString &what) const
    {
        if (m_tracing)
            qInfo("%d: %s", m_step, qPrintable(what));
    }

    void letTimePass()
    {
        catchUp();
        // None to three held replies arrive, each picked from anywhere in the list, which is what
        // puts them out of order.
        for (int replies = m_random.bounded(4); replies > 0; --replies)
            release<Fate::Arrives>();
        jump(pick(QList{0ms, 10ms, 50ms, 50ms, 300ms, 300ms, 700ms, 6000ms}));
    }

    /// Returns when the sync process has dealt with what was sent so far.
    void catchUp()
    {
        // What is still queued on this side has to go out first, or the probe would overtake it.
        settle();
        m_desktop.callWithList(kProbe, {});
    }

    template <typename Item>
    Item pick(const QList<Item> &items)
    {
        // An empty list gives a null pointer or an empty value, which callers must expect, and
        // uses up no random number.
        return items.isEmpty() ? Item() : items[m_random.bounded(items.size())];
    }

    void addDocuments()
    {
        // The index is the document's number. Each cloud document needs an entry here, even an
        // empty one.
        const QJsonObject attributes[kCloudDocuments] = {
            {},
            {{"folder", "Projects"}},
            {{"download", QJsonObject{{"speed", 100}}}},
            {{"coEditors", QJsonArray{QJsonObject{{"userId", "2001"}}}}},
            {},
            {{"download", QJsonObject{{"failure", QJsonObject{{"at", 50}, {"code", 1}}}}}},
        };
        for (int number = 0; number < kDocuments; ++number) {
            // 0 and 4 become workbooks, the rest text documents, as in "Doc4-0.xlsx". A rename
            // later puts the step where the 0 stands.
            const QString name = markOf(number) + (number % 4 == 0 ? "0.xlsx" : "0.docx");
            // Files are added in order of their numbers, so that the position in m_fileIds is the
            // number; checkFiles() relies on it.
            if (number < kCloudDocuments)
                m_fileIds << m_desktop.addFile(name, markOf(number).toUtf8(), attributes[number]).id;
            else
                writeFile(homePath("Documents/" + name), markOf(number).toUtf8());
        }
    }

    KZephCentralArea *area() const { return m_desktop.window()->centralArea(); }
    // Leaves out the first tab, so that closeTab() can never pick it. switchTab() asks the tab bar
    // itself and may.
    QList<KZephTab *> tabs() const { return m_desktop.window()->tabBar()->tabs().mid(1); }

    QList<KZephTyxSubPage *> documents() const
    {
        QList<KZephTyxSubPage *> documents;
        for (const KZephTab *tab : tabs())
            documents << qobject_cast<KZephTyxSubPage *>(tab->subPage());
        // Tabs that show something else, such as a web page, came out of the cast as null.
        documents.removeAll(nullptr);
        return documents;
    }

    static int numberOf(const QObject *document)
    {
        // A page that open() has not marked gives -1, as does null.
        return document && document->property(kNumber).isValid() ? document->property(kNumber).toInt() : -1;
    }

    int numberInPane() const
    {
        const KZephTab *tab = m_addin.labelPanelTab();
        return tab ? numberOf(tab->subPage()) : -1;
    }

    // What the user does.

    void open()
    {
        const int number = m_random.bounded(kDocuments);
        trace(QString("opening %1").arg(number));
        KZephOpenRequest request;
        // One document in four is opened in the background.
        request.activate = m_random.bounded(4) > 0;
        if (number < kCloudDocuments) {
            // Read afresh each time, since a rename may have changed the name since the last
            // opening.
            const cloud::File file = m_desktop.cloud().file(m_fileIds[number]).value();
            request.cloudFile.fileId = file.id;
            request.cloudFile.groupId = file.groupId();
            request.cloudFile.fileName = file.name();
            request.cloudFile.fileSize = file.size();
        } else {
            QFileInfoList files;
            // A local file is looked for by its number because its name changes too. Finding none
            // or two means that a rename lost or doubled it.
            for (const QFileInfo &file : QDir(homePath("Documents")).entryInfoList(QDir::Files)) {
                if (numberIn(file.fileName()) == number)
                    files << file;
            }
            ASSERT_EQ(files.size(), 1) << "document " << number;
            request.filePath = files[0].filePath();
        }
        KZephTyxSubPage *document = area()->openDocument(request);
        // The host may hand back a page that is open already. It keeps its mark, and a second
        // connection would count its loads twice.
        if (numberOf(document) >= 0)
            return;
        document->setProperty(kNumber, number);
        // The count lives in the lambda, one for each page, so the second loadFinished of the same
        // page fails the test.
        QObject::connect(document, &KZephTyxSubPage::loadFinished, [loads = 0, number]() mutable {
            EXPECT_EQ(++loads, 1) << "document " << number << " was loaded again";
        });
    }

    void switchTab() { pick(m_desktop.window()->tabBar()->tabs())->activate(); }

    void closeTab()
    {
        if (const KZephTab *tab = pick(tabs()); tab && tab->subPage()) {
            trace("closing " + tab->subPage()->windowTitle());
            tab->subPage()->discard();
        }
        // Links open web pages, which would soon crowd the documents out.
        for (const KZephTab *tab : tabs().mid(kDocuments / 2)) {
            // Only tabs from the fifth on are looked at, so a few web pages may stay.
            if (tab->subPage() && !qobject_cast<KZephTyxSubPage *>(tab->subPage()))
                tab->subPage()->discard();
        }
    }

    void showPane(bool delayed)
    {
        // Guarded because settle() runs events, and one of them may delete the tab before its tip
        // is asked for.
        const QPointer tab = pick(tabs());
        if (!tab)
            return;
        m_desktop.window()->activateWindow();
        QCursor::setPos(tab->mapToGlobal(tab->rect().center()));
        settle();
        if (tab)
            tab->showTip({}, delayed, false);
    }

    void hover() { showPane(m_random.bounded(2)); }

    void ensurePane()
    {
        if (PaneView::isVisible())
            return;
        showPane(false);
        // The pane's requests are answered first, then the held answers are handed over, then the
        // pane gets a moment to show them. Without any tab no pane appears, and callers find
        // nothing to click.
        catchUp();
        releaseAll();
        jump(50ms);
    }

    void leave()
    {
        const QPoint corner = m_desktop.window()->rect().bottomRight() - QPoint(5, 5);
        QCursor::setPos(m_desktop.window()->mapToGlobal(corner));
        QTest::mouseClick(m_desktop.window(), Qt::LeftButton, {}, corner);
    }

    /// As a person does: a right click on the tab, a moment to read the menu, and a click on its rename entry.
    void beginRename()
    {
        const KZephTyxSubPage *document = pick(documents());
        if (!document)
            return;
        KZephTab *tab = document->getTab();
        const QPoint centre = tab->rect().center();
        QCursor::setPos(tab->mapToGlobal(centre));
        settle();
        // Keeps the dialog timer from closing the menu, as it does with other menus on each tick.
        // The rollback restores the flag when the function ends.
        const QScopedValueRollback menuOpen(m_menuOpen, true);
        QContextMenuEvent event(QContextMenuEvent::Mouse, centre, tab->mapToGlobal(centre));
        QCoreApplication::sendEvent(tab, &event);
        const QPointer menu = qobject_cast<KZephTabMenu *>(QApplication::activePopupWidget());
        advance(pick(QList{100ms, 400ms, 1000ms}));
        // The tab, and its menu with it, may have gone meanwhile.
        const QPointer<QAction> rename = menu ? menu->actions().value(0) : nullptr;
        // Rename is taken to be the first entry. If the menu has gone or the entry cannot be used,
        // nothing is clicked.
        if (rename && rename->isVisible() && rename->isEnabled()) {
            const QPoint entry = menu->actionGeometry(rename).center();
            QCursor::setPos(menu->mapToGlobal(entry));
            settle();
            if (menu)
                QTest::mouseClick(menu, Qt::LeftButton, {}, entry);
        }
        if (menu)
            menu->close();
    }

    void typeName()
    {
        // No name is being edited in the pane yet, so a rename has to be started first.
        if (visibleIn<QPlainTextEdit>(PaneView::widget()).isEmpty()) {
            // Away from the tab until the pane has gone, then by the menu; the pane waits for what it shows.
            leave();
            advance(1s);
            beginRename();
            catchUp();
            releaseAll();
            advance(300ms);
        }
        QPlainTextEdit *editor = pick(visibleIn<QPlainTextEdit>(PaneView::widget()));
        // The number comes from the text under edit and not from the tab, so the new name stays
        // with the document that the pane claims to rename.
        const int number = editor ? numberIn(editor->toPlainText()) : -1;
        if (number < 0)
            return;
        trace("renaming " + editor->toPlainText());
        editor->selectAll();
        // The step makes each name new: document 3 at step 57 becomes "Doc3-57".
        editor->insertPlainText(markOf(number) + QString::number(m_step));
        // One time in four the name is left as it was typed.
        constexpr Qt::Key kEndings[] = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape};
        // 0 and 1 press Return, 2 presses Escape, 3 presses nothing.
        if (const int ending = m_random.bounded(4); ending < 3)
            QTest::keyClick(editor, kEndings[ending]);
    }

    static bool isStar(const QWidget *widget)
    {
        const QString names = widget->property(KLiteUi::Prop_QtSpyName).toString() + widget->objectName()
                              + widget->metaObject()->className() + widget->property("text").toString();
        return names.contains("star", Qt::CaseInsensitive);
    }

    void star()
    {
        ensurePane();
        QList<QWidget *> stars;
        std::ranges::copy_if(visibleIn<QWidget>(PaneView::widget()), std::back_inserter(stars), isStar);
        // If the pane belongs to no marked document its number is -1, and no star is clicked.
        if (mayBeStarred(numberInPane()))
            click(pick(stars));
    }

    void clickInPane()
    {
        ensurePane();
        QList<QWidget *> targets;
        for (QWidget *widget : visibleIn<QWidget>(PaneView::widget())) {
            // Stars are left to star(). A stray click on one could star an odd document, which
            // checkFiles() would report as a mix-up.
            if (!isStar(widget) && (widget->inherits("QAbstractButton") || widget->inherits("QLabel")))
                targets << widget;
        }
        click(pick(targets));
    }

    void clickInLoadingWindow() { click(pick(visibleIn<QAbstractButton>(area()->currentPage(), true))); }

    void click(QWidget *target) const
    {
        if (!target)
            return;
        trace(QString("clicking %1 %2").arg(target->metaObject()->className(), target->property("text").toString()));
        // The press alone may delete the widget, for instance by closing the pane; the release is
        // then left out.
        const QPointer alive(target);
        QTest::mousePress(target, Qt::LeftButton);
        if (alive)
            QTest::mouseRelease(target, Qt::LeftButton);
    }

    template <typename Widget>
    static QList<Widget *> visibleIn(const QWidget *parent, bool loadingWindowOnly = false)
    {
        QList<Widget *> found;
        // With loadingWindowOnly set, the first loading window found is searched in the ordinary
        // way, and without one the list stays empty. A null parent gives an empty list too.
        for (QWidget *child : parent ? parent->findChildren<QWidget *>() : QList<QWidget *>()) {
            if (loadingWindowOnly && child->inherits(LoadingView::kClassName))
                return visibleIn<Widget>(child);
            if (!loadingWindowOnly && child->isVisible() && child->isEnabled())
                found << qobject_cast<Widget *>(child);
        }
        found.removeAll(nullptr);
        return found;
    }

    void save()
    {
        const KZephTyxSubPage *document = pick(documents());
        // A document that is still loading or has no file on disk has nothing to save.
        if (!document || document->isLoading() || !QFile::exists(document->getDocPath()))
            return;
        // QSaveFile puts the finished file in place of the old one on commit, so the sync process
        // never reads half of it. The content begins with the document's own mark, which the later
        // checks look for.
        QSaveFile file(document->getDocPath());
        file.open(QIODevice::WriteOnly);
        file.write(markOf(numberOf(document)).toUtf8() + QByteArray::number(m_step));
        file.commit();
        m_proxy->request("fileSaved", {{"filePath", document->getDocPath()}});
    }

    void askExports()
    {
        const QString fileId = pick(m_fileIds);
        // The answers do not matter here, only that each call returns whatever state the process
        // and the account are in.
        m_addin.labelPanelSupportsRename();
        m_addin.isLabelRelaying(area()->currentPage());
        m_addin.cooperativeDocHasOpened(fileId);
        m_addin.clearCooperativeDoc(fileId);
        m_addin.labelPanelNotify({{"type", "jumpToCurFileLocation"}, {"fileId", fileId}});
        m_addin.showNuboErrNotice(m_desktop.window(), m_random.bounded(2));
        m_addin.checkIfShowProtocolUpdateDlg();
    }

    // What happens to the user.

    template <Fate fate>
    void release()
    {
        m_proxy->release(m_random.generate(), fate);
    }

    void releaseAll() { m_proxy->releaseAll(); }
    // This and the next three each break one thing, which stays broken until recover() comes up or
    // the round ends.
    void signOut() { m_desktop.cloud().description().setValue("session", QJsonValue::Null); }
    void goOffline() { m_desktop.cloud().description().setValue("offline", true); }
    void freeAddin() { m_addin.unload(); }

    void kill()
    {
        // The test for a positive id matters: kill() with 0 would signal the test's own process
        // group, and with -1 every process it may signal.
        if (const auto processId = static_cast<pid_t>(m_proxy->nuboProcessId()); processId > 0)
            ::kill(processId, SIGKILL);
    }

    void recover()
    {
        const cloud::Folder &cloud = m_desktop.cloud();
        // Account and network come back before the sync process is started, and the add-in is
        // loaded last.
        if (!cloud.signedInAccount())
            cloud.description().setValue("session/userId", "1001");
        if (cloud.isOffline())
            cloud.description().setValue("offline", false);
        m_proxy->startNuboProcess();
        if (!m_addin.isLoaded())
            m_desktop.loadAddin();
    }

    /// The world goes on behind a modal dialog until the user answers it.
    void watchForDialogs()
    {
        // Armed again before anything else, because what follows may open another dialog and not
        // return until that one is answered. With m_context as receiver, the timer ends with the
        // fixture.
        QTimer::singleShot(1, &m_context, [this] {
            watchForDialogs();
            if (QWidget *popup = QApplication::activePopupWidget(); popup && popup->inherits("QMenu") && !m_menuOpen)
                popup->close();
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            trace(QString("behind ") + dialog->metaObject()->className());
            const int choice = m_random.bounded(6);
            // A file dialog is never worked, only rejected, and in a calm phase so is any other.
            // Otherwise one time in six rejects, one clicks some button, and four go on acting
            // behind the dialog.
            if (choice == 0 || m_calm || dialog->inherits("QFileDialog"))
                dialog->reject();
            else if (choice == 1)
                click(pick(visibleIn<QAbstractButton>(dialog)));
            else
                act(true);
        });
    }

    // What must hold.

    void checkTabs() const
    {
        QSet<int> open;
        for (const KZephTyxSubPage *document : documents()) {
            const int number = numberIn(document->windowTitle());
            // Pages that open() did not mark have no number to compare with.
            if (numberOf(document) >= 0) {
                EXPECT_EQ(number, numberOf(document)) << qPrintable(document->windowTitle());
            }
            // Content, path and uniqueness are checked only once the page has an id.
            if (document->getID() == 0)
                continue;
            EXPECT_EQ(numberIn(document->content()), number);
            EXPECT_EQ(numberIn(QFileInfo(document->getDocPath()).fileName()), number);
            // Two tabs may not show the same document, under whatever names.
            EXPECT_FALSE(open.contains(number))
                << "document " << number << " is open twice: " << qPrintable(describeTabs());
            open << number;
        }
    }

    QString describeTabs() const
    {
        QStringList lines;
        for (const KZephTyxSubPage *document : documents()) {
            const auto info = document->getClouldFileInfo();
            lines << QString("[%1] id %2 loading %3 path %4 fileId %5 historyId %6 number %7")
                         .arg(document->windowTitle(), QString::number(document->getID()),
                              QString::number(document->isLoading()), document->getDocPath(), info.value("fileId"),
                              info.value("historyId"), QString::number(numberOf(document)));
        }
        for (const cloud::File &file : m_desktop.cloud().files())
            lines << QString("cloud %1 %2 %3")
                         .arg(file.id, file.name(), QJsonDocument(file.attributes).toJson(QJsonDocument::Compact));
        return lines.join("\n");
    }

    void checkFiles() const
    {
        for (const cloud::File &file : m_desktop.cloud().files()) {
            const int number = numberIn(file.name());
            // Files that the test did not add itself, such as uploads, have no expected number,
            // but the rule about stars holds for them as well.
            if (m_fileIds.contains(file.id)) {
                EXPECT_EQ(number, m_fileIds.indexOf(file.id)) << qPrintable(file.name());
            }
            EXPECT_TRUE(mayBeStarred(number) || !file["starred"].toBool()) << qPrintable(file.name());
        }
        // Walks the whole home folder, so copies that the library or the sync process keeps there
        // are checked along with the documents.
        for (QDirIterator it(homePath(), {"Doc?*.docx", "Doc?*.xlsx"}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            // The other process may be moving or making it just now.
            if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
                // Compares a file's content with its own name, so the check needs no list of which
                // files ought to exist.
                EXPECT_EQ(numberIn(file.readAll()), numberIn(it.fileName())) << qPrintable(it.filePath());
            }
        }
    }

    void checkOpensEndOrCanBeCancelled()
    {
        // Guarded pointers, because pages may close while the loop lets time pass.
        QList<QPointer<KZephTyxSubPage>> all;
        std::ranges::copy(documents(), std::back_inserter(all));
        for (const QPointer<KZephTyxSubPage> &document : std::as_const(all)) {
            const auto isSettled = [&] {
                // A page that has closed or finished loading is settled.
                if (!document || !document->isLoading())
                    return true;
                document->bringToFront();
                jump(500ms);
                // One that still loads must offer an enabled button in its loading window, which
                // is searched after the page was brought to the front. The page may have gone
                // during the jump, so it is tested again.
                return document && !visibleIn<QAbstractButton>(document->page(), true).isEmpty();
            };
            EXPECT_TRUE(waitUntil(isSettled, 10s))
                << qPrintable(document->windowTitle() + " hangs at " + LoadingView(document).texts().join(" | "));
        }
    }

    void endRound()
    {
        trace("calm");
        // Set before the repair, so that dialogs which come up from here on are rejected and start
        // no new actions.
        const QScopedValueRollback calm(m_calm, true);
        m_proxy->setReliable(true);
        // Lets earlier requests finish before the repair, and the second call does the same for
        // those that the repair sends. Only then are the checks free of changes under way.
        catchUp();
        recover();
        catchUp();
        checkOpensEndOrCanBeCancelled();
        checkTabs();
        checkFiles();
    }

    // Declared first, so it is built before the proxy and outlives m_context, whose end stops the
    // dialog timer. The add-in is left out because the constructor loads it later.
    Desktop m_desktop{Desktop::NoAddin | Desktop::SampleSettings};
    UnreliableProxy *m_proxy = new UnreliableProxy;
    NuboDlgAddin &m_addin = NuboDlgAddin::instance();
    QObject m_context;
    // The position of an id is the number of its document.
    QStringList m_fileIds;
    const quint32 m_seed = fromEnvironment("KNUBO_CHAOS_SEED", 1);
    const bool m_tracing = fromEnvironment("KNUBO_CHAOS_TRACE", 0);
    QRandomGenerator m_random;
    int m_step = 0;
    // Set while a round ends; dialogs are then only rejected.
    bool m_calm = false;
    // Set while beginRename() uses a menu that the timer must leave open.
    bool m_menuOpen = false;
};

TEST_P(Chaos, NothingCrashesHangsOrTouchesAnotherDocument)
{
    run(fromEnvironment("KNUBO_CHAOS_STEPS", kShortRun));
}

// The pane kind is part of the seed, so each pane goes through its own sequence of steps.
INSTANTIATE_TEST_SUITE_P(EveryPane, Chaos, kEveryPane, paneName);

} // namespace
