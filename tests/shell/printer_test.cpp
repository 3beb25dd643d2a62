/*
 * Sends jobs to files, shell commands and a scripted lp in temporary folders and compares the
 * bytes that arrive. The setting picks the route: a path is appended to, a leading | starts a
 * command, and a null setting uses the lp found on PATH. Bytes go in through send, and endJob
 * finishes the job and reports a command's failure; a job that failed there stays for another
 * endJob or for discardJob.
 */
#include "shell/platform/printer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/base/error_numbers.h"
#include "test_app.h"

namespace {

namespace fs = std::filesystem;

// Bytes of every kind a print run sends: text, printer codes, a form feed and
// PC characters from the upper half.
const std::string kJob = std::string(
                             "AB\x1b@\x1b"
                             "C\x42",
                             7) +
                         std::string("\0\x0c", 2) + "\xc4\xb3\xf6\xf9" + "\r\n";

// Replaces PATH for the whole process until the end of the scope. It is declared before the
// printer, so the printer is destroyed while the replacement still holds.
class ScopedPath {
  public:
    explicit ScopedPath(const std::string& path) {
        const char* old = std::getenv("PATH");
        // Copied before setenv, which may invalidate the pointer getenv returned.
        saved_ = old ? old : "";
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", saved_.c_str(), 1); }

  private:
    std::string saved_;
};

// The script needs the execute permission to be found as a command. Bodies name /bin/cat in full
// because PATH then holds only the test's folder.
void writeScript(const fs::path& path, const std::string& body) {
    writeFileBytes(path, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all);
}

TEST(TestPrinter, RecordsBytesAndFailsChosenSends) {
    TestPrinter printer;
    // Failures start at the second send and last for two, so "b" and "c" are refused and leave no
    // bytes. printText and printLine count as sends too.
    printer.failSend(2, err::OutOfPaper, 2);
    EXPECT_EQ(printer.printText("a"), 0);
    EXPECT_EQ(printer.printLine("b"), err::OutOfPaper);
    EXPECT_EQ(printer.send("c"), err::OutOfPaper);
    EXPECT_EQ(printer.printLine("d"), 0);
    EXPECT_EQ(printer.endJob(), 0);
    EXPECT_EQ(printer.bytes, "ad\r\n");
    EXPECT_EQ(printer.jobsEnded, 1);
}

// Earlier content stays, and the end of a job adds nothing: the second job follows the first
// directly.
TEST(SystemPrinter, FileSettingAppendsTheBytesUnchanged) {
    TempDir dir;
    writeFileBytes(dir / "lpt1", "before|");
    auto printer = makeSystemPrinter((dir / "lpt1").c_str());
    ASSERT_EQ(printer->send(kJob), 0);
    ASSERT_EQ(printer->printLine("line"), 0);
    ASSERT_EQ(printer->endJob(), 0);
    ASSERT_EQ(printer->send("next job"), 0);
    ASSERT_EQ(printer->endJob(), 0);
    EXPECT_EQ(readFileBytes(dir / "lpt1"), "before|" + kJob + "line\r\nnext job");
}

TEST(SystemPrinter, FileSettingReportsAFailedOpen) {
    TempDir dir;
    auto printer = makeSystemPrinter((dir / "missing" / "lpt1").c_str());
    EXPECT_EQ(printer->send("x"), err::FileNotFound);
}

// The command runs once per job, and >> gathers both results. The file is read right after endJob,
// so endJob has to wait for the command to finish.
TEST(SystemPrinter, CommandSettingPipesEachJobUnchanged) {
    TempDir dir;
    std::string setting = "|cat >> '" + (dir / "out").string() + "'";
    auto printer = makeSystemPrinter(setting.c_str());
    ASSERT_EQ(printer->send(kJob), 0);
    ASSERT_EQ(printer->printLine("end"), 0);
    ASSERT_EQ(printer->endJob(), 0);
    EXPECT_EQ(readFileBytes(dir / "out"), kJob + "end\r\n");
    ASSERT_EQ(printer->send("second"), 0);
    ASSERT_EQ(printer->endJob(), 0);
    EXPECT_EQ(readFileBytes(dir / "out"), kJob + "end\r\nsecond");
}

TEST(SystemPrinter, CommandThatFailsOrStopsReadingIsAPrinterFault) {
    // The command reads all its input, so only its exit status can make the job fail.
    auto failing = makeSystemPrinter("|cat >/dev/null; exit 3");
    ASSERT_EQ(failing->send("x"), 0);
    EXPECT_EQ(failing->endJob(), err::PrinterFault);

    // A command that reads nothing must not take the program down with SIGPIPE.
    auto deaf = makeSystemPrinter("|exit 0");
    // One mebibyte is more than a pipe normally buffers, so the write really meets the closed end.
    // The exit status 0 still decides the result.
    ASSERT_EQ(deaf->send(std::string(1 << 20, 'x')), 0);
    EXPECT_EQ(deaf->endJob(), 0);
}

// The second endJob runs the command again with the same bytes, without a new send. As >
// truncates, the file shows just the last job, so "kept" alone proves that "dropped" was
// discarded.
TEST(SystemPrinter, AJobThatCouldNotBeHandedOverIsKeptForTheRetry) {
    TempDir dir;
    // The command fails until its output folder exists.
    std::string setting = "|cat > '" + (dir / "later" / "out").string() + "'";
    auto printer = makeSystemPrinter(setting.c_str());
    ASSERT_EQ(printer->send(kJob), 0);
    EXPECT_EQ(printer->endJob(), err::PrinterFault);
    fs::create_directory(dir / "later");
    ASSERT_EQ(printer->endJob(), 0);
    EXPECT_EQ(readFileBytes(dir / "later" / "out"), kJob);

    ASSERT_EQ(printer->send("dropped"), 0);
    printer->discardJob();
    ASSERT_EQ(printer->send("kept"), 0);
    ASSERT_EQ(printer->endJob(), 0);
    EXPECT_EQ(readFileBytes(dir / "later" / "out"), "kept");
}

TEST(SystemPrinter, SpoolerGetsUtf8WithoutControlBytes) {
    TempDir dir;
    writeScript(dir / "lp", "/bin/cat > '" + (dir / "spooled").string() + "'");
    ScopedPath path(dir.path().string());
    auto printer = makeSystemPrinter(nullptr);
    ASSERT_EQ(printer->send(kJob), 0);
    ASSERT_EQ(printer->endJob(), 0);
    // Escape and NUL are removed, but the printable letters of the printer codes stay, as do form
    // feed, CR and LF. Upper-half bytes become their PC characters in UTF-8: C4 is ─, F6 is ÷.
    EXPECT_EQ(readFileBytes(dir / "spooled"), "AB@CB\f─│÷∙\r\n");
}

TEST(SystemPrinter, MissingSpoolerFailsAtTheFirstSend) {
    TempDir dir;
    ScopedPath path(dir.path().string());
    auto printer = makeSystemPrinter("");
    EXPECT_EQ(printer->send("page"), err::PrinterFault);
    EXPECT_EQ(printer->endJob(), 0) << "nothing was accepted, so nothing is spooled";

    // The spooler turns up: the retried send goes through.
    writeScript(dir / "lp", "/bin/cat > /dev/null");
    // The same printer object finds the new script, so an earlier failed search must not be
    // remembered.
    EXPECT_EQ(printer->send("page"), 0);
    EXPECT_EQ(printer->endJob(), 0);
}

// Unlike a missing lp, one that starts and then refuses shows only in its exit status, so send
// succeeds and endJob reports the fault.
TEST(SystemPrinter, RefusingSpoolerIsAPrinterFault) {
    TempDir dir;
    writeScript(dir / "lp", "exit 1");
    ScopedPath path(dir.path().string());
    auto printer = makeSystemPrinter(nullptr);
    ASSERT_EQ(printer->send("page"), 0);
    EXPECT_EQ(printer->endJob(), err::PrinterFault);
}

}  // namespace
