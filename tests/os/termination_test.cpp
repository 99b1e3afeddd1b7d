/*
 * Raises SIGTERM in the test process itself and checks that a living TerminationRequest turns it
 * into a Qt signal, and that the process dies of it again once the request is destroyed.
 */
#include "support/testing.h"

#include "os/termination.h"

#include <QSignalSpy>

#include <csignal>

namespace {

TEST(TerminationRequest, ComesAsASignalOfTheEventLoopInPlaceOfAnEnd)
{
    os::TerminationRequest request;
    os::TerminationRequest second;
    ASSERT_TRUE(request.isListening());
    EXPECT_FALSE(second.isListening()) << "one handler of the process tells one of them";
    QSignalSpy received(&request, &os::TerminationRequest::received);

    // Twice before the loop runs: one request to end.
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(test::waitUntil([&] { return received.size() == 1; }));
    test::settle();
    EXPECT_EQ(received.size(), 1);

    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(test::waitUntil([&] { return received.size() == 2; }));
}

TEST(TerminationRequestDeathTest, EndsTheProcessAgainOnceItIsGone)
{
    // The block runs in a child process of the death test, so the signal ends that one and not the
    // test program.
    EXPECT_EXIT(
        {
            {
                const os::TerminationRequest request;
            }
            ::raise(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "");
}

} // namespace
