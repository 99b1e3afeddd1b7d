// The network diagnostic tool, loaded by name as the launcher loads it.

#include "support/files.h"
#include "support/modal.h"
#include "support/testing.h"

#include <QLabel>
#include <QLibrary>

namespace {

using RunTool = bool(const QStringList &);

/// What its dialog said; the dialog is accepted when it asks something.
QString runTool(const QStringList &arguments)
{
    // Filled by the callback, which has to be set before the tool runs. The labels are read before
    // accept() closes the dialog.
    QString said;
    test::onNextDialog([&](QDialog *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            said += label->text() + '\n';
        dialog->accept();
    });
    auto *run = reinterpret_cast<RunTool *>(
        QLibrary::resolve(test::installPath("addons/kdiagnostictools/libkdiagnostictools.so"), "RunTool"));
    // A missing library or function is recorded as a failure and gives an empty text instead of a
    // call through null.
    EXPECT_TRUE(run);
    if (run)
        run(arguments);
    return said;
}

TEST(DiagnosticTool, TellsWhatItFoundAndClaimsNoRepair)
{
    // The text passed in claims a repair. The dialog may keep its question about reopening but not
    // the word "fixed".
    const QStringList offer{"/enablePopup=true",
                            "/popupContent=Some network issues have been fixed. Do you want to reopen the document?"};
    const QString reachable = runTool(offer);
    EXPECT_TRUE(reachable.contains("The cloud can be reached")) << reachable.toStdString();
    EXPECT_TRUE(reachable.contains("reopen the document")) << reachable.toStdString();
    EXPECT_FALSE(reachable.contains("fixed")) << reachable.toStdString();

    // Same arguments, but the cloud is now offline: the finding has to change, and reopening must
    // no longer be offered.
    test::writeFile(test::homePath("cloud/cloud.json"), R"({"offline": true})");
    const QString unreachable = runTool(offer);
    EXPECT_TRUE(unreachable.contains("The cloud cannot be reached")) << unreachable.toStdString();
    EXPECT_FALSE(unreachable.contains("reopen")) << unreachable.toStdString();
}

} // namespace
