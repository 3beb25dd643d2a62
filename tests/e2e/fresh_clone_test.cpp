// The README's start command on a fresh clone of the committed sources: run.sh
// builds the program and starts it in the teacher's folder ~/sumwell3. Help
// and the printer list must work there, and what the teacher does must land in
// that folder, never among the sources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "teacher_steps.h"
#include "tmux_session.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// A whole build of the program: generous, since other tests run beside it.
constexpr std::chrono::minutes BuildDeadline{10};

// A scratch place for the clone and the teacher's home, removed at the end.
struct Scratch {
    Scratch() {
        // A run that was killed may have left its clone behind.
        std::error_code ignored;
        fs::remove_all(root, ignored);
        fs::create_directories(home);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root = fs::temp_directory_path() / ("sumwell-fresh-clone-" + std::to_string(getpid()));
    fs::path clone = root / "clone";
    fs::path home = root / "home";
};

bool succeeds(const std::vector<std::string>& argv, std::string& output) {
    return runCommand(argv, output) == 0;
}

std::string buildJobs() {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::to_string(std::min(cores, 8u));
}

TEST(FreshClone, RunScriptStartsAWorkingProgramInTheTeachersFolder) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::string output;
    if (!succeeds({"git", "--version"}, output)) GTEST_SKIP() << "git is not installed";
    const fs::path source = TmuxSession::sourceDirectory();
    if (!succeeds({"git", "-C", source.string(), "rev-parse", "--git-dir"}, output))
        GTEST_SKIP() << source << " is not a git repository, so it cannot be cloned";

    Scratch scratch;
    ASSERT_TRUE(
        succeeds({"git", "clone", "--quiet", source.string(), scratch.clone.string()}, output))
        << output;

    TmuxOptions options;
    options.workingDirectory = scratch.clone;
    options.command = {"bash", "tools/run.sh"};
    options.environment = {{"HOME", scratch.home.string()},
                           {"CMAKE_BUILD_PARALLEL_LEVEL", buildJobs()}};
    TmuxSession s(options);
    ASSERT_TRUE(s.waitForText(" SUMWELL 3 v2.5 ", BuildDeadline)) << s.screen();
    Teacher t(s);
    t.waitForMainBar();
    t.useShippedFiles();
    t.exitProgram();
    EXPECT_EQ(s.exitStatus(), 0);

    std::vector<std::string> installed =
        crlfLines(readFile(scratch.home / "sumwell3" / "SUMWELL3.PRN"));
    ASSERT_GE(installed.size(), 2u);
    EXPECT_EQ(installed[0], "ESC/P printer");
    EXPECT_EQ(installed[1], "Set Page,27,67,66");
    EXPECT_FALSE(fs::exists(scratch.clone / "SUMWELL3.PRN"));
    ASSERT_TRUE(succeeds({"git", "-C", scratch.clone.string(), "status", "--porcelain"}, output));
    EXPECT_EQ(output, "") << "the program left files among the sources";
}

}  // namespace
