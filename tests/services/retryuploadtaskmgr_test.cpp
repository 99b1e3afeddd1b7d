#include "services/retryuploadtaskmgr.h"
#include "support/config.h"
#include "support/suite.h"

namespace {

constexpr qint64 kMiB = 1 << 20;

class RetryUpload : public testing::Test
{
protected:
    RetryUpload()
    {
        test::setCloudSetting("usercenter/funcRegSw/EnableNewRetryUpload", true);
        setLimits(100, 2000);
    }

    void setLimits(qint64 fileMiB, qint64 spaceMiB)
    {
        suite.proxy().setPrivilege("filesize_limit", fileMiB * kMiB);
        test::setCloudSetting("usercenter/1001/totalsize", spaceMiB * kMiB);
    }

    void expectGrowthIsIgnored()
    {
        const auto *retry = KNubodlgRetryUploadTaskMgr::instance();
        setLimits(1024, 5000);
        EXPECT_FALSE(retry->isFileSizeLimitIncreased());
        EXPECT_EQ(retry->addedTotalSpace(), 0);
        EXPECT_EQ(retry->getFileSizeLimit(), 1024 * kMiB);
    }

    test::Suite suite{test::Suite::NoWindow};
};

TEST_F(RetryUpload, NoticesAGrownQuotaUntilTheNextSignIn)
{
    const auto *retry = KNubodlgRetryUploadTaskMgr::instance();
    setLimits(50, 1500);
    EXPECT_FALSE(retry->isFileSizeLimitIncreased());
    EXPECT_EQ(retry->addedTotalSpace(), 0);

    setLimits(1024, 5000);
    EXPECT_TRUE(retry->isFileSizeLimitIncreased());
    EXPECT_EQ(retry->addedTotalSpace(), 3000 * kMiB);

    suite.proxy().signOut();
    setLimits(1024, 5000);
    suite.proxy().signIn();
    EXPECT_FALSE(retry->isFileSizeLimitIncreased());
    EXPECT_EQ(retry->addedTotalSpace(), 0);
}

TEST_F(RetryUpload, IgnoresGrowthWhenSwitchedOff)
{
    test::setCloudSetting("usercenter/funcRegSw/EnableNewRetryUpload", false);
    expectGrowthIsIgnored();
}

TEST_F(RetryUpload, IgnoresGrowthForCompanyMembers)
{
    NuboUserInfo member = test::sampleUser();
    member.companyId = "7";
    suite.proxy().signOut();
    suite.proxy().signIn(member);
    expectGrowthIsIgnored();
}

TEST_F(RetryUpload, AnswersItsDefaultsWithoutAProxy)
{
    suite.removeProxy();
    const auto *retry = KNubodlgRetryUploadTaskMgr::instance();
    EXPECT_EQ(retry->getFileSizeLimit(), 10 * kMiB);
    EXPECT_FALSE(retry->isFileSizeLimitIncreased());
    EXPECT_EQ(retry->addedTotalSpace(), 0);
}

} // namespace
