// The verbs of the real binary as a teacher's script uses them: every day
// of a week a different worksheet, fifty prints at once fifty different
// ones; and a table of what a script may get wrong or meet, each with its
// exit status, its one line on stderr, and the files of the folder before
// and after (only those the case names may change).
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "teacher_steps.h"
#include "tmux_session.h"
#include "verb_runs.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Gives each test a folder of its own with a fresh formats file in it. Process id and test name
// keep test processes running side by side apart.
class VerbsInScripts : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        dir_ = fs::temp_directory_path() /
               ("sumwell-scripts-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process of the same id may have left; a stale log would upset the
        // record counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeFormats(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

// The problems of a worksheet file: every line of its worksheet pages but
// the page headers, which carry the codes.
std::string problemsOf(const fs::path& file) {
    std::vector<std::string> lines = crlfLines(readFile(file));
    std::string problems;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (i % 66 >= 5) problems += lines[i] + "\n";
    return problems;
}

TEST_F(VerbsInScripts, TheReadmeLoopGivesADifferentWorksheetEveryDay) {
    std::set<std::string> week;
    std::set<std::string> codes;
    for (const std::string day : {"Mon", "Tue", "Wed", "Thu", "Fri"}) {
        VerbRun run =
            runVerbIn(dir_, {"print", "Week 1", "--pages", "2", "--answers", "-o", day + ".txt"});
        ASSERT_EQ(run.status, 0) << run.err;
        // The set drops repeats, so five entries at the end mean five different worksheets.
        week.insert(problemsOf(dir_ / (day + ".txt")));
        codes.insert(run.out.substr(run.out.find(':')));
    }
    EXPECT_EQ(week.size(), 5u);
    EXPECT_EQ(codes.size(), 5u);
}

// A class run from the shell as the README shows it: a sheet per pupil in
// one file, a record per pupil, and a pupil's sheet and the class's file
// rebuilt byte for byte.
TEST_F(VerbsInScripts, AClassRunIsPrintedAndReprintedByPupilAndByClass) {
    // The roster has three pupils: the # line and the blank one do not count. A format name after
    // a tab replaces Week 1 for that pupil. The name in UTF-8 is split after \xad, because the a
    // that follows would be read as another hex digit.
    std::ofstream(dir_ / "5B.txt") << "# 5B, spring\nAnn Lee\nBob Stone\tShare\n\nCarla D\xc3\xad"
                                      "az\n";
    VerbRun run = runVerbIn(
        dir_, {"print", "Week 1", "--class", "5B.txt", "--answers", "-o", "5B-sheets.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Bob Stone: Share "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("5B.txt: 3 pupils to 5B-sheets.txt"), std::string::npos) << run.out;
    std::string sheets = readFile(dir_ / "5B-sheets.txt");
    std::size_t ann = sheets.find("Ann Lee");
    std::size_t bob = sheets.find("Bob Stone");
    std::size_t carla = sheets.find(
        "Carla D\xa1"
        "az");  // the PC character set's i acute
    // Together the three checks prove that all names were found: npos is the largest value, so a
    // missing one breaks the chain.
    EXPECT_LT(ann, bob);
    EXPECT_LT(bob, carla);
    EXPECT_NE(carla, std::string::npos);
    EXPECT_EQ(logLines(dir_).size(), 3u);

    VerbRun log = runVerbIn(dir_, {"log"});
    EXPECT_NE(log.out.find("Bob Stone (5B.txt)  printed with answers"), std::string::npos)
        << log.out;

    // No --answers is given, yet the result must equal a file printed with them: what to print
    // comes from the records.
    ASSERT_EQ(runVerbIn(dir_, {"reprint", "--class", "5B.txt", "-o", "again.txt"}).status, 0);
    EXPECT_EQ(readFile(dir_ / "again.txt"), sheets);
    VerbRun bobAgain = runVerbIn(dir_, {"reprint", "--pupil", "Bob Stone", "-o", "bob.txt"});
    ASSERT_EQ(bobAgain.status, 0) << bobAgain.err;
    std::string bobSheet = readFile(dir_ / "bob.txt");
    EXPECT_NE(bobSheet.find("Bob Stone"), std::string::npos);
    EXPECT_EQ(bobSheet.find("Ann Lee"), std::string::npos);

    VerbRun unknown = runVerbIn(dir_, {"reprint", "--pupil", "Nobody", "-o", "x.txt"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_FALSE(fs::exists(dir_ / "x.txt"));
}

TEST_F(VerbsInScripts, FiftyPrintsStartedAtOnceGiveFiftyWorksheets) {
    std::vector<std::thread> prints;
    // Sized before the threads start, so each thread writes an element of its own without a lock.
    // The index is captured by value because the loop goes on changing it; the rest can be
    // captured by reference, since every thread is joined before these variables go away.
    std::vector<int> statuses(50, -1);
    for (int i = 0; i < 50; ++i)
        prints.emplace_back([&, i] {
            statuses[static_cast<std::size_t>(i)] =
                runVerbIn(dir_, {"print", "Week", "-o", "sheet" + std::to_string(i) + ".txt"},
                          "/dev/null")
                    .status;
        });
    for (std::thread& print : prints) print.join();
    std::set<std::string> sheets;
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(statuses[static_cast<std::size_t>(i)], 0) << i;
        sheets.insert(problemsOf(dir_ / ("sheet" + std::to_string(i) + ".txt")));
    }
    EXPECT_EQ(sheets.size(), 50u);
    EXPECT_EQ(logLines(dir_).size(), 50u) << "no record lost or split";
}

using Files = std::map<std::string, std::string>;

// Takes a picture of the folder: the path relative to dir, mapped to the bytes of the file.
// Folders get a fixed marker in place of bytes, so one that appears or goes is noticed as well.
Files filesIn(const fs::path& dir) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files[fs::relative(entry.path(), dir).string()] =
            entry.is_regular_file() ? readFile(entry.path()) : std::string("(folder)");
    return files;
}

bool holdsControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // char may be signed: without the cast, a byte of a UTF-8 letter would be negative and
        // count as below 32. Tab and carriage return are flagged too; of the bytes below 32 the
        // line feed alone is let through.
        auto byte = static_cast<unsigned char>(c);
        return (byte < 32 && c != '\n') || byte == 127;
    });
}

// One row of the tables below. An empty stderrLine demands an empty stderr, while an empty
// stdoutHolds checks nothing. A name in changed is skipped in both folder comparisons, whether or
// not the file did change.
struct ScriptCase {
    std::string why;
    std::vector<std::string> arguments;
    int status;
    std::string stderrLine;  // all of stderr, without "sumwell3: " and the line end
    std::string stdoutTo = "";
    std::function<void(const fs::path&)> prepare = {};
    std::set<std::string> changed = {};  // the files that may differ afterwards
    std::string stdoutHolds = "";
};

void runCase(const fs::path& dir, const ScriptCase& c) {
    SCOPED_TRACE(c.why);
    // prepare comes before the first picture of the folder, so its own changes are not blamed on
    // the verb. Nothing is undone afterwards: the next case of the same test meets the folder as
    // this one leaves it.
    if (c.prepare) c.prepare(dir);
    Files before = filesIn(dir);
    VerbRun run = runVerbIn(dir, c.arguments, c.stdoutTo);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.stderrLine.empty() ? "" : "sumwell3: " + c.stderrLine + "\n");
    EXPECT_FALSE(holdsControlBytes(run.out + run.err)) << run.out << run.err;
    if (!c.stdoutHolds.empty()) {
        EXPECT_NE(run.out.find(c.stdoutHolds), std::string::npos) << run.out;
    }
    Files after = filesIn(dir);
    for (const auto& [name, bytes] : before) {
        if (c.changed.contains(name)) continue;
        EXPECT_EQ(after[name], bytes) << name << " changed";
    }
    for (const auto& [name, bytes] : after) {
        if (c.changed.contains(name)) continue;
        EXPECT_TRUE(before.contains(name)) << name << " appeared";
    }
}

// One run in the log, and a folder of the teacher's beside it.
void classroom(const fs::path& dir) {
    // Lays the ground for the tables: a folder to be named as an output file, a bystander whose
    // bytes must not change, and first.txt, whose record and code the reprint cases use.
    fs::create_directories(dir / "sheets");
    std::ofstream(dir / "old.txt") << "last week's sheet\n";
    VerbRun first = runVerbIn(dir, {"print", "Week", "-o", "first.txt"});
    ASSERT_EQ(first.status, 0) << first.err;
}

std::string firstCode(const fs::path& dir) {
    return crlfLines(readFile(dir / "first.txt"))[3].substr(6, 3);
}

TEST_F(VerbsInScripts, NamesAndNumbersAScriptGetsWrong) {
    classroom(dir_);
    const std::string code = firstCode(dir_);
    const std::string own = " is one of sumwell3's own files; name another file";
    // The program's own files are refused whatever the case of the name or a leading ./, and
    // control bytes come back in visible form: 0x1b shows as ^[ and 0x9b, which is 0x80 + 0x1b, as
    // M-^[. Literals are split after \x9b and \x1b where the next character is a hex digit and
    // would be taken into the escape.
    const std::vector<ScriptCase> cases{
        {"an empty -o would print on the printer",
         {"print", "Week", "-o", ""},
         2,
         "-o: the file name is empty"},
        {"blanks are no name either",
         {"print", "Week", "-o", "  "},
         2,
         "-o: the file name is empty"},
        {"the saved formats", {"print", "Week", "-o", "sumwell3.dat"}, 2, "-o: sumwell3.dat" + own},
        {"the log", {"print", "Week", "-o", "SUMWELL3.LOG"}, 2, "-o: SUMWELL3.LOG" + own},
        {"the help in another spelling",
         {"print", "Week", "-o", "./Sumwell3.Hlp"},
         2,
         "-o: ./Sumwell3.Hlp" + own},
        {"a reprint over the printer",
         {"reprint", code, "-o", "sumwell3.prn"},
         2,
         "-o: sumwell3.prn" + own},
        {"a folder", {"print", "Week", "-o", "sheets"}, 2, "-o: sheets is a folder"},
        {"a fraction of a page",
         {"print", "Week", "--pages", "2.5"},
         2,
         "--pages: 2.5 is not a whole number; see 'sumwell3 print --help'"},
        {"a word for pages",
         {"print", "Week", "--pages", "abc"},
         2,
         "--pages: abc is not a whole number; see 'sumwell3 print --help'"},
        {"no pages at all",
         {"print", "Week", "--pages", ""},
         2,
         "--pages: a whole number is missing; see 'sumwell3 print --help'"},
        {"six pages",
         {"print", "Week", "--pages", "6"},
         2,
         "--pages: 6 is not in range 1 to 5; see 'sumwell3 print --help'"},
        {"run 0",
         {"reprint", code, "--run", "0"},
         2,
         "--run: must be 1 or more; see 'sumwell3 reprint --help'"},
        {"month 13",
         {"reprint", code, "--date", "2026-13-45"},
         2,
         "--date '2026-13-45' is no date: yyyy-mm-dd or mm-dd-yyyy, a day that exists"},
        {"the 29th of February of 2027",
         {"reprint", code, "--date", "02-29-2027"},
         2,
         "--date '02-29-2027' is no date: yyyy-mm-dd or mm-dd-yyyy, a day that exists"},
        {"a name that moves the cursor",
         {"print",
          "\x1b[2J\x9b"
          "1m"},
         1,
         "no saved format matches '^[[2JM-^[1m'; sumwell3 list shows them"},
        {"-h is --help", {"-h"}, 0, "", "", {}, {}, "usage: sumwell3"},
        {"a file name with an escape",
         {"print", "Week", "-o",
          "a\x1b"
          "b.txt"},
         1,
         "cannot write a^[b.txt: the file name is not valid"},
    };
    for (const ScriptCase& c : cases) runCase(dir_, c);
    EXPECT_FALSE(fs::exists(dir_ / "printer.out")) << "nothing was printed";
}

void damagedLog(const fs::path& dir) {
    std::vector<std::string> good = logLines(dir);
    std::string heading = good.at(0);
    std::size_t at = heading.find("\"heading\":\"") + 11;
    heading.insert(at, "\u2190[2J");  // the glyph of Esc, in a heading that was empty
    std::ofstream out(dir / "SUMWELL3.LOG", std::ios::binary | std::ios::trunc);
    out << "{\"v\":2\n" << good[0] << "\nnot a record\n\n" << heading << "\n";
    for (int i = 0; i < 4; ++i) out << good[0].substr(0, 40 + static_cast<std::size_t>(i)) << "\n";
    out << good[0] << "\n";
}

void logAsFolder(const fs::path& dir) {
    fs::remove(dir / "SUMWELL3.LOG");
    fs::create_directory(dir / "SUMWELL3.LOG");
}

void damagedNames(const fs::path& dir) {
    std::string formats = readFile(dir / "SUMWELL3.DAT");
    // Esc, ], 0, ;, x and Bel are six bytes in place of the six of "Week 1", so the fields behind
    // the name keep their offsets.
    formats.replace(0, 6, "\x1b]0;x\a");
    std::ofstream(dir / "SUMWELL3.DAT", std::ios::binary) << formats;
}

TEST_F(VerbsInScripts, OutputThatCannotBeWrittenAndLogsThatCannotBeRead) {
    classroom(dir_);
    // /dev/full can be opened but fails each write with ENOSPC, whose text this is.
    const std::string full = "cannot write to standard output: No space left on device";
    // The order of the cases matters. The name damaged for list is the one the next case prints
    // by; damagedLog needs a readable log and so comes before logAsFolder, whose folder then also
    // serves the last reprint.
    const std::vector<ScriptCase> cases{
        {"log to a full device", {"log"}, 1, full, "/dev/full"},
        {"list to a full device", {"list"}, 1, full, "/dev/full"},
        {"print to a full device: the sheet is printed and logged, the report lost",
         {"print", "Week", "-o", "week.txt"},
         1,
         full,
         "/dev/full",
         {},
         {"week.txt", "SUMWELL3.LOG"}},
        {"names of control bytes in the formats file",
         {"list"},
         0,
         "",
         "",
         damagedNames,
         {},
         "^[]0;x^G"},
        {"and the report of a print of one",
         {"print", "\x1b]0", "-o", "x.txt"},
         0,
         "",
         "",
         {},
         {"x.txt", "SUMWELL3.LOG"},
         "^[]0;x^G:"},
        {"damaged lines, told once",
         {"log"},
         0,
         "SUMWELL3.LOG: 7 damaged lines skipped (lines 1, 3, 5, 6, 7, ...)",
         "",
         damagedLog,
         {},
         "Addition"},
        {"a folder in the log's place",
         {"log"},
         1,
         "cannot read SUMWELL3.LOG: it is a folder",
         "",
         logAsFolder},
        {"a reprint from it", {"reprint", "417"}, 1, "cannot read SUMWELL3.LOG: it is a folder"},
    };
    for (const ScriptCase& c : cases) runCase(dir_, c);
}

TEST_F(VerbsInScripts, ACodeSeveralRunsCarryIsAQuestionBack) {
    classroom(dir_);
    std::string record = logLines(dir_).at(0);
    std::string older = record;
    older.replace(older.find("\"date\":\"") + 8, 10, "2026-01-15");
    std::ofstream(dir_ / "SUMWELL3.LOG", std::ios::binary | std::ios::trunc) << older << '\n'
                                                                             << record << '\n';
    // The older record stands first in the log but is offered as run 2, and the whole question is
    // looked for on stderr.
    VerbRun both = runVerbIn(dir_, {"reprint", firstCode(dir_), "-o", "again.txt"});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.err.starts_with("sumwell3: 2 runs carry the code " + firstCode(dir_) +
                                     "; pick one with --date or --run N:\n"))
        << both.err;
    EXPECT_NE(both.err.find("  --run 2  2026-01-15"), std::string::npos) << both.err;
    EXPECT_FALSE(fs::exists(dir_ / "again.txt"));
}

// A folder on a file system of 64 kB, filled up to its last block.
class FullDisk {
  public:
    explicit FullDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at);
        // Mounting needs privileges. When it fails, the folder stays an ordinary one on the host's
        // disk, and mounted() tells the caller so.
        mounted_ = mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    // A FullDisk local to a test is destroyed before TearDown runs, so the mount is gone when the
    // folder is removed. Copies are forbidden because each would unmount the same path.
    ~FullDisk() {
        if (mounted_) umount(at_.c_str());
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool mounted() const { return mounted_; }
    // Call this only when mounted() is true; elsewhere the loop would go on until the host's own
    // disk is full. The flush after each block matters, since a buffered write could report
    // success before the file system refuses it.
    void fill() {
        std::ofstream filler(at_ / "filler", std::ios::binary);
        std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
    }

  private:
    fs::path at_;
    bool mounted_ = false;
};

TEST_F(VerbsInScripts, ALogOnAFullDiskIsToldAndKeepsItsRecords) {
    FullDisk disk(dir_ / "class");
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
    fs::path room = dir_ / "class";
    writeFormats(room);
    ASSERT_EQ(runVerbIn(room, {"print", "Week", "-o", "first.txt"}).status, 0);
    // Blank lines, which hold no record, up to the end of the log's last
    // page of memory, so that the next record needs a page of its own.
    std::string log = readFile(room / "SUMWELL3.LOG");
    // Always adds at least one byte: 300 bytes grow to 4096, and 4096 to 8192. The log then ends
    // on a page boundary. This must be done before fill, which leaves no room for it.
    log.resize((log.size() / 4096 + 1) * 4096, '\n');
    std::ofstream(room / "SUMWELL3.LOG", std::ios::binary) << log;
    disk.fill();
    // To a file outside the full disk.
    VerbRun run =
        runVerbIn(room, {"print", "Share", "-o", "../share.txt"}, (dir_ / "stdout").string());
    // The sheet itself went to a file outside the full disk, so losing the record is a warning and
    // not a failure.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        run.err,
        "sumwell3: this run is not in the print log: SUMWELL3.LOG cannot be written (the disk "
        "is full)\n");
    std::string after = readFile(room / "SUMWELL3.LOG");
    // Compares the old length alone: bytes of a record begun and broken off may follow, but
    // nothing before them may change.
    EXPECT_EQ(after.substr(0, log.size()), log) << "the runs logged before are whole";
    fs::remove(room / "filler");
    VerbRun listed = runVerbIn(room, {"log"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find("Addition"), std::string::npos) << listed.out << listed.err;
}

}  // namespace
