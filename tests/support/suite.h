#pragma once

#include "shell/accountsdk.h"
#include "shell/application.h"
#include "shell/centralarea.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/mainwindow.h"
#include "shell/openrequest.h"
#include "shell/tab.h"
#include "shell/tabbar.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"
#include "support/scriptedproxy.h"
#include "support/testing.h"

#include <QPointer>

namespace test {

/// The running suite in one line: a shown main window, a scripted proxy, the status manager, and `sampleUser()`
/// signed in.
///
///     test::Suite suite;
///     KZephTyxSubPage *document = suite.openCloud("Plan.docx", "501");
///     suite.proxy().fail("rename");
///
/// What a test must do without is left out, `Suite(Suite::NoProxy | Suite::NoWindow)`, or removed on the way.
class Suite
{
public:
    enum Option { SignedOut = 1, NoProxy = 2, NoWindow = 4, NoAccountSdk = 8 };

    explicit Suite(int options = 0);
    ~Suite();
    Q_DISABLE_COPY_MOVE(Suite)

    static KZephApplication &app() { return *KZephApplication::instance(); }
    ScriptedProxy &proxy() const { return *m_proxy; }
    KZephCloudFilesStatusMgr &statusMgr() const { return *app().cloudFilesStatusMgr(); }
    kacctoutsdk::KAccountSdkProxy &accountSdk() const { return *m_accountSdk; }
    /// Null without a window.
    KZephMainWindow *window() const { return m_window; }

    void removeProxy();
    void removeAccountSdk();
    void removeWindow();

    // Each of these returns the document loaded, in the current tab; `getTab()` is that tab.
    /// Writes the file into this test's "Documents" folder and opens it.
    KZephTyxSubPage *openLocal(const QString &name = "Notes.docx", const QByteArray &content = "Notes");
    /// Opens a file in the user's cache folder, which the status manager knows as that synced cloud file of group
    /// "2001". `itemData` adds to that record, or overrides it.
    KZephTyxSubPage *openCloud(const QString &name = "Plan.docx", const QString &fileId = "501",
                               const Values &itemData = {});
    /// A new document that has never been saved.
    KZephTyxSubPage *openNew(KZephPluginWidget::WidgetType type = KZephPluginWidget::Writer);

    /// A tab whose document stays loading until the test calls its `load()`.
    KZephTyxSubPage *addLoadingDocument(const KZephOpenRequest &request);

private:
    KZephTyxSubPage *openLoaded(const KZephOpenRequest &request);

    ScriptedProxy *m_proxy = nullptr;
    kacctoutsdk::KAccountSdkProxy *m_accountSdk;
    QPointer<KZephMainWindow> m_window;
};

} // namespace test
