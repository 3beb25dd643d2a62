/*
 * Runs real commands through runWithInput and checks that an exit status, a failed start and a
 * timeout can be told apart in the outcome.
 */
#include "shell/platform/child_process.h"

#include <gtest/gtest.h>

namespace {

TEST(ChildProcess, ReportsExitStatus) {
    EXPECT_TRUE(runWithInput({"/bin/sh", "-c", "cat >/dev/null"}, "data", 10000).succeeded());
    ChildOutcome failed = runWithInput({"/bin/sh", "-c", "exit 7"}, "", 10000);
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitStatus, 7);
    EXPECT_FALSE(runWithInput({"no-such-program-anywhere"}, "", 10000).started);
}

TEST(ChildProcess, GivesUpOnAChildThatNeitherReadsNorEnds) {
    // Small input fits the pipe and the wait runs out; large input never fits.
    for (std::size_t size : {std::size_t{1}, std::size_t{1} << 20}) {
        // The limit of 200 has to run out before the 30 seconds of sleep do, or the child would
        // simply exit.
        ChildOutcome outcome = runWithInput({"/bin/sleep", "30"}, std::string(size, 'x'), 200);
        EXPECT_TRUE(outcome.timedOut) << size;
        EXPECT_FALSE(outcome.succeeded()) << size;
    }
}

TEST(ChildProcess, FindsProgramsOnPath) {
    EXPECT_TRUE(programOnPath("sh"));
    EXPECT_FALSE(programOnPath("no-such-program-anywhere"));
}

}  // namespace
