#include "shell/platform/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/test_app.h"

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
        ChildOutcome outcome = runWithInput({"/bin/sleep", "30"}, std::string(size, 'x'), 200);
        EXPECT_TRUE(outcome.timedOut) << size;
        EXPECT_FALSE(outcome.succeeded()) << size;
    }
}

// Whether a process is gone (or only waits to be reaped).
bool processEnded(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ignored, state;
    return !(stat >> ignored >> ignored >> state) || state == "Z" || state == "X";
}

// Asked to stop, the wait ends at once, long before its deadline, and takes
// every process the command started with it.
TEST(ChildProcess, StopsTheWholeCommandWhenAskedTo) {
    TempDir dir;
    const std::string pidFile = (dir / "pid").string();
    int polls = 0;
    ChildOutcome outcome =
        runWithInput({"/bin/sh", "-c", "sleep 60 & echo $! >" + pidFile + "; wait"}, "", 60000,
                     [&] { return ++polls > 10 && !readFileBytes(pidFile).empty(); });
    EXPECT_TRUE(outcome.interrupted);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_FALSE(outcome.succeeded());
    int sleeper = std::stoi(readFileBytes(pidFile));
    for (int i = 0; i < 500 && !processEnded(sleeper); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(processEnded(sleeper)) << "the command's own child lives on";
    if (!processEnded(sleeper)) kill(sleeper, SIGKILL);
}

TEST(ChildProcess, FindsProgramsOnPath) {
    EXPECT_TRUE(programOnPath("sh"));
    EXPECT_FALSE(programOnPath("no-such-program-anywhere"));
}

}  // namespace
