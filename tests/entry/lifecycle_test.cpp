/*
 * Checks what the add-in sets up when it starts and gives back when it is freed: its instance, its
 * configuration watch, its tab-menu item and its list of supported features. Most tests free the
 * linked add-in in the middle and some start it again, comparing the state before, between and
 * after. The features test instead signs the proxy out and in, as each sign-in brings a new query.
 */
#include "config/dvxmgr.h"
#include "entry/export.h"
#include "shell/tabmenu.h"
#include "support/dralvex.h"
#include "support/linkedaddin.h"
#include "support/suite.h"

#include <stdexcept>

namespace {

// Stands in for a tab: a fileId in its data makes it a cloud file, and empty data a local one.
class Filler : public IKZephBrowserMenuFiller
{
public:
    QMap<QString, QString> itemData() const override { return data; }
    void onTabPaneDataChanged() override {}

    QMap<QString, QString> data;
};

TEST(Lifecycle, StartsWithoutProxyWindowOrAccount)
{
    test::Suite suite(test::Suite::NoProxy | test::Suite::NoWindow | test::Suite::NoAccountSdk);
    test::LinkedAddin addin;

    EXPECT_EQ(addin->nuboDlgObj(), IAddIn::instance()->object());
    // A null requester is accepted. The second pin, for another file, follows with no clock jump
    // between and is refused.
    EXPECT_TRUE(addin->respondToCommand("pinToQuickAccess&home&cloudFile&|&501|7|", nullptr));
    EXPECT_FALSE(addin->respondToCommand("pinToQuickAccess&home&cloudFile&|&502|7|", nullptr));

    addin.free();
    EXPECT_EQ(IAddIn::instance(), nullptr);
}

TEST(Lifecycle, WatchesTheConfigurationOnlyWhileItLives)
{
    test::Suite suite;
    test::LinkedAddin addin;
    const auto deliver = [](bool on) {
        test::setConfigItem("29716", {{"useNewDetalPane", on}});
        test::setConfigItem("60/59369", {{"enable_tabpanel2024", on}});
        test::settle();
    };
    // Reads through the manager's own instance, which can still be asked after the add-in is
    // freed.
    const auto switches = [] {
        return std::pair(KNubodlgDvxMgr::instance()->isNewDetailPaneEnabled(),
                         KNubodlgDvxMgr::instance()->isTabPanel2024Enabled());
    };

    deliver(true);
    EXPECT_EQ(switches(), std::pair(true, true));

    addin.free();
    // Nobody listens now, so both switches keep their old true; init() then reads the stored false
    // at once, without a new delivery.
    deliver(false);
    EXPECT_EQ(switches(), std::pair(true, true));

    addin.init();
    EXPECT_EQ(switches(), std::pair(false, false));
}

TEST(Lifecycle, AnExceptionInAnExportIsLoggedAndAnswersNeutrally)
{
    test::Suite suite;
    test::LinkedAddin addin;

    // The exception must not leave the call: the caller gets false, and the text of the exception
    // is logged once.
    EXPECT_FALSE(withSingleton([](KNuboDlg &) -> bool { throw std::runtime_error("out of luck"); }));
    EXPECT_EQ(test::logged("out of luck"), 1);
}

TEST(Lifecycle, TheTabMenuOffersRenameOnlyForCloudFilesAndWhileTheAddinLives)
{
    test::Suite suite;
    test::LinkedAddin addin;
    const auto offered = [] { return KZephBrowserMenuMgrIns::instantce()->items().contains("Rename"); };
    // A copy, taken while the add-in lives, so that its filler can still be called after the item
    // has left the menu.
    const KZephBrowserMenuItemMgr::Item item = KZephBrowserMenuMgrIns::instantce()->items().value("Rename");
    Filler cloudFile;
    cloudFile.data = {{"fileId", "501"}};
    Filler localFile;

    // For a cloud file the key is absent rather than true: the filler only ever hides the item.
    // Without a tab it returns the state unchanged.
    EXPECT_FALSE(item.filler(&cloudFile, item.state).contains("isVisible"));
    EXPECT_EQ(item.filler(&localFile, item.state).value("isVisible"), QJsonValue(false));
    EXPECT_EQ(item.filler(nullptr, item.state), item.state);

    addin.free();
    EXPECT_FALSE(offered());
    // A menu that was built before keeps a copy.
    EXPECT_EQ(item.filler(&localFile, item.state), item.state);

    addin.init();
    EXPECT_TRUE(offered());
}

TEST(Features, AreAskedForOnlyWhileSignedInAndSurviveFailures)
{
    test::Suite suite(test::Suite::SignedOut);
    test::ScriptedProxy &proxy = suite.proxy();
    proxy.answer("getNuboVersion");
    proxy.answerList("getNuboFeatureSupports", {"Hux_Creator", ""});
    test::LinkedAddin addin;
    const IAddIn &dlg = *IAddIn::instance();
    const QSignalSpy reached(addin->nuboDlgObj(), SIGNAL(featureSupportDataReached()));
    // The version is asked for even when signed out, the features are not.
    EXPECT_EQ(proxy.count("getNuboVersion"), 1);
    EXPECT_EQ(proxy.count("getNuboFeatureSupports"), 0);

    proxy.signIn();
    // The answer has not been delivered before settle(), so the feature still counts as
    // unsupported.
    EXPECT_FALSE(dlg.isFeatureSupported("hux_creator"));
    test::settle();
    EXPECT_EQ(proxy.count("getNuboVersion"), 2);
    EXPECT_EQ(proxy.last("getNuboFeatureSupports").arguments, (test::Values{{"checkTyxDriveCompatible", "true"}}));
    EXPECT_TRUE(dlg.isFeatureSupported("HUX_CREATOR"));
    // The scripted list holds an empty name too, which must not make the empty feature supported.
    EXPECT_FALSE(dlg.isFeatureSupported(""));

    const auto signInAgain = [&] {
        proxy.signOut();
        proxy.signIn();
        test::settle();
    };
    // A failed query keeps the earlier list and sends no signal, whereas the empty list below is a
    // real answer: it replaces the old one and is signalled.
    proxy.fail("getNuboFeatureSupports");
    signInAgain();
    EXPECT_TRUE(dlg.isFeatureSupported("hux_creator"));
    EXPECT_EQ(reached.count(), 1);

    proxy.answerList("getNuboFeatureSupports", {});
    signInAgain();
    EXPECT_FALSE(dlg.isFeatureSupported("hux_creator"));
    EXPECT_EQ(reached.count(), 2);
}

} // namespace
