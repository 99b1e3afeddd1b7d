#include "runtime/zullite.h"
#include "support/config.h"
#include "support/testing.h"

// The two run in this order when the whole program runs in one process.

TEST(Edition, SetByOneTest)
{
    test::setCapability(zullite::PrivateDeployment);
    EXPECT_TRUE(zullite::isSupported(zullite::PrivateDeployment));
}

TEST(Edition, IsTheStandardOneAgainInTheNext)
{
    EXPECT_FALSE(zullite::isSupported(zullite::PrivateDeployment));
    EXPECT_TRUE(zullite::isSupported(zullite::CloudDocuments));
}
