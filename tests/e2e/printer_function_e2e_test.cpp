// "Utilitys", "Printer" with a |command printer whose command fails: the
// teacher abandons the printer error with Esc and is back on the main bar,
// as with a printer device that fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_files.h"
#include "teacher_steps.h"
#include "tmux_session.h"

namespace {

using namespace e2e;

namespace fs = std::filesystem;

class PrinterFunctionEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        fs::create_directories(work);
        std::ofstream(work / "SUMWELL3.PRN", std::ios::binary) << "Laser\r\nReset,27,64\r\n";
    }
    TempDir scratch;
    fs::path work = scratch / "work";
};

TEST_F(PrinterFunctionEndToEnd, EscAtAFailedCommandLeavesTheFunction) {
    TmuxOptions options;
    options.workingDirectory = work;
    options.environment = {{"SUMWELL_PRINTER", "|false"}};
    TmuxSession s(options);
    Teacher t(s);
    t.waitForMainBar();
    t.openTitle("Utilitys", "Headers");
    t.press("p", "Reset");
    t.press("Enter", " PRINTER NOT READY ");
    t.session().sendKeys({"Escape"});
    if (!t.session().waitForNoText("Reset")) throw StepFailed("the function list came back");
    t.waitForMainBar();
    EXPECT_EQ(t.screen().find(" PRINTER NOT READY "), std::string::npos) << t.screen();
}

}  // namespace
