/*
 * Checks what the permission checker makes of the proxy's answers. A result carries the number
 * given with the check, whether an answer came, and whether editing is allowed. Only an answer can
 * refuse editing; a failure or a timeout allows it.
 */
#include "opening/permissionchecker.h"

#include "support/config.h"
#include "support/suite.h"

namespace {

constexpr char kMethod[] = "getFileHandlePermission";

struct PermissionChecker : testing::Test
{
    test::Suite suite;
    KCloudFilePermissionChecker checker;
    QSignalSpy results{&checker, &KCloudFilePermissionChecker::cloudFilePermissionCheckResult};
};

TEST_F(PermissionChecker, EditingNeedsUpdateAndUpload)
{
    const std::pair<test::Values, bool> cases[] = {
        {{{"update", "true"}, {"upload", "1"}}, true},
        {{{"update", "FALSE"}, {"upload", "1"}}, false},
        {{{"update", "true"}, {"upload", "0"}}, false},
        {{{"update", "true"}}, false},
    };
    for (const auto &[rights, canEdit] : cases) {
        suite.proxy().answer(kMethod, rights);
        ASSERT_TRUE(checker.checkFilePermission(7, "501"));
        // Leaves time for a second result, which a check that stayed pending after its answer
        // could give.
        test::advance(6s);
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results.takeFirst(), QVariantList({7, true, canEdit}));
    }
    EXPECT_EQ(suite.proxy().last(kMethod).arguments, test::Values({{"fileId", "501"}, {"userId", "1001"}}));
}

TEST_F(PermissionChecker, NoAnswerAllowsEditingAndALateOneIsDropped)
{
    test::setCloudSetting("checkloudFilePermissionTimeout", 60000);
    checker.checkFilePermission(7, "501");
    checker.checkFilePermission(8, "501");
    suite.proxy().replyFailure(suite.proxy().last(kMethod));
    // Check 8 failed at once while check 7 waits out its 60 s, so there is one result after 10 s.
    // After 70 s check 7 has timed out, and the reply to it adds no third.
    test::advance(10s);
    EXPECT_EQ(results.size(), 1);

    test::advance(60s);
    suite.proxy().reply(suite.proxy().requests(kMethod).first());
    test::settle();
    EXPECT_THAT(results, testing::ElementsAre(QVariantList({8, false, true}), QVariantList({7, false, true})));
}

TEST_F(PermissionChecker, AsksNothingWithoutAFileOrAProxy)
{
    EXPECT_FALSE(checker.checkFilePermission(7, ""));
    suite.removeProxy();
    EXPECT_FALSE(checker.checkFilePermission(7, "501"));
}

} // namespace
