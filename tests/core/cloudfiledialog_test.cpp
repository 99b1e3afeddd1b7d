#include "support/suite.h"
#include "support/testing.h"

#include "core/cloudfiledialog.h"
#include "shell/pluginmanager.h"
#include "widgets/theme.h"

#include <QFileDialog>
#include <QSettings>
#include <QTimer>

using KNuboDlgHelper::execCloudFileDialog;

namespace {

/// Asks for a folder over `parent`, while `user` works the dialog.
QStringList chooseFolder(QWidget *parent, const std::function<void(QFileDialog *)> &user)
{
    QTimer::singleShot(0, parent, [parent, user] { user(parent->findChild<QFileDialog *>()); });
    return execCloudFileDialog(
        {{"Title", "Pick"}, {"ConfirmButton", "OK"}, {"IsOpenDirDialog", "1"}, {"IsShowFavoriteTab", "1"}}, {}, parent);
}

} // namespace

TEST(CloudFileDialog, AnswersTheChosenFolderOrNothing)
{
    const test::Suite suite(test::Suite::NoWindow);
    const QString folder = QFileInfo(test::writeFile(test::homePath("Target/Plans/a.txt"), "a")).path();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, test::homePath()); // the dialog saves its state
    auto *window = new QWidget;

    const auto accept = [&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Pick");
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "OK");
        dialog->setDirectory(folder);
        test::screenshot(dialog, "cloudfiledialog-light");
        static_cast<QDialog *>(dialog)->accept();
    };
    EXPECT_EQ(chooseFolder(window, accept), QStringList{folder});

    KTheme::instance()->setDark(true);
    const auto cancel = [](QFileDialog *dialog) {
        test::screenshot(dialog, "cloudfiledialog-dark");
        dialog->reject();
    };
    EXPECT_EQ(chooseFolder(window, cancel), QStringList());
    EXPECT_EQ(chooseFolder(window, [window](QFileDialog *) { delete window; }), QStringList());
}

TEST(CloudFileDialog, MayBeMissing)
{
    const test::Suite suite(test::Suite::NoWindow);
    Attribute notInstalled;
    notInstalled.name = "kcloudfiledialog";
    KPluginManager::getInstance()->addPlugin(notInstalled);

    EXPECT_EQ(execCloudFileDialog({}, {}, nullptr), QStringList());
}
