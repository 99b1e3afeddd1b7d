// The host's parts that the detail panes lead the user to.

#include "e2e/fixture/desktop.h"
#include "shell/libraries.h"
#include "shell/pluginmanager.h"
#include "shell/spacetransfinitedlg.h"
#include "shell/webpage.h"

namespace {

// Receives the answer of a plugin that calls back by slot name, which needs Q_OBJECT and, for a
// class in a .cpp file, the .moc include at the end.
class AccessListener : public QObject
{
    Q_OBJECT

public:
    // Empty until the answer comes, so that no answer yet differs from a refusal.
    std::optional<bool> allowed;

public slots:
    void onAccess(bool proceed, const QVariantMap &answer)
    {
        // A key missing from the answer reads as false and so refuses.
        allowed = proceed && answer["ai_available"].toBool() && answer["can_continue"].toBool();
    }
};

TEST(AssistantEntry, AdmitsOnlyAnUnrestrictedUserWhoIsSignedIn)
{
    test::Desktop desktop(test::Desktop::NoAddin);
    const QString name = "davidazizuzizovaz";
    ASSERT_TRUE(KLibraries::getInstance()->loadPluginByDllName(name, name, "./addons/" + name));
    const auto isAllowed = [&] {
        AccessListener listener;
        // Called by name through Qt's meta-object, so the test needs no header of the plugin.
        QMetaObject::invokeMethod(KPluginManager::getInstance()->getPluginInstanceObject(name), "checkAIAccess",
                                  Q_ARG(QVariantMap, {}), Q_ARG(QObject *, &listener), Q_ARG(QString, "onAccess"));
        // The answer may come after the call returns; without the wait the listener could be
        // destroyed first.
        EXPECT_TRUE(test::waitUntil([&] { return listener.allowed.has_value(); }));
        return listener.allowed.value_or(false);
    };

    EXPECT_TRUE(isAllowed());
    desktop.describe("accounts/1001/cloudRestricted", true);
    EXPECT_FALSE(isAllowed());
    // A null session signs the user out, which refuses access and also brings up the login window.
    desktop.describe("session", QJsonValue::Null);
    EXPECT_FALSE(isAllowed());
    EXPECT_TRUE(test::waitUntil([&] { return !desktop.windowTexts("User Login").isEmpty(); }));
}

TEST(SpaceDialog, LeadsToTheCompanysApplicationPage)
{
    const test::Desktop desktop(test::Desktop::NoAddin | test::Desktop::Company);
    auto *dialog = new KSpaceTransfiniteDlg(desktop.window());
    dialog->reload({70, "space_limit", "pc_blister", "upload", "Plan.docx", "/tmp", {}, 1, false});
    dialog->moveToScrenCenter();
    dialog->show();
    test::screenshot(dialog, "space-dialog");
    // Calls the button's slot directly, with no need for a simulated click.
    dialog->onLeftButtonClicked();

    const auto *page = qobject_cast<KZephWebPage *>(desktop.window()->centralArea()->currentPage());
    // The cast gives null for any other kind of page, so this must stop the test before the page
    // is used.
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->url().contains("/apply?comp_id=70")) << qPrintable(page->url());
}

} // namespace

#include "hostservices_test.moc"
