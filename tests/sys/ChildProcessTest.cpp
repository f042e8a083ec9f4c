// The child-program support itself: a test of two desktops or of a killed program must never fail
// because the child ended before the parent asked for its end.
#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"

namespace {

constexpr int kExitCode = 7;

VX_TEST_CHILD(endsAtOnce) {
    return kExitCode;
}

VX_TEST_CHILD(endsAfterReady) {
    childReady();
    return kExitCode;
}

}  // namespace

TEST(ChildProcessTest, AChildThatEndedBeforeItsEndIsAwaitedReportsItsExitCode) {
    ChildProcess child("endsAtOnce");
    EXPECT_FALSE(child.waitUntilReady());  // it ended first, and the parent has seen it end
    const ChildProcess::End end = child.waitForEnd();
    EXPECT_FALSE(end.killed);
    EXPECT_EQ(end.exitCode, kExitCode);
}

TEST(ChildProcessTest, AChildAwaitedTwiceReportsTheSameEnd) {
    ChildProcess child("endsAfterReady");
    ASSERT_TRUE(child.waitUntilReady());
    const ChildProcess::End first = child.waitForEnd();
    const ChildProcess::End second = child.waitForEnd();
    EXPECT_EQ(first.exitCode, kExitCode);
    EXPECT_EQ(second.exitCode, kExitCode);
    EXPECT_FALSE(second.killed);
}

TEST(ChildProcessTest, SignalsToAnEndedChildReachNoOtherProcess) {
    ChildProcess child("endsAtOnce");
    child.waitForEnd();
    // With the child gone its process id is 0; a signal sent to 0 would reach this whole
    // process group, the test program included.
    child.terminate();
    child.kill();
    SUCCEED();
}
