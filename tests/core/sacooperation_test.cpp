/*
 * Checks the free functions that decide who the user is, whether a path belongs to the cloud or to
 * desktop sync, and which sharing features apply. Inputs come from cloud settings, switches,
 * module values and capabilities that the `test::set...` helpers plant before the call, so
 * planting must come first. The account cases need a windowless `Suite`, which supplies the proxy
 * and the account SDK. Path and type checks take plain values and compare answers directly.
 */
#include "support/config.h"
#include "support/suite.h"
#include "support/testing.h"

#include "core/sacooperation.h"
#include "runtime/zullite.h"

#include <QStandardPaths>

using namespace SACooperation;
using testing::ContainsRegex;

TEST(SACooperation, TimesAreReadOnce)
{
    // The text is no number and reads as 0. That first answer is then kept: the 10 planted
    // afterwards does not show, so the bad value has to be in place before the first call.
    test::setCloudSetting("ShareAndCooperation/SACooperationReadDbTime", "soon");
    EXPECT_EQ(getReadDbTime(), 0);
    test::setCloudSetting("ShareAndCooperation/SACooperationReadDbTime", 10);

    EXPECT_EQ(getReadDbTime(), 0);
    EXPECT_EQ(getRequestTime(), 5000);
    EXPECT_EQ(getDataExpiredTime(), 2'592'000'000u);
}

TEST(SACooperation, TheLastAccountStandsInForTheCurrentOne)
{
    test::Suite suite(test::Suite::NoWindow);
    EXPECT_EQ(getUserId(), "1001");
    EXPECT_THAT(test::logText(),
                ContainsRegex("<SACooperation::getCurrentUserId#[0-9]+>ShareAndCooperation: userId:1001"));

    suite.proxy().signOut();
    // An empty company id and "0" both mean a private account. The loop also leaves user "7"
    // behind as the last account, which the checks after it rely on.
    for (const auto &[companyId, company] : {std::pair{"", false}, {"0", false}, {"acme", true}}) {
        kacctoutsdk::AccountInfo last;
        last.loggedIn = true;
        last.userId = "7";
        last.companyId = companyId;
        suite.accountSdk().getAccountService()->accountManager()->setLastAccount(last);
        EXPECT_EQ(isCurrentOrLastUserCompany(), company) << companyId;
    }
    EXPECT_EQ(getUserId(), "7");
    EXPECT_TRUE(isCurrentOrLastUserLogin());
    EXPECT_FALSE(isCurrentUserLogin() || isCurrentUserCompany());
    EXPECT_THAT(test::logText(), ContainsRegex("<SACooperation::isLastUserLogin#[0-9]+>ShareAndCooperation: bLogin:1"));

    suite.removeAccountSdk();
    EXPECT_EQ(getUserId(), "");
}

TEST(SACooperation, AFolderMayStandAnywhereInThePath)
{
    // Case and the kind of slash do not matter.
    EXPECT_TRUE(isPathInFolder("\\DATA\\sync\\a.docx", "/data/Sync"));
    EXPECT_TRUE(isPathInFolder("/backup/data/Sync/a.docx", "/data/Sync/"));
    EXPECT_FALSE(isPathInFolder("/data/Sync", "/data/Sync"));
    // The match has to end at a folder boundary, so "Sync2" is not "Sync".
    EXPECT_FALSE(isPathInFolder("/data/Sync2/a.docx", "/data/Sync"));
    EXPECT_FALSE(isPathInFolder("/a.docx", ""));
    // The dots are resolved before comparing: "1" and "Sync" are both dropped, which leaves
    // /data/x/a.docx.
    EXPECT_FALSE(isPathInFolder("/data/Sync/1/../../x/a.docx", "/data/Sync"));
}

TEST(SACooperation, CloudFilesLieInTheRootsOfTheModeInUse)
{
    const QStringList roots{"cacheFileRoot", "syncFileRoot", "tyxDriveEnterpriseRoot", "tyxDrivePersonalRoot"};
    for (const QString &root : roots)
        test::setCloudSetting("usercenter/7/" + root, "/" + root);

    for (const QString &root : roots) {
        const QString file = "/" + root + "/a.docx";
        test::setDriveMode(false);
        // `cacheFileRoot` counts in both modes; drive mode trades `syncFileRoot` for the two drive
        // roots.
        EXPECT_EQ(checkIsCloudFile("7", file), !root.startsWith("tyxDrive")) << qPrintable(root);
        test::setDriveMode(true);
        EXPECT_EQ(checkIsCloudFile("7", file), root != "syncFileRoot") << qPrintable(root);
        EXPECT_FALSE(checkIsCloudFile("8", file));
    }
}

TEST(SACooperation, DesktopSyncIsOnUnlessItSaysExactlyFalse)
{
    const test::Suite suite(test::Suite::NoWindow);
    const QString file = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + "/a.docx";
    // A switch that was never written means off, while one written as empty text means on.
    EXPECT_FALSE(checkIsDeskSyncFile(file));

    for (const auto &[text, on] : {std::pair{"false", false}, {"False", true}, {"0", true}, {"", true}}) {
        test::setCloudSetting("usercenter/1001/desksync/switch", text);
        EXPECT_EQ(checkIsDeskSyncFile(file), on) << text;
    }
    EXPECT_FALSE(checkIsDeskSyncFile("/elsewhere/a.docx"));
}

TEST(SACooperation, ForcingOverridesTheSwitchButNotTheEdition)
{
    test::setSwitch("isSupportShareAndCooperation", false);
    test::setModuleValue("CooperationSyncAssist", "force", true);
    // Forcing beats the switch that is off, yet the second version stays off in a private
    // deployment.
    test::setCapability(zullite::PrivateDeployment);

    EXPECT_TRUE(isSupportShareAndCooperation());
    EXPECT_FALSE(isSupportShareAndCooperationV2());
}

TEST(SACooperation, AnIntranetHasOnlyTheSecondVersion)
{
    test::supportModules({"IntranetVersion"});
    test::setModuleValue("CooperationSyncAssist", "force", true);

    EXPECT_FALSE(isSupportShareAndCooperation());
    EXPECT_TRUE(isSupportShareAndCooperationV2());
}

TEST(SACooperation, KnowsWhatCanBeCoEdited)
{
    EXPECT_TRUE(isSupportOfficeFile("TYX", "DOCX", false));
    EXPECT_TRUE(isSupportOfficeFile("ygo", "docx", true));
    // Here "ygo" depends on the last argument, while "TYX" passes without it.
    EXPECT_FALSE(isSupportOfficeFile("ygo", "docx", false));
    EXPECT_FALSE(isSupportOfficeFile("pdf", "pdf", true));

    EXPECT_TRUE(isSupportGroupType("corptmp", true));
    EXPECT_FALSE(isSupportGroupType("corptmp", false));
    EXPECT_FALSE(isSupportGroupType("Normal", true));
}
