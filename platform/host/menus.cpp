/*
 * Builds the File, Cloud and View menus of one window. The actions are made once, but those that
 * work on a tab look up the current one when they are triggered, so they follow the user from tab
 * to tab. Sign-in, sync process and reading mode are read again each time their menu opens.
 */
#include "host/menus.h"

#include "shell/accountsdk.h"
#include "shell/addin.h"
#include "shell/centralarea.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "shell/openrequest.h"
#include "shell/skin.h"
#include "shell/subpages.h"
#include "shell/tyxsubpage.h"
#include "widgets/filedialog.h"

#include <QFileDialog>
#include <QMenuBar>

namespace {

// Free functions have no class context, so the texts are looked up under "Menus"; translations
// must be filed under that same name.
QString tr(const char *text)
{
    return QCoreApplication::translate("Menus", text);
}

/// The files that the person picks to open; none when the dialog is cancelled or goes with its window.
QStringList askFilesToOpen(QWidget *window)
{
    auto *dialog = new QFileDialog(window, tr("Open"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    return runFileDialog(dialog);
}

void addFileMenu(KZephMainWindow *window)
{
    KZephCentralArea *area = window->centralArea();
    // Turns a member function of the document page into a slot. The cast gives null when the
    // current tab is of another type or there is none, and the action then does nothing.
    const auto onDocument = [area](auto operation) {
        return [area, operation] {
            if (auto *document = qobject_cast<KZephTyxSubPage *>(area->subPages()->currentSubPage()))
                (document->*operation)();
        };
    };
    const auto open = [window] { window->notifyOpenFiles(askFilesToOpen(window)); };

    QMenu *menu = window->menuBar()->addMenu(tr("&File"));
    menu->addAction(tr("&New"), window, [area] { area->openDocument({}); })->setShortcut(QKeySequence::New);
    menu->addAction(tr("&Open..."), window, open, QKeySequence::Open);
    menu->addAction(tr("&Save"), window, onDocument(&KZephTyxSubPage::docSave), QKeySequence::Save);
    menu->addAction(tr("Save &As..."), window, onDocument(&KZephTyxSubPage::docSaveAs), QKeySequence::SaveAs);
    // Any tab but Home, which refuses.
    const auto close = [area] {
        if (KZephSubPage *subPage = area->subPages()->currentSubPage())
            subPage->close();
    };
    menu->addAction(tr("&Close"), window, close, QKeySequence::Close);
    menu->addSeparator();
    // Closes the window rather than ending the application directly, so a close event handler can
    // still refuse.
    menu->addAction(tr("&Quit"), window, &QWidget::close, QKeySequence::Quit);
}

void addCloudMenu(KZephMainWindow *window)
{
    KZephCloudSvrProxy *proxy = KZephApplication::instance()->cloudSvrProxy();
    kacctoutsdk::KAccountSdkProxy *sdk = KZephApplication::instance()->getAccountSDK();

    QMenu *menu = window->menuBar()->addMenu(tr("&Cloud"));
    QAction *signIn = menu->addAction(tr("Sign &In"), sdk, [sdk] { sdk->login({{"bizSrcDetail", "menu"}}); });
    QAction *signOut = menu->addAction(tr("Sign &Out"), sdk, [sdk] { sdk->logout({{"src", "menu"}}); });
    menu->addSeparator();
    QAction *stop = menu->addAction(tr("Sto&p the Sync Process"), proxy, &KCloudSvrProxy::stopNuboProcess);
    QAction *start = menu->addAction(tr("S&tart the Sync Process"), proxy, [proxy] { proxy->startNuboProcess(); });

    // Sign-in and the sync process can change between two openings, so the states are set here and
    // not when the actions are made.
    QObject::connect(menu, &QMenu::aboutToShow, proxy, [=] {
        signIn->setEnabled(!proxy->isLoggedIn());
        signOut->setEnabled(proxy->isLoggedIn());
        stop->setEnabled(proxy->checkNuboRunning());
        start->setEnabled(!proxy->checkNuboRunning());
    });
}

void addReadingModeAction(QMenu *menu, KZephCentralArea *area)
{
    // Null stands both for a tab that is no document and for a document without cloud file info,
    // so callers test one pointer.
    const auto cloudDocument = [area] {
        auto *document = qobject_cast<KZephTyxSubPage *>(area->subPages()->currentSubPage());
        return document && !document->getClouldFileInfo().isEmpty() ? document : nullptr;
    };
    // The flag is the state of the tick after the click. For document 7 switched on, the add-in
    // gets docId "7" and onReadingMode "true", both as text.
    QAction *action = menu->addAction(tr("&Reading Mode"), area, [cloudDocument](bool on) {
        if (const KZephTyxSubPage *document = cloudDocument()) {
            NuboDlgAddin::instance().officeSpaceNotify({{"method", "setFileReadingModeTag"},
                                                        {"filePath", document->getDocPath()},
                                                        {"docId", QString::number(document->documentID())},
                                                        {"onReadingMode", on ? "true" : "false"}});
        }
    });
    action->setCheckable(true);
    QObject::connect(menu, &QMenu::aboutToShow, area, [action, cloudDocument] {
        const KZephTyxSubPage *document = cloudDocument();
        action->setEnabled(document);
        // setChecked emits toggled but not triggered, so showing the document's mode here does not
        // notify the add-in.
        action->setChecked(document && document->isCloudFileOnReadingMode());
    });
}

void addViewMenu(KZephMainWindow *window)
{
    KZephSkin *skin = KZephApplication::instance()->zephSkin();
    QMenu *menu = window->menuBar()->addMenu(tr("&View"));
    addReadingModeAction(menu, window->centralArea());
    QAction *dark = menu->addAction(tr("&Dark Skin"), skin, &KZephSkin::setDarkSkin);
    dark->setCheckable(true);
    dark->setChecked(skin->isDarkSkin());
}

} // namespace

// The central area must exist by now, since the actions keep the pointer fetched here. The order
// of the calls is the order in the menu bar.
void addMenus(KZephMainWindow *window)
{
    addFileMenu(window);
    addCloudMenu(window);
    addViewMenu(window);
}
