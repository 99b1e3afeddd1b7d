#include "support/outside.h"
#include "support/suite.h"
#include "support/testing.h"

#include "core/helper.h"
#include "core/pagebrowser.h"

#include <QResource>

using namespace KNuboDlgHelper;

TEST(FormatFileSize, PicksTheUnitAndDropsOnlyDecimalZeros)
{
    const std::tuple<quint64, bool, int, const char *> cases[] = {
        {0, true, 2, "0KB"},
        {500, true, 2, "1KB"},
        {1536, false, 2, "1.5KB"},
        {2 << 20, false, 2, "2MB"},
        {2 << 20, true, 2, "2.00MB"},
        {100 << 20, false, 0, "100MB"},
        {100 << 20, false, 1, "100MB"},
        {1ULL << 30, false, 1, "1GB"},
        {3ULL << 40, false, 1, "3TB"},
        {~0ULL, false, 2, "16384PB"},
    };
    for (const auto &[bytes, keepZeros, precision, text] : cases)
        EXPECT_EQ(formatFileSize(bytes, keepZeros, precision), text);
}

TEST(PageBrowser, GetsTheAddressAsEscapedJson)
{
    ASSERT_TRUE(openPageBrowser(R"(https://a.example/"é"})"));

    const QByteArray json = R"({"url":"https://a.example/\"é\"}","toolbar":false})";
    EXPECT_EQ(test::launches().value(0).arguments,
              (QStringList{"/zephcore", "plugin://pageBrowser?" + json.toBase64(), "/:showtofront"}));
}

TEST(PageBrowser, StandsInWhenTheSyncProcessDoesNotTakeAnUpgrade)
{
    const QString url = "https://pay.example";
    test::Suite suite(test::Suite::NoWindow);
    suite.proxy().answer("upgradeCompanyPackage", {{"result", "ok"}});
    EXPECT_TRUE(upgradeCompanyPackage(url));
    EXPECT_EQ(suite.proxy().last("upgradeCompanyPackage").list, (QStringList{"knubodlg", url}));
    EXPECT_EQ(test::launches().size(), 0);

    suite.proxy().answer("upgradeCompanyPackage");
    EXPECT_TRUE(upgradeCompanyPackage(url));
    EXPECT_EQ(test::launches().size(), 1);

    suite.removeProxy();
    test::refuseLaunches();
    EXPECT_FALSE(upgradeCompanyPackage(url));
}

TEST(Resources, TheAddinFindsItsIconsWhereTheBuildPutsThem)
{
    ASSERT_TRUE(QResource::unregisterResource(getIconsDataPath())) << "every test starts with them";
    ASSERT_FALSE(QFile::exists(":/icons/aliases.ini"));
    installResources();
    EXPECT_TRUE(QFile::exists(":/icons/aliases.ini"));
}
