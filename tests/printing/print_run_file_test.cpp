// The print run's file route: the old file stays whole until the run is
// finished, a device named at the file-name field gets the pages directly,
// and a FIFO that no one reads is refused at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "print_run_support.h"
#include "printing/print_run.h"
#include "shell/base/error_numbers.h"
#include "shell/base/key.h"
#include "support/file_size_cap.h"
#include "support/no_wait.h"
#include "support/small_disk.h"
#include "support/test_app.h"

using namespace printtest;
namespace fs = std::filesystem;

namespace {

// With 66 lines to a worksheet page and 7 to an answer page, two pages give 132 lines without
// answers and 146 with them.
constexpr std::size_t WorksheetLines = 2 * WorksheetPageLines;
constexpr std::size_t AllLines = WorksheetLines + 2 * answerPageLines;

// Lets a test act while a screen waits for a key.
struct WatchedFace : RecordingFace {
    // Empty unless a test sets it, so other runs just record their screens.
    std::function<void(const ScreenBuffer&)> watch;
    void present(const ScreenBuffer& screen) override {
        // Recording comes first, so the screen is already in the list when the watcher acts on it.
        RecordingFace::present(screen);
        if (watch) watch(screen);
    }
};

// One run of two pages to the file typed at the file-name field.
struct FileRun {
    BasicTestApp<WatchedFace> t;
    WorksheetFormat format = smallFormat();
    ProblemSet problems;

    FileRun() {
        // Two pages are drawn because run() prints two; the counts have to stay equal.
        problems = generateProblems(t.random, t.clock, format, 2, PageMode::EachDifferent).problems;
    }
    // Types `name`, then presses `keys` as the run asks.
    bool run(const std::string& name, const std::vector<Key>& keys) {
        // The field opens with a name already in it, which has to be emptied before typing.
        t.face.press(keys::CtrlBackspace);
        t.face.type(name);
        t.face.press(keys::Enter);
        for (const Key& key : keys) t.face.press(key);
        return runPrint(t.app, format, problems, 2, PrintSettings{}, Origin::Setup,
                        Destination::File);
    }
    // How many times the run waited for a key with `message` on line 25.
    int timesShown(const std::string& message) const {
        // Counts presented screens, not distinct messages: a retry that fails again adds one more,
        // so a failure, one retry and a second failure give 2.
        int times = 0;
        for (const ScreenBuffer& screen : t.face.shown)
            if (screen.rowText(25).find(message) != std::string::npos) ++times;
        return times;
    }
};

TEST(PrintRunFile, TheOldFileStaysWholeUntilTheRunIsFinished) {
    constexpr auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    enum class Full { Never, AtOnce, AtTheAnswerOffer };
    struct Case {
        const char* why;
        std::vector<Key> keys;  // after "Y" to the overwrite question
        Full full;
        std::size_t lines;  // 0: the old file stays
    };
    const Case cases[] = {
        {"finished with the answers", {keys::Enter}, Full::Never, AllLines},
        {"Esc at the answer offer", {keys::Esc}, Full::Never, WorksheetLines},
        {"disk full at the first line, given up", {keys::Esc}, Full::AtOnce, 0},
        {"disk full in the answer pages, given up",
         {keys::Enter, keys::Esc},
         Full::AtTheAnswerOffer,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FileRun r;
        // The file is made as OLD.TXT but typed as old.txt. The checks below read OLD.TXT, so the
        // run has to find the existing file whatever the case of the typed name.
        writeFileBytes(r.t.dir / "OLD.TXT", "old\r\n");
        fs::permissions(r.t.dir / "OLD.TXT", mode);
        if (c.full == Full::AtTheAnswerOffer)
            r.t.face.watch = [&](const ScreenBuffer& screen) {
                // The failure is armed when the answer offer appears, after the worksheet pages
                // and before the answer pages, so it strikes in the second part of the output.
                if (screen.text(19, 11, 9) == " ANSWERS ")
                    r.t.files.failOperation(1, err::DiskFull, 1000);
            };
        std::vector<Key> keys{"Y"};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        {
            // The optional sets the cap for one case only, and the closing brace ends it right
            // after the run, before the checks work with files.
            std::optional<FileSizeCap> full;
            if (c.full == Full::AtOnce) full.emplace(0);
            EXPECT_FALSE(r.run("old.txt", keys));
        }
        // Takes back the failure armed by the watcher before the results are looked at.
        r.t.files.failOperation(0, 0, 0);
        EXPECT_EQ(r.t.face.keysLeft(), 0u);
        EXPECT_EQ(r.timesShown(" DISK IS FULL "), c.full == Full::Never ? 0 : 1);
        EXPECT_EQ(fs::exists(r.t.dir / "SUMWELL3.LOG"), c.lines != 0)
            << "a file that was not made is not logged";
        // Zero stands for a run given up, where the old bytes must be intact. Otherwise the new
        // file must hold exactly 132 or 146 lines, which also shows that nothing was appended to
        // the old line.
        if (c.lines == 0) {
            EXPECT_EQ(readFileBytes(r.t.dir / "OLD.TXT"), "old\r\n");
        } else {
            EXPECT_EQ(splitCrlfLines(readFileBytes(r.t.dir / "OLD.TXT")).size(), c.lines);
        }
        // Holds for both outcomes: a new version has to take over the old file's permissions, here
        // 0640.
        EXPECT_EQ(fs::status(r.t.dir / "OLD.TXT").permissions(), mode);
        EXPECT_FALSE(temporaryFilesLeft(r.t.dir.path()));
    }
}

// A real disk that the old file fills: the new version cannot be made whole,
// and the old one is not touched.
TEST(PrintRunFile, ADiskWithoutRoomLeavesTheOldFileWhole) {
    FileRun r;
    const std::string old = std::string(1998, 'o') + "\r\n";
    std::string skip;
    // The body returns the reason of a failure as text, with an empty string for success. The
    // separate skip text turns the test into a skipped one instead of a failed one.
    std::string failure = failureOnASmallDisk(
        r.t.dir.path(), 4096,
        [&]() -> std::string {
            writeFileBytes(r.t.dir / "OLD.TXT", old);
            // A true result stands for a cancelled file name. Giving up at the full disk comes
            // later and must return false.
            if (r.run("OLD.TXT", {"Y", keys::Esc})) return "the run counted as cancelled";
            if (r.timesShown(" DISK IS FULL ") != 1) return "no DISK IS FULL: " + r.t.row(25);
            if (readFileBytes(r.t.dir / "OLD.TXT") != old) return "the old file changed";
            if (temporaryFilesLeft(r.t.dir.path())) return "a temporary file stayed";
            return "";
        },
        skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(failure, "");
}

TEST(PrintRunFile, ADeviceGetsThePagesDirectly) {
    struct Case {
        const char* device;
        std::vector<Key> keys;
        int diskFullShown;
    } cases[] = {
        {"/dev/null", {keys::Enter}, 0},
        // A retry meets the full disk again; Esc ends the run.
        {"/dev/full", {"x", keys::Esc}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        FileRun r;
        EXPECT_FALSE(r.run(c.device, c.keys));
        EXPECT_EQ(r.t.face.keysLeft(), 0u);
        EXPECT_EQ(r.timesShown(" DISK IS FULL "), c.diskFullShown);
        // The device path exists, yet no overwrite question may come up, as the key script holds
        // no answer to one.
        EXPECT_EQ(r.timesShown(" already exists "), 0);
        // Finishing by renaming a temporary file over the path would leave a regular file here.
        EXPECT_TRUE(fs::is_character_file(c.device)) << "the device was replaced";
    }
}

TEST(PrintRunFile, AFifoThatNoOneReadsIsRefusedAtOnce) {
    FileRun r;
    const fs::path fifo = r.t.dir / "PIPE.TXT";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    bool waited = false;
    // Opening a FIFO for writing normally blocks until there is a reader. The helper runs the
    // print and reports through waited whether that happened, so a blocked run becomes a failed
    // check.
    bool cancelled = withoutWaitingOn<bool>(
        fifo, [&] { return r.run("PIPE.TXT", {keys::Esc}); }, waited);
    EXPECT_FALSE(waited) << "the run waited for a reader";
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(r.timesShown(" DEVICE UNAVAILABLE "), 1);
    EXPECT_EQ(r.t.face.keysLeft(), 0u);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(PrintRunFile, AFifoBeingReadGetsThePages) {
    FileRun r;
    const fs::path fifo = r.t.dir / "PIPE.TXT";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The reader is opened before the run so that the run finds one. O_NONBLOCK lets this open
    // return although no writer exists yet.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::atomic<bool> ended{false};
    std::string received;
    std::thread reading([&] {
        char buffer[4096];
        for (;;) {
            ssize_t n = read(reader, buffer, sizeof buffer);
            // A read of zero bytes means that no writer is connected, which is also the state
            // before the run opens the FIFO. Zero therefore ends the loop only once ended is set;
            // until then, and when a read has nothing to give, the thread pauses and tries again.
            if (n > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 && ended) {
                return;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    });
    bool waited = false;
    withoutWaitingOn<bool>(
        fifo, [&] { return r.run("PIPE.TXT", {keys::Enter}); }, waited);
    ended = true;
    // Joining comes before both the close and the line count, since the thread uses the descriptor
    // and appends to received until it returns.
    reading.join();
    close(reader);
    EXPECT_FALSE(waited);
    EXPECT_EQ(splitCrlfLines(received).size(), AllLines);
}

}  // namespace
