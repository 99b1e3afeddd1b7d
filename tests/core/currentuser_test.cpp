#include "support/config.h"
#include "support/suite.h"
#include "support/testing.h"

#include "core/currentuser.h"

using namespace KNuboDlgHelper;

TEST(CurrentUser, ACompanyIdIsANumberOtherThanZero)
{
    test::Suite suite(test::Suite::NoWindow);
    for (const auto &[id, member] : {std::pair{"", false}, {"0", false}, {"acme", false}, {"9000000000", true}}) {
        kacctoutsdk::AccountInfo account = currentAccount()->accountInfo();
        account.companyId = id;
        suite.accountSdk().setAccount(account);
        EXPECT_EQ(hasCompanyId(), member) << id;
    }
    EXPECT_TRUE(isAccountLoggedIn());
    EXPECT_FALSE(isCompanyAccount());

    suite.removeAccountSdk();
    EXPECT_FALSE(hasCompanyId() || isAccountLoggedIn() || isCompanyAccount());
}

TEST(CurrentUser, SizesFallBackWithoutAValueOrAProxy)
{
    constexpr qint64 kGiB = 1 << 30;
    test::Suite suite(test::Suite::NoWindow);
    EXPECT_EQ(getUserTotalSize(), kGiB);

    test::setCloudSetting("usercenter/1001/totalsize", 5 * kGiB);
    suite.proxy().setPrivilege("filesize_limit", 4 * kGiB - 1);
    EXPECT_EQ(getUserTotalSize(), 5 * kGiB);
    EXPECT_EQ(getFileSizeLimitMB(), 4095);

    suite.removeProxy();
    EXPECT_EQ(getUserTotalSize(), kGiB);
    EXPECT_EQ(getFileSizeLimitMB(), 0);
}
