/*
 * Drives the printers that makeSystemPrinter returns along their routes: a file or device path, a
 * command after "|", or the lp spooler when the setting is null. Bytes, codes and sheet ends go in
 * first and endJob closes the job, so some faults show at a send and others only at endJob. File
 * and command routes must deliver bytes unchanged, while the spooler must receive a PDF. The
 * spooler tests put a script named lp on PATH and look at what it was handed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/page_document.h"
#include "shell/base/error_numbers.h"
#include "shell/platform/printer_routes.h"
#include "support/pdf_reading.h"
#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

// Bytes of every kind a print run sends: text, printer codes, a form feed and
// PC characters from the upper half.
const std::string Job = std::string(
                            "AB\x1b@\x1b"
                            "C\x42",
                            7) +
                        std::string("\0\x0c", 2) + "\xc4\xb3\xf6\xf9" + "\r\n";

class ScopedPath {
  public:
    explicit ScopedPath(const std::string& path) {
        const char* old = std::getenv("PATH");
        // The old value is copied before setenv, because the pointer from getenv may no longer
        // hold it afterwards.
        saved_ = old ? old : "";
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", saved_.c_str(), 1); }

  private:
    std::string saved_;
};

void writeScript(const fs::path& path, const std::string& body) {
    writeFileBytes(path, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all);
}

TEST(TestPrinter, RecordsBytesAndFailsChosenSends) {
    TestPrinter printer;
    // Sends 2 and 3 fail, counting printText, printLine and send alike: "b" and "c" are refused
    // and leave no bytes, while "d" is the fourth call and goes through, which gives "ad\r\n".
    printer.failSend(2, err::OutOfPaper, 2);
    EXPECT_EQ(printer.printText("a"), 0);
    EXPECT_EQ(printer.printLine("b"), err::OutOfPaper);
    EXPECT_EQ(printer.send("c"), err::OutOfPaper);
    EXPECT_EQ(printer.printLine("d"), 0);
    EXPECT_EQ(printer.endJob(), 0);
    EXPECT_EQ(printer.bytes, "ad\r\n");
    EXPECT_EQ(printer.jobsEnded, 1);
}

TEST(SystemPrinter, FileSettingAppendsTheBytesUnchanged) {
    TempDir dir;
    writeFileBytes(dir / "lpt1", "before|");
    auto printer = makeSystemPrinter((dir / "lpt1").c_str());
    ASSERT_EQ(printer->send(Job), 0);
    ASSERT_EQ(printer->printLine("line"), 0);
    ASSERT_EQ(printer->endJob(), 0);
    ASSERT_EQ(printer->send("next job"), 0);
    ASSERT_EQ(printer->endJob(), 0);
    EXPECT_EQ(readFileBytes(dir / "lpt1"), "before|" + Job + "line\r\nnext job");
}

TEST(SystemPrinter, FileSettingThatCannotBeReachedIsAPrinterFault) {
    TempDir dir;
    // A device that is not there, a folder, a write that fails: all printer
    // faults, never a disk or file error.
    for (const fs::path& target : {dir / "missing" / "lp0", dir.path()}) {
        SCOPED_TRACE(target.string());
        auto printer = makeSystemPrinter(target.c_str());
        EXPECT_EQ(printer->send("x"), err::PrinterFault);
        EXPECT_EQ(printer->sendCodes("\x1b@"), err::PrinterFault);
    }
    // A device that says it has no room is out of paper.
    auto full = makeSystemPrinter("/dev/full");
    // On Linux each write to /dev/full fails for lack of space, and the fault must come from send
    // itself, before any endJob.
    EXPECT_EQ(full->send("x"), err::OutOfPaper);
}

TEST(SystemPrinter, RawRoutesGetCodesAndTextInTheirOrder) {
    TempDir dir;
    std::string setting = "|cat > '" + (dir / "out").string() + "'";
    for (const std::string& route : {(dir / "lpt1").string(), setting}) {
        SCOPED_TRACE(route);
        auto printer = makeSystemPrinter(route.c_str());
        printer->titleJob("Addition 417-1");
        ASSERT_EQ(printer->sendCodes("\x1b&l66P"), 0);
        ASSERT_EQ(printer->printLine("page"), 0);
        // Neither the title nor the sheet end may leave a byte on a raw route; the text expected
        // below has nothing between "page\r\n" and the next code.
        printer->endSheet();
        ASSERT_EQ(printer->sendCodes("\x1b(s3B"), 0);
        ASSERT_EQ(printer->printLine("more"), 0);
        ASSERT_EQ(printer->endJob(), 0);
    }
    const std::string expected = "\x1b&l66Ppage\r\n\x1b(s3Bmore\r\n";
    EXPECT_EQ(readFileBytes(dir / "lpt1"), expected);
    EXPECT_EQ(readFileBytes(dir / "out"), expected);
}

TEST(SystemPrinter, CommandSettingPipesEachJobUnchanged) {
    TempDir dir;
    // Appending matters: the second job starts the command again, so ">" would leave only "second"
    // at the end.
    std::string setting = "|cat >> '" + (dir / "out").string() + "'";
    auto printer = makeSystemPrinter(setting.c_str());
    ASSERT_EQ(printer->send(Job), 0);
    ASSERT_EQ(printer->printLine("end"), 0);
    ASSERT_EQ(printer->endJob(), 0);
    EXPECT_EQ(readFileBytes(dir / "out"), Job + "end\r\n");
    ASSERT_EQ(printer->send("second"), 0);
    ASSERT_EQ(printer->endJob(), 0);
    EXPECT_EQ(readFileBytes(dir / "out"), Job + "end\r\nsecond");
}

TEST(SystemPrinter, CommandThatFailsOrStopsReadingIsAPrinterFault) {
    auto failing = makeSystemPrinter("|cat >/dev/null; exit 3");
    // The command reads everything, so the send is accepted and its exit status 3 shows only at
    // endJob.
    ASSERT_EQ(failing->send("x"), 0);
    EXPECT_EQ(failing->endJob(), err::PrinterFault);

    // A command that reads nothing must not take the program down with SIGPIPE.
    auto deaf = makeSystemPrinter("|exit 0");
    // At 1 << 20, or 1,048,576 bytes, the job is larger than a default Linux pipe buffer, so it
    // cannot simply sit unread in the pipe. The result follows the exit status, here 0.
    ASSERT_EQ(deaf->send(std::string(1 << 20, 'x')), 0);
    EXPECT_EQ(deaf->endJob(), 0);
}

TEST(SystemPrinter, AJobThatCouldNotBeHandedOverIsKeptForTheRetry) {
    TempDir dir;
    // The command fails until its output folder exists.
    std::string setting = "|cat > '" + (dir / "later" / "out").string() + "'";
    auto printer = makeSystemPrinter(setting.c_str());
    ASSERT_EQ(printer->send(Job), 0);
    // The shell cannot open the redirection, so the command fails with the job still held; the
    // second endJob hands over the same bytes with no new send.
    EXPECT_EQ(printer->endJob(), err::PrinterFault);
    fs::create_directory(dir / "later");
    ASSERT_EQ(printer->endJob(), 0);
    EXPECT_EQ(readFileBytes(dir / "later" / "out"), Job);

    ASSERT_EQ(printer->send("dropped"), 0);
    printer->discardJob();
    ASSERT_EQ(printer->send("kept"), 0);
    ASSERT_EQ(printer->endJob(), 0);
    EXPECT_EQ(readFileBytes(dir / "later" / "out"), "kept");
}

// An `lp` that keeps its arguments and the document it was handed.
struct FakeSpooler {
    // Must stay declared before path, whose initialiser uses it; members are destroyed in reverse,
    // so PATH is restored before dir goes.
    TempDir dir;
    // In front of the real tools, which the test itself needs.
    ScopedPath path{dir.path().string() + ":" + std::getenv("PATH")};
    explicit FakeSpooler(const std::string& exit = "exit 0") {
        // The script writes its arguments one to a line, runs an empty loop that leaves the last
        // one in `last`, copies the file of that name to job.pdf and ends with the given exit
        // line.
        writeScript(dir / "lp", "printf '%s\\n' \"$@\" > '" + (dir / "args").string() +
                                    "'\nfor last; do :; done\ncp \"$last\" '" +
                                    (dir / "job.pdf").string() + "'\n" + exit);
    }
    std::string args() const { return readFileBytes(dir / "args"); }
    bool handedAJob() const { return fs::exists(dir / "args"); }
};

TEST(SystemPrinter, SpoolerGetsAPdfOfTheTextOnlyWithTitleAndQueue) {
    if (!pdfToolsAvailable()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are missing";
    FakeSpooler lp;
    auto printer = makeSystemPrinter(nullptr, "classroom");
    ASSERT_EQ(printer->sendCodes("\x1b&l6D\x1b&l66P"), 0);
    ASSERT_EQ(printer->printLine("first page \xc4\xc4 12 \xf6 3"), 0);
    printer->endSheet();
    ASSERT_EQ(printer->sendCodes("\x1b(s3B"), 0);
    ASSERT_EQ(printer->printLine("second page"), 0);
    printer->endSheet();
    printer->titleJob("Addition 417-1 to 417-2");
    ASSERT_EQ(printer->endJob(), 0);

    // The document's path is not known here, so the last part is taken from the actual arguments:
    // + 3 steps over "--\n". What comes before it is compared in full.
    EXPECT_EQ(lp.args(), "-t\nAddition 417-1 to 417-2\n-d\nclassroom\n--\n" +
                             lp.args().substr(lp.args().rfind("--\n") + 3));
    fs::path pdf = lp.dir / "job.pdf";
    ASSERT_EQ(pdfPageCount(pdf), 2);
    EXPECT_EQ(pdfTitle(pdf), "Addition 417-1 to 417-2");
    auto pages = pdfPageLines(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(wordsOf(pages[0].at(0)), "first page 12 \u00f7 3") << "the box line is drawn";
    EXPECT_EQ(wordsOf(pages[1].at(0)), "second page");
    // Dropping just the escape byte would leave the rest of a code, such as "l66P", as text on the
    // page.
    for (const auto& page : pages)
        for (const std::string& line : page) {
            EXPECT_EQ(line.find("l66P"), std::string::npos) << line;
            EXPECT_EQ(line.find("(s3B"), std::string::npos) << line;
        }
}

// A typeset job: the page document set on its paper, which the queue is
// told as the job's media.
TEST(SystemPrinter, SpoolerTypesetsADocumentOnThePaperItNames) {
    if (!pdfToolsAvailable()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are missing";
    FakeSpooler lp;
    auto printer = makeSystemPrinter(nullptr, "classroom");
    ASSERT_TRUE(printer->typesets());
    PrintedPage page;
    page.code = "417";
    page.rows = {{{{{{7, {{PieceKind::Number, "12.5"}}}}},
                   {{{5, {{PieceKind::Sign, "+"}, {PieceKind::Number, " 3.25"}}}}}},
                  3}};
    std::string document =
        encodePageDocument({{"letter", 612, 792}, 0, "Addition 417-1", {{"Addition", {page}}}});
    ASSERT_EQ(printer->sendDocument(document, "letter"), 0);
    printer->titleJob("Addition 417-1");
    ASSERT_EQ(printer->endJob(), 0);

    EXPECT_EQ(lp.args(), "-t\nAddition 417-1\n-d\nclassroom\n-o\nmedia=letter\n--\n" +
                             lp.args().substr(lp.args().rfind("--\n") + 3));
    fs::path pdf = lp.dir / "job.pdf";
    ASSERT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(pdfPageSize(pdf), "612 x 792");
    EXPECT_EQ(pdfTitle(pdf), "Addition 417-1");
    std::vector<std::string> words;
    auto pages = pdfPageLines(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // Blank lines are passed over, so the check covers the words and their order but not the
    // spacing; the "+" and " 3.25" pieces must come out on one line.
    for (const std::string& line : pages[0])
        if (!wordsOf(line).empty()) words.push_back(wordsOf(line));
    EXPECT_EQ(words, (std::vector<std::string>{"417-1", "12.5", "+ 3.25"}));
}

TEST(SystemPrinter, SpoolerHandsOverNoJobOfCodesAlone) {
    FakeSpooler lp;
    auto printer = makeSystemPrinter(nullptr);
    ASSERT_EQ(printer->sendCodes("\x1b(s3B"), 0);
    printer->endSheet();
    EXPECT_EQ(printer->endJob(), 0);
    EXPECT_FALSE(lp.handedAJob()) << "a bold-on code must not cost a sheet";
}

TEST(SystemPrinter, SpoolerThatCannotRenderIsAPrinterFault) {
    FakeSpooler lp;
    // In force while the printer is made and at the first endJob, gone before the second. As that
    // one succeeds, the printer must not hold on to a paper chosen earlier.
    setenv("SUMWELL_PAPER", "no-such-paper", 1);
    auto printer = makeSystemPrinter(nullptr);
    ASSERT_EQ(printer->printLine("page"), 0);
    EXPECT_EQ(printer->endJob(), err::PrinterFault);
    unsetenv("SUMWELL_PAPER");
    EXPECT_FALSE(lp.handedAJob());
    EXPECT_EQ(printer->endJob(), 0) << "the kept job goes out on the retry";
    EXPECT_TRUE(lp.handedAJob());
}

TEST(SystemPrinter, MissingSpoolerFailsAtTheFirstSend) {
    TempDir dir;
    // PATH is this empty folder alone, so no lp can be found until the script is written; that
    // script names /bin/cat in full for the same reason.
    ScopedPath path(dir.path().string());
    auto printer = makeSystemPrinter("");
    EXPECT_EQ(printer->send("page"), err::PrinterFault);
    EXPECT_EQ(printer->endJob(), 0) << "nothing was accepted, so nothing is spooled";

    // The spooler turns up: the retried send goes through.
    writeScript(dir / "lp", "/bin/cat > /dev/null");
    EXPECT_EQ(printer->send("page"), 0);
    EXPECT_EQ(printer->endJob(), 0);
}

TEST(SystemPrinter, RefusingSpoolerIsAPrinterFault) {
    TempDir dir;
    writeScript(dir / "lp", "exit 1");
    ScopedPath path(dir.path().string());
    auto printer = makeSystemPrinter(nullptr);
    // lp exists, so the send is accepted; its refusal is known only once it has run.
    ASSERT_EQ(printer->send("page"), 0);
    EXPECT_EQ(printer->endJob(), err::PrinterFault);
}

}  // namespace
