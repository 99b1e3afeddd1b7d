/*
 * Drives the application, the account SDK, the plugin lookups and the add-in loader with a
 * scripted sync process in place of a real one. A test::Suite stands up what a case needs, and its
 * flags leave parts out, such as the window, the proxy or the signed-in account. Sign-in and
 * sign-out answer through a callback that runs from the event loop, so a case makes its request,
 * calls test::settle() and then reads the map the callback filled.
 */
#include "support/config.h"
#include "support/suite.h"

#include "shell/addin.h"
#include "shell/domainmgr.h"
#include "shell/libraries.h"
#include "shell/pluginmanager.h"

using namespace kacctoutsdk;

namespace {

QVariantMap requestThatStores(QVariantMap &result)
{
    // Holds `result` by reference, so the caller's map has to stay alive until the request is
    // answered.
    const auto store = [&result](const QVariantMap &answer) {
        result = answer;
        return true;
    };
    return {{"callbackTask", QVariant::fromValue(AccountCallbackTask{store})}};
}

TEST(AccountSdk, IsCurrentWhenOthersHearOfASignIn)
{
    test::Suite suite(test::Suite::SignedOut | test::Suite::NoWindow);
    AccountPtr seen;
    QObject::connect(&suite.proxy(), &KCloudSvrProxy::loginStatusChanged,
                     [&] { seen = suite.accountSdk().getAccount("common"); });
    QVariantMap result;
    suite.accountSdk().login(requestThatStores(result));
    EXPECT_EQ(suite.proxy().count("login"), 1);

    NuboUserInfo user = test::sampleUser();
    user.companyId = "77";
    suite.proxy().signIn(user);
    test::settle();
    EXPECT_EQ(result["result"], "ok");
    EXPECT_EQ(seen->userId(), user.userId);
    EXPECT_EQ(seen->kind(), CompanyAccount);
}

TEST(AccountSdk, OutlastsTheSyncProcessButNotASignOut)
{
    test::Suite suite(test::Suite::NoWindow);
    AccountManager *accounts = suite.accountSdk().getAccountService()->accountManager();
    suite.proxy().stopNuboProcess();
    test::settle();
    EXPECT_TRUE(suite.accountSdk().getAccount()->isLogin());
    EXPECT_TRUE(accounts->getAccount(0)->isLogin());

    QVariantMap result;
    EXPECT_TRUE(suite.accountSdk().logout(requestThatStores(result)));
    // True from logout() means just that the request was accepted: the map stays empty until the
    // event loop runs. Once signed out, another logout() returns false.
    EXPECT_TRUE(result.isEmpty());
    test::settle();
    EXPECT_EQ(result["result"], "ok");
    EXPECT_FALSE(suite.accountSdk().getAccount()->isLogin());
    EXPECT_EQ(accounts->getAccount(0), nullptr);
    EXPECT_FALSE(suite.accountSdk().logout({}));
}

TEST(Application, CanDoWithoutItsParts)
{
    test::Suite suite(test::Suite::NoProxy | test::Suite::NoAccountSdk);
    EXPECT_EQ(suite.app().cloudSvrProxy(), nullptr);
    EXPECT_EQ(suite.app().getAccountSDK(), nullptr);
    EXPECT_NE(suite.openLocal()->getTab(), nullptr);
}

TEST(Application, KnowsItsDomainsAndPlugins)
{
    KDomainMgr *domains = test::Suite::app().getDomainMgr();
    EXPECT_TRUE(domains->getDomainUrl("drive").endsWith(".example"));
    test::setDomainUrl("drive", {});
    EXPECT_EQ(domains->getDomainUrl("drive"), "");

    Attribute attribute;
    EXPECT_TRUE(KPluginManager::getInstance()->getPluginAttrByHost("tyxoffice", "knubodlg", &attribute));
    EXPECT_FALSE(attribute.isCacheData());
    EXPECT_FALSE(KPluginManager::getInstance()->getPluginAttrByHost("tyx", "absent", &attribute));
    EXPECT_FALSE(KLibraries::getInstance()->loadPluginByDllName("absent", "absent", "./addons/absent"));
    EXPECT_EQ(KLibraries::getInstance()->item("absent"), nullptr);
}

TEST(Addin, AMissingLibraryOrExportIsNoError)
{
    NuboDlgAddin &addin = NuboDlgAddin::instance();
    EXPECT_FALSE(addin.load("absent"));
    EXPECT_TRUE(addin.errorString().contains("libabsent.so"));
    EXPECT_FALSE(addin.isSupportUseLoadingWidget());

    bool (*yes)() = [] { return true; };
    // The resolver plays the library: it knows two names and gives null for the others, yet
    // attach() succeeds. The calls whose export is missing then fall back to nullptr and an empty
    // result.
    ASSERT_TRUE(addin.attach([yes](const QByteArray &name) {
        return name == "NuboDlgInit" || name == "isSupportUseLoadingWidget" ? QFunctionPointer(yes) : nullptr;
    }));
    EXPECT_TRUE(addin.isSupportUseLoadingWidget());
    EXPECT_EQ(addin.createLoadingWidget(nullptr, KZephPage::Writer, false), nullptr);
    EXPECT_TRUE(addin.writeReadingModeTag({}).isEmpty());

    // The add-in is one shared instance, so what is attached here would otherwise stay for later
    // users of it.
    addin.unload();
    EXPECT_FALSE(addin.isSupportUseLoadingWidget());
}

} // namespace
