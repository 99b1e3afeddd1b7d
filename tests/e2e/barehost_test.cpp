// The library in a host that has no proxy, no account, no main window and no add-ons.

#include "runtime/configfiles.h"
#include "runtime/sampleconfiguration.h"
#include "shell/addin.h"
#include "support/suite.h"

#include <QDialog>
#include <QTimer>

using namespace test;

namespace {

// Calls the add-in's exports one after another with whatever widget and tab it gets, null
// included; returning at all is what counts, so results are dropped. The test links the library
// into a folder of its own, names that folder as the install directory, and makes these calls with
// nulls, with a page and tab built by hand, and with a document of the suite's window if there is
// one. The last calls come after the add-in was freed but before it is unloaded.
void callEveryExport(QWidget *widget, KZephTab *tab)
{
    const NuboDlgAddin &addin = NuboDlgAddin::instance();
    const QString path = writeFile(homePath("Plan.docx"), "Plan");
    const NuboDlgAddin::StringMap file{
        {"filePath", path}, {"path", path}, {"fileId", "501"}, {"groupId", "2001"}, {"docId", "1"}};
    const auto fileWith = [&](const QString &key, const QString &value) {
        NuboDlgAddin::StringMap values = file;
        values[key] = value;
        return values;
    };

    addin.nuboDlgObj();
    for (const QString name : {"pinToQuickAccess", "vertifyQuickAccessItem"})
        addin.respondToCommand(name + "&home&file&|&501|2001|UGxhbi5kb2N4", widget);
    for (const char *method : {"getFileReadingModeTag", "setFileReadingModeTag"})
        addin.officeSpaceNotify(fileWith("method", method));
    addin.writeReadingModeTag(file);
    addin.clearReadingModeTag(file);

    for (const bool lockStatusOnly : {false, true})
        addin.checkDocCooperativeStatus(widget, widget, 1, "501", path, {}, 0, true, true, true, lockStatusOnly);
    addin.cooperativeDocHasOpened("501");
    addin.showDocCooperativeStatus(widget, "501", 1);
    addin.clearCooperativeDoc("501");
    addin.cooperationStatusOpenFile(file, widget);

    // The second after each call gives a delayed panel time to come up before the next request.
    for (const bool delayed : {true, false}) {
        addin.setLabelPanelVisible(true, delayed, "rename", KZephPluginWidget::Writer, tab, false);
        advance(1s);
    }
    addin.labelPanelTab();
    addin.isLabelPanelVisible();
    addin.labelPanelSupportsRename();
    for (const char *type : {"rename", "readOnlyCheck", "jumpToCurFileLocation"})
        addin.labelPanelNotify(fileWith("type", type));
    addin.setLabelPanelVisible(false, false, {}, 0, tab, false);

    addin.isSupportUseLoadingWidget();
    addin.createLoadingWidget(qobject_cast<KZephTyxPage *>(widget), KZephPluginWidget::Writer, false);
    delete addin.createLoadingWidgetNew(widget, "Plan.docx", "docx", {}); // the caller owns it
    addin.isLabelRelaying(widget);
    addin.deleteLoadingWidget(widget);
    addin.loadingTipsProxy();

    addin.showNuboErrNotice(widget, true);
    addin.showNuboErrNotice(widget, false, "start");
    addin.showAutoRoamingModeNotice(widget);
    addin.checkIfShowProtocolUpdateDlg();
    addin.notifyLastMainWindowAboutQueryClose();
    // Two minutes in steps of one second, so that what the calls left waiting can run while their
    // arguments still exist.
    for (int second = 0; second < 120; ++second)
        jump(1s);
}

class BareHost : public testing::TestWithParam<int>
{
};

TEST_P(BareHost, EveryExportReturns)
{
    QDir().mkpath(homePath("bare"));
    // QFile::link fails if the name is taken, so a folder left from an earlier run stops the test
    // here.
    ASSERT_TRUE(QFile::link(installPath("libknubodlg.so"), homePath("bare/libknubodlg.so")));
    qputenv("KNUBO_INSTALL_DIR", homePath("bare").toLocal8Bit());
    nxl::installDefaultConfiguration();
    nxl::installSampleConfiguration();
    // A modal dialog runs its own event loop inside the call that opened it. The timer still fires
    // there and rejects the dialog; without it that call would wait for an answer forever.
    QTimer user;
    user.callOnTimeout([] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    user.start(1);

    Suite suite(GetParam());
    NuboDlgAddin &addin = NuboDlgAddin::instance();
    ASSERT_TRUE(addin.load()) << qPrintable(addin.errorString());
    KZephTyxPage page(KZephPluginWidget::Writer);
    KZephOpenRequest request;
    request.cloudFile.fileId = "501";
    request.cloudFile.fileName = "Plan.docx";
    KZephTyxSubPage *document = page.addDocument(request);
    page.startOpening(document, request);
    KZephTab tab(document);

    callEveryExport(nullptr, nullptr);
    callEveryExport(&page, &tab);
    if (suite.window()) {
        const KZephTyxSubPage *notes = suite.openLocal();
        callEveryExport(notes->page(), notes->getTab());
    }

    // A host may also go on calling after it has freed the add-in.
    addin.resolve("NuboDlgFree")();
    // Null here shows that the free took effect, so the calls below really meet an add-in without
    // its object.
    EXPECT_EQ(addin.nuboDlgObj(), nullptr);
    callEveryExport(&page, &tab);
    addin.unload();
}

// Two of the four leave out NoWindow, so that the calls with a document of the window get their
// turn as well.
INSTANTIATE_TEST_SUITE_P(Lacking, BareHost,
                         testing::Values(Suite::NoProxy | Suite::NoAccountSdk | Suite::NoWindow,
                                         Suite::NoProxy | Suite::NoAccountSdk, Suite::NoWindow,
                                         Suite::NoAccountSdk | Suite::SignedOut));

} // namespace
