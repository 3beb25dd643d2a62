// Two copies of the real program in one folder, as on a school's shared
// drive or in two windows: formats saved in turns and at the same moment are
// all kept, and the formats file is whole records only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_files.h"
#include "teacher_steps.h"
#include "tmux_session.h"

namespace {

using namespace e2e;
using Names = std::vector<std::string>;

const WorksheetPlan Addition{"Addition", {2, 0, 2}, {1, 2}, 4, 5};

class SharedFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
    TmuxOptions inFolder() const {
        TmuxOptions options;
        options.workingDirectory = folder;
        return options;
    }
    Names saved() const { return trimmedNames(readFormatsFile(folder / "SUMWELL3.DAT")); }
    bool temporaryLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().front() == '.') return true;
        return false;
    }

    TempDir scratch;
    std::filesystem::path folder = scratch.path();
};

TEST_F(SharedFolder, FormatsSavedInTurnsAndAtOnceAreAllKept) {
    TmuxSession a(inFolder()), b(inFolder());
    Teacher ta(a), tb(b);
    ta.waitForMainBar();
    tb.waitForMainBar();
    ta.createWorksheet(Addition);
    tb.createWorksheet(Addition);

    // In turns: each copy loaded the file before the other's last save.
    ta.saveFormat("A1");
    tb.saveFormat("B1");
    ta.saveFormat("A2");
    tb.saveFormat("B2");
    ta.saveFormat("A3");
    EXPECT_EQ(saved(), (Names{"A1", "B1", "A2", "B2", "A3"}));

    // At the same moment: both at the last question, then Y to both at once.
    for (auto [teacher, name] : {std::pair{&ta, "A4"}, std::pair{&tb, "B4"}}) {
        teacher->press("F10", "Format name ?");
        teacher->replaceField(name);
        teacher->press("Enter", std::string("Format name will be <") + name + "> Y/N");
    }
    a.typeText("y");
    b.typeText("y");
    ASSERT_TRUE(a.waitForNoText("Format name will be")) << a.screen();
    ASSERT_TRUE(b.waitForNoText("Format name will be")) << b.screen();
    ta.waitFor("<F10> - save format");
    tb.waitFor("<F10> - save format");
    Names names = saved();
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(Names(names.begin(), names.begin() + 5), (Names{"A1", "B1", "A2", "B2", "A3"}));
    EXPECT_TRUE((names[5] == "A4" && names[6] == "B4") || (names[5] == "B4" && names[6] == "A4"));
    EXPECT_EQ(std::filesystem::file_size(folder / "SUMWELL3.DAT"), 7u * 71);
    EXPECT_FALSE(temporaryLeft());
}

}  // namespace
