// The sync process's own windows, made in this process by the same handlers, as the person sees them.

#include "messages/ipc.h"
#include "messages/nubo.h"
#include "messages/synclink.h"
#include "runtime/settings.h"
#include "support/geometry.h"
#include "support/testing.h"
#include "syncprocess/call.h"
#include "syncprocess/cloud/folder.h"
#include "syncprocess/cloud/samples.h"
#include "syncprocess/dialog.h"
#include "syncprocess/handler.h"
#include "syncprocess/service.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QListWidget>

using syncprocess::Call;
using testing::IsEmpty;

namespace {

/// A short window of the host, which a dialog has to fit.
constexpr QSize kShortWindow(640, 400);

// Each test requests a window with `ask()`, which dispatches a request frame as though it had
// arrived over the link, and finds the window again by its title with `shown()`.
class HostDialogs : public testing::Test
{
protected:
    // The service member is constructed before this body runs, so the sample files are written
    // when the service already exists.
    HostDialogs() { cloud::createSampleCloud(cloud::Folder()); }

    ~HostDialogs() override
    {
        // Runs before the service member is destroyed, so the dialogs go first. The cast gives
        // null for windows of other kinds, and deleting null does nothing.
        for (QWidget *window : QApplication::topLevelWidgets())
            delete qobject_cast<syncprocess::Dialog *>(window);
    }

    // For methods that take only text arguments: the method's name travels inside the body, while
    // the frame itself carries `kGenericMethod`.
    static void ask(const QString &method, const QMap<QString, QString> &arguments = {})
    {
        tyx::nubo::NuboIpcArg generic;
        generic.method = method.toStdString();
        for (auto argument = arguments.begin(); argument != arguments.end(); ++argument)
            generic.argMap[argument.key().toStdString()] = argument.value().toStdString();
        ask(messages::kGenericMethod, "NuboIpcArg", generic);
    }

    static void ask(const std::string &method, const std::string &type, const messages::Message &argument)
    {
        synclink::Frame frame;
        frame.kind = synclink::FrameKind::Request;
        // One fixed id is enough, as no test here reads a reply.
        frame.callId = "1";
        frame.name = method;
        frame.bodyType = type;
        frame.body = messages::encode(argument);
        syncprocess::dispatch(Call(frame));
        test::settle();
    }

    // Passes over hidden dialogs, so a closed one counts as gone even before it is deleted.
    static syncprocess::Dialog *shown(const QString &title)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<syncprocess::Dialog *>(window);
            if (dialog && dialog->isVisible() && dialog->windowTitle() == title)
                return dialog;
        }
        return nullptr;
    }

    QString fileId(const QString &name) const { return service.cloud().fileNamed(name).value().id; }

    void moveTo(const QString &name)
    {
        tyx::nubo::CloudItemsMoveToArg move;
        move.fileIds = {fileId(name).toStdString()};
        move.extraParam["fileName"] = name.toStdString();
        ask("cloudItemsMoveTo", "CloudItemsMoveToArg", move);
    }

    /// Opens each of the windows that a person meets, and answers their titles.
    QStringList openEach()
    {
        ask("showSecretFolderUnlockDlg", "ShowSecretFolderUnlockDlgArg", tyx::nubo::ShowSecretFolderUnlockDlgArg());
        ask("login", {{"account", "someone else"}});
        moveTo("Kick-off.pptx");
        ask("showHistoryVersion", {{"fileId", fileId("Project plan.docx")}});
        ask("showDownloadApproval", {{"fileId", fileId("Project plan.docx")}});
        // In the order of the requests above. `shown()` matches these texts exactly, so a reworded
        // title has to be changed here too.
        return {"Unlock the secret folder", "User Login", "Move to", "History versions", "Request download"};
    }

    syncprocess::Service service;
};

TEST_F(HostDialogs, LookAsTheSuitesOwnInEitherSkin)
{
    for (const QString &title : openEach()) {
        syncprocess::Dialog *dialog = shown(title);
        ASSERT_TRUE(dialog) << qPrintable(title);
        EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint) << qPrintable(title);
        const auto buttons = dialog->findChildren<QAbstractButton *>();
        EXPECT_TRUE(std::ranges::any_of(buttons,
                                        [](const QAbstractButton *button) {
                                            // `y()` counts from the top of the button's parent: a
                                            // button 30 high passes at y 8 and fails at y 30.
                                            return button->isVisible() && button->accessibleName() == "Close"
                                                   && button->y() < button->height();
                                        }))
            << "no closing button in the title of " << qPrintable(title);

        for (const bool dark : {false, true}) {
            KTheme::instance()->setDark(dark);
            test::settle();
            const QImage picture = dialog->grab().toImage();
            // Samples the middle column near the bottom edge, in the picture's own pixels: row 396
            // of a picture 400 high. Lightness runs from 0 to 255, and below 128 counts as dark.
            const QColor inside = picture.pixelColor(picture.rect().center().x(), picture.height() - 4);
            EXPECT_EQ(inside.lightness() < 128, dark) << qPrintable(title);
        }
        // The theme object is shared by the whole test program, so the light skin is put back.
        KTheme::instance()->setDark(false);
        test::screenshotSkins(dialog, "host-dialog-" + title.section(' ', 0, 1).toLower().replace(' ', '-'));
    }
}

TEST_F(HostDialogs, TakeTheSkinThatTheHostShowsNow)
{
    for (const bool dark : {true, false}) {
        nxl::KCommonSettings settings;
        // The chosen skin and the current theme are both the opposite of the shown one, so the
        // check below passes only if the request applies the value of `kShownDarkSkinKey`.
        settings.setValue(kChosenDarkSkinKey, !dark);
        settings.setValue(kShownDarkSkinKey, dark);
        settings.sync();
        KTheme::instance()->setDark(!dark);
        ask("showSecretFolderUnlockDlg", "ShowSecretFolderUnlockDlgArg", tyx::nubo::ShowSecretFolderUnlockDlgArg());
        syncprocess::Dialog *dialog = shown("Unlock the secret folder");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(KTheme::instance()->isDark(), dark);
        // The next round looks for the same title and must not find this dialog.
        delete dialog;
    }
}

TEST_F(HostDialogs, FitAShortWindowAtAnyScale)
{
    for (const QString &title : openEach()) {
        syncprocess::Dialog *dialog = shown(title);
        ASSERT_TRUE(dialog) << qPrintable(title);
        EXPECT_THAT(test::layoutFaults(dialog), IsEmpty()) << qPrintable(title);
        // Widget sizes are in device-independent pixels, so the limit stays 640 by 400 at each
        // scale factor.
        EXPECT_LE(dialog->width(), kShortWindow.width()) << qPrintable(title);
        EXPECT_LE(dialog->height(), kShortWindow.height()) << qPrintable(title);
    }
}

TEST_F(HostDialogs, MoveToOffersTheFilesOwnFolderFirst)
{
    moveTo("Budget.xlsx");
    syncprocess::Dialog *dialog = shown("Move to");
    ASSERT_TRUE(dialog);
    const auto *folders = dialog->findChild<QListWidget *>("folder");
    ASSERT_TRUE(folders->currentItem());
    EXPECT_EQ(folders->currentItem()->text(), "My cloud\\Finance\\This year");

    // Return accepts the preselected folder, so the file ends where it was. The list writes "My
    // cloud\Finance\This year" for what the cloud keeps as "Finance/This year".
    QTest::keyClick(dialog, Qt::Key_Return);
    test::settle();
    EXPECT_FALSE(shown("Move to"));
    EXPECT_EQ(service.cloud().fileNamed("Budget.xlsx").value().folder(), "Finance/This year");
}

} // namespace
