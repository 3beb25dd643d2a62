// The real program killed (SIGKILL) at random moments while it saves formats,
// headers and custom printer codes: afterwards each file is either the version
// from before the save or the one the save writes, never a mixture or a torn
// record. The version a save writes is learnt first from an undisturbed run
// of the same keys on the same file.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "support/scratch_files.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int KillsPerFile = 6;

// The file's bytes, or nothing when it does not exist. An empty file and a
// missing one mean the same to the program: nothing stored.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void restore(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Keys, then the text the screen shows once the program has taken them.
void step(TmuxSession& s, std::initializer_list<std::string_view> keys, std::string_view expected) {
    s.sendKeys(keys);
    ASSERT_TRUE(s.waitForText(expected)) << "waiting for \"" << expected << "\"\n" << s.screen();
}

void typeStep(TmuxSession& s, std::string_view text, std::string_view expected) {
    s.typeText(text);
    ASSERT_TRUE(s.waitForText(expected)) << "waiting for \"" << expected << "\"\n" << s.screen();
}

// Ctrl-Backspace empties the line editor's field.
void clearField(TmuxSession& s) {
    s.sendKeys({"C-h"});
    const std::regex empty(R"(<\s+>)");
    ASSERT_TRUE(s.waitUntil([&](const std::string&) {
        for (const std::string& line : s.screenLines())
            if (std::regex_search(line, empty)) return true;
        return false;
    })) << s.screen();
}

// Drives a fresh program up to the key that starts the save and sends it.
// `stored` tells whether the file held anything before.
using SaveFlow = std::function<void(TmuxSession&, int round, bool stored)>;

void saveFormat(TmuxSession& s, int round, bool) {
    ASSERT_NO_FATAL_FAILURE(step(s, {"Enter"}, "Recall"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"Enter"}, "Addition"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"Enter"}, "digits in top number"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"2"}, "digits in middle number"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"2"}, "digits in bottom number"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"2"}, "<Enter> - finished"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"Enter"}, "<Enter> - continue"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"Enter"}, "decimal places in top #"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"1"}, "decimal places in middle #"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"1"}, "decimal places in bottom #"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"1"}, "reselect decimal places"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"Enter"}, "problems across page"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"4", "Enter"}, "problems down page"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"5", "Enter"}, "reselect number of problems"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"Enter"}, "<F10> - save format"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"F10"}, "Use edit keys to modify"));
    ASSERT_NO_FATAL_FAILURE(clearField(s));
    const std::string name = "Killed " + std::to_string(round);
    ASSERT_NO_FATAL_FAILURE(typeStep(s, name, "<" + name));
    ASSERT_NO_FATAL_FAILURE(step(s, {"Enter"}, "Format name will be"));
    s.typeText("Y");
}

// A key that only moves the bar's highlight: the colours change, the text not.
void moveOnBar(TmuxSession& s, std::string_view key) {
    const std::string before = s.screenWithColours();
    s.sendKeys({key});
    ASSERT_TRUE(s.waitUntil([&](const std::string&) { return s.screenWithColours() != before; }))
        << s.screen();
}

void openUtility(TmuxSession& s, std::string_view hotLetter, std::string_view screen) {
    ASSERT_NO_FATAL_FAILURE(moveOnBar(s, "Right"));
    ASSERT_NO_FATAL_FAILURE(moveOnBar(s, "Right"));
    ASSERT_NO_FATAL_FAILURE(step(s, {"Enter"}, "Edit custom printer"));
    ASSERT_NO_FATAL_FAILURE(typeStep(s, hotLetter, screen));
    // The line editor's key help shows once it waits for keys.
    ASSERT_TRUE(s.waitForText("EDIT KEYS")) << s.screen();
}

void saveHeader(TmuxSession& s, int round, bool stored) {
    ASSERT_NO_FATAL_FAILURE(openUtility(s, "H", "ACTIVE HEADER"));
    // Odd rounds add a header after the stored ones, even rounds retype the
    // active one.
    if (stored && round % 2 == 1) {
        ASSERT_NO_FATAL_FAILURE(step(s, {"Up"}, "Blank header"));
    }
    ASSERT_NO_FATAL_FAILURE(clearField(s));
    const std::string text = "Class 4B, round " + std::to_string(round);
    ASSERT_NO_FATAL_FAILURE(typeStep(s, text, text));
    s.sendKeys({"Enter"});
}

void saveCustomCodes(TmuxSession& s, int round, bool stored) {
    ASSERT_NO_FATAL_FAILURE(openUtility(s, "E", "Edit/Create Custom Printer"));
    // Odd rounds add a function in the spare slot, even rounds (and any
    // round on an empty file) name the printer.
    const bool addFunction = stored && round % 2 == 1;
    const std::string text =
        addFunction ? "Set Page,27," + std::to_string(round) : "Printer " + std::to_string(round);
    if (addFunction) {
        ASSERT_NO_FATAL_FAILURE(step(s, {"Up"}, "Add new function"));
    }
    ASSERT_NO_FATAL_FAILURE(clearField(s));
    ASSERT_NO_FATAL_FAILURE(typeStep(s, text, text));
    s.sendKeys({"Enter"});
}

class KillWhileSaving : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }

    TmuxOptions options() const {
        TmuxOptions o;
        o.workingDirectory = dir_;
        return o;
    }

    static void kill(TmuxSession& s, int pid) {
        ::kill(pid, SIGKILL);
        ASSERT_TRUE(s.waitForExit()) << s.screen();
    }

    // The file the save writes, from an undisturbed run that is killed only
    // once the file has changed. A record file is written in place one record
    // at a time, but a save changes a single record, so the first change seen
    // is the whole new version.
    void learnNewVersion(const SaveFlow& flow, int round, const fs::path& file,
                         const std::string& old, std::string& saved) {
        TmuxSession s(options());
        ASSERT_TRUE(s.waitForText("Register")) << s.screen();
        int pid = s.processId();
        ASSERT_NO_FATAL_FAILURE(flow(s, round, !old.empty()));
        ASSERT_TRUE(s.waitUntil([&](const std::string&) { return contents(file) != old; }))
            << "the save never changed " << file << "\n"
            << s.screen();
        saved = contents(file);
        ASSERT_NO_FATAL_FAILURE(kill(s, pid));
    }

    void killDuringSave(const SaveFlow& flow, int round, const std::string& old,
                        std::mt19937& engine) {
        TmuxSession s(options());
        ASSERT_TRUE(s.waitForText("Register")) << s.screen();
        int pid = s.processId();
        ASSERT_NO_FATAL_FAILURE(flow(s, round, !old.empty()));
        // The save takes from well under a millisecond (a record written in
        // place) to a few (a new file flushed to disk).
        std::uniform_int_distribution<int> delay(0, round % 2 == 0 ? 1500 : 6000);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(engine)));
        ASSERT_NO_FATAL_FAILURE(kill(s, pid));
    }

    void run(const char* name, const SaveFlow& flow) {
        const fs::path file = dir_ / name;
        std::mt19937 engine(20260305);
        int killedBefore = 0;
        for (int round = 0; round < KillsPerFile; ++round) {
            const std::string old = contents(file);
            std::string saved;
            ASSERT_NO_FATAL_FAILURE(learnNewVersion(flow, round, file, old, saved));
            restore(file, old);
            ASSERT_NO_FATAL_FAILURE(killDuringSave(flow, round, old, engine));
            const std::string after = contents(file);
            ASSERT_TRUE(after == old || after == saved)
                << name << " round " << round << ": " << after.size() << " bytes, old "
                << old.size() << ", new " << saved.size() << "\n"
                << after;
            killedBefore += after == old;
        }
        RecordProperty(std::string(name) + "_killed_before_the_save", killedBefore);
    }

    TempDir scratch_;
    fs::path dir_ = scratch_.path();
};

TEST_F(KillWhileSaving, FormatsFileIsOldOrNew) {
    run("SUMWELL3.DAT", saveFormat);
}

TEST_F(KillWhileSaving, HeaderFileIsOldOrNew) {
    run("SUMWELL3.HDR", saveHeader);
}

TEST_F(KillWhileSaving, CustomCodeFileIsOldOrNew) {
    run("SUMWELL3.PRC", saveCustomCodes);
}

}  // namespace
