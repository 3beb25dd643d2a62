/*
 * Runs whole print jobs against a scratch directory and a recording printer, and checks the bytes,
 * the job titles and the screen areas left behind. A PrintRun draws two pages of problems when it
 * is built; a test then adds printer or heading files, queues keys and calls run. The keys follow
 * the order of the questions: the file name for file runs, an overwrite answer if asked, then
 * Enter or Esc at the answer offer. Where a test wants to see a question or message, it leaves the
 * key script short, so that KeyScriptExhausted stops the run with that screen still up.
 */
#include "printing/print_run.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "print_run_support.h"
#include "printing/problem_generator.h"
#include "shell/base/error_numbers.h"
#include "shell/base/key.h"
#include "shell/ui/screen_primitives.h"
#include "support/pdf_reading.h"
#include "support/test_app.h"

using namespace printtest;
namespace fs = std::filesystem;

namespace {

// The blanks in front of the heading and of the answer sheet title.
const std::string six(6, ' ');
// Set Page with a blank at either end: the printer gets all four bytes, the
// file's first line only the two in the middle.
const std::string paddedCodesPrinter = "Laser\r\nBold,27,69\r\nSet Page,32,27,38,32\r\n";

struct RunCase {
    Origin origin;
    Destination destination;
};

// One print run on two pages of problems drawn for it.
struct PrintRun {
    TestApp t;
    WorksheetFormat format = smallFormat();
    ProblemSet problems;

    PrintRun() {
        // Drawing the problems advances t.random, and the run draws its page codes from the same
        // generator afterwards. A test that wants equal codes twice has to save the generator
        // after this point.
        problems = generateProblems(t.random, t.clock, format, 2, PageMode::EachDifferent).problems;
    }
    // True means that the file name was cancelled. Finished runs, declined answers and runs
    // abandoned at an error all give false. The default of two pages matches the problems drawn
    // above.
    bool run(Destination destination, Origin origin = Origin::Setup, int pageCount = 2) {
        return runPrint(t.app, format, problems, pageCount, PrintSettings{}, origin, destination);
    }
    void installPrinter(const std::string& lines) { writeFileBytes(t.dir / "SUMWELL3.PRN", lines); }
    void writeHeading(std::string heading) {
        // The heading file gets exactly 70 characters: shorter text is padded with blanks and
        // longer text would be cut. "Mrs. Brown" thus prints with 60 blanks after it.
        heading.resize(70, ' ');
        writeFileBytes(t.dir / "SUMWELL3.HDR", heading);
    }
    std::vector<std::string> file(const std::string& name = "FILENAME.EXT") {
        return splitCrlfLines(readFileBytes(t.dir / name));
    }
    std::vector<std::string> printed() { return splitCrlfLines(t.printer.bytes); }
    // The areas every ended run clears (the page box too unless cancelled).
    std::string unclearedRunArea(Origin origin, bool pageBoxToo) {
        const ScreenBuffer& s = t.screen();
        // Setup uses one area, Browser two, whose findings are joined. The result is empty when
        // all is clear, else it starts with the first bad cell, such as "18,3".
        std::string left = origin == Origin::Setup ? firstUncleared(s, 18, 23, 3, 27)
                                                   : firstUncleared(s, 9, 21, 4, 31) +
                                                         firstUncleared(s, 18, 23, 52, 72);
        if (!pageBoxToo) return left;
        // The page box stands right beside the run's own area in Setup, from column 28 on, and in
        // columns 33 to 51 in Browser.
        return left + (origin == Origin::Setup ? firstUncleared(s, 18, 23, 28, 46)
                                               : firstUncleared(s, 18, 23, 33, 51));
    }
};

TEST(PrintRun, FileHoldsThePrinterLinesSaveTheDocumentedDifferences) {
    PrintRun r;
    r.writeHeading("Mrs. Brown");
    r.installPrinter(paddedCodesPrinter);
    // The copy is taken before the first run draws its page codes. Without putting it back, the
    // second run would draw from a later state and the line comparison could fail.
    Random before = r.t.random;
    r.t.face.press({keys::Enter, keys::Enter});  // FILENAME.EXT, then the answers
    EXPECT_FALSE(r.run(Destination::File));
    r.t.random = before;  // the same page codes for the printer
    r.t.face.press(keys::Enter);
    EXPECT_FALSE(r.run(Destination::Printer));

    std::vector<std::string> file = r.file();
    std::vector<std::string> printed = r.printed();
    // The answers start at index 132, after two pages of 66 lines; 14 answer lines bring the total
    // to 146.
    const int answersStart = 2 * WorksheetPageLines;
    ASSERT_EQ(file.size(), static_cast<std::size_t>(answersStart + 2 * answerPageLines));
    ASSERT_EQ(printed.size(), file.size());
    EXPECT_EQ(printed[0], " \x1b& ");
    EXPECT_EQ(file[0], "\x1b&");
    EXPECT_EQ(printed[2], six + "Mrs. Brown" + std::string(60, ' '));
    EXPECT_EQ(file[2], six + "Mrs. Brown");
    for (std::size_t i = 0; i < file.size(); ++i) {
        // The heading is the third line of a worksheet page, so indexes 2 and 68. The limit at
        // answersStart matters because index 134, the title of the first answer page, also leaves
        // 2 when divided by 66.
        bool headingLine = static_cast<int>(i) < answersStart && i % WorksheetPageLines == 2;
        // The first line loses blanks at both ends, the heading only those at its right, because
        // its left margin has to stay. Every other line must match byte for byte.
        std::string expected = i == 0        ? trimBoth(printed[i])
                               : headingLine ? trimRight(printed[i])
                                             : printed[i];
        EXPECT_EQ(file[i], expected) << "line " << i + 1;
    }
    // Each answer page carries the code of its worksheet page.
    std::regex codeLine("      ([1-9][0-9][0-9])-([12])");
    for (int page = 1; page <= 2; ++page) {
        std::smatch code;
        // The fourth line of a worksheet page holds its code: three digits without a leading zero,
        // a hyphen and the page number.
        const std::string& line = file[pageSlot(page) * WorksheetPageLines + 3];
        ASSERT_TRUE(std::regex_match(line, code, codeLine)) << line;
        EXPECT_EQ(code[2], std::to_string(page));
        // The title is the third line of an answer page. For page 2 that is index 132 + 7 + 2 =
        // 141, and it must repeat the digits just matched on the worksheet.
        EXPECT_EQ(
            file[static_cast<std::size_t>(answersStart) + pageSlot(page) * answerPageLines + 2],
            six + "ANSWER SHEET  " + code[1].str() + "-" + std::to_string(page) + "  Addition");
    }
}

TEST(PrintRun, SetPageCodesOpenTheOutput) {
    struct Case {
        const char* installed;  // nullptr: no installed-printer file
        std::string codes;
    } cases[] = {
        {nullptr, ""},
        {"None\r\n", ""},
        {"Laser\r\nBold,27,69\r\n", ""},
        {"Laser\r\nSet Page,27,38,108,54,54,68\r\nBold,27,69\r\n", "\x1b&l66D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed ? c.installed : "no printer file");
        PrintRun toFile;
        if (c.installed) toFile.installPrinter(c.installed);
        // Enter takes the offered name and Esc declines the answers, so just the worksheet pages
        // are left to count.
        toFile.t.face.press({keys::Enter, keys::Esc});
        EXPECT_FALSE(toFile.run(Destination::File));
        std::vector<std::string> file = toFile.file();
        ASSERT_EQ(file.size(), 2u * WorksheetPageLines);
        // The listed numbers are byte values: 27,38,108,54,54,68 become ESC and "&l66D". Without a
        // Set Page entry the first line is still there, but empty, so the line count stays the
        // same.
        EXPECT_EQ(file[0], c.codes);
        EXPECT_EQ(file[1], "");
        EXPECT_EQ(file[WorksheetPageLines], "") << "only page 1 has the codes";

        PrintRun toPrinter;
        if (c.installed) toPrinter.installPrinter(c.installed);
        toPrinter.t.face.press(keys::Esc);
        EXPECT_FALSE(toPrinter.run(Destination::Printer));
        // The 4 stands for two line ends. With the six code bytes the first ten bytes are
        // compared; without codes the output must open with two empty lines.
        EXPECT_EQ(toPrinter.t.printer.bytes.substr(0, c.codes.size() + 4), c.codes + "\r\n\r\n");
        EXPECT_EQ(toPrinter.printed().size(), 2u * WorksheetPageLines);
    }
}

TEST(PrintRun, ExistingFileIsOverwrittenOnlyWhenEmptyOrConfirmed) {
    struct Case {
        std::string existing;
        std::vector<Key> keys;  // after the name
    } cases[] = {
        {"", {keys::Esc}},                   // no question for an empty file
        {"old\r\n", {"x", "y", keys::Esc}},  // other keys are ignored
    };
    for (const Case& c : cases) {
        PrintRun r;
        writeFileBytes(r.t.dir / "FILENAME.EXT", c.existing);
        r.t.face.press(keys::Enter);
        // In the second case "x" must leave the question standing, and a small "y" is enough to
        // accept. Esc then declines the answers in both cases.
        for (const Key& key : c.keys) r.t.face.press(key);
        EXPECT_FALSE(r.run(Destination::File));
        // An exact count shows that the old text was replaced: appending to "old" would give 133
        // lines.
        EXPECT_EQ(r.file().size(), 2u * WorksheetPageLines) << c.existing;
    }
}

TEST(PrintRun, OverwriteQuestionStandsCentredOnLine25) {
    PrintRun r;
    writeFileBytes(r.t.dir / "TEST.TXT", "old\r\n");
    r.t.face.press(keys::CtrlBackspace);
    r.t.face.type("TEST.TXT");
    r.t.face.press(keys::Enter);
    EXPECT_THROW(r.run(Destination::File), KeyScriptExhausted);
    const std::string question = " TEST.TXT already exists - Overwrite Y/N ";
    // The question is 41 characters long and fills columns 20 to 60. With 19 blanks before it and
    // 20 after it the whole line of 80 is checked, including the different background on either
    // side.
    EXPECT_TRUE(textWithColours(r.t.screen(), 25, 1, std::string(19, ' '), 7, 1));
    EXPECT_TRUE(textWithColours(r.t.screen(), 25, 20, question, 7, 4));
    EXPECT_TRUE(textWithColours(r.t.screen(), 25, 61, std::string(20, ' '), 7, 1));
}

TEST(PrintRun, NoToOverwriteAsksAgainFromFilenameExt) {
    PrintRun r;
    writeFileBytes(r.t.dir / "TEST.TXT", "old\r\n");
    r.t.face.press(keys::CtrlBackspace);
    r.t.face.type("TEST.TXT");
    // After "n" the field offers FILENAME.EXT again, not the refused name, so the next Enter is
    // enough to take it. The last Esc declines the answers.
    r.t.face.press({keys::Enter, "n", keys::Enter, keys::Esc});
    EXPECT_FALSE(r.run(Destination::File));
    EXPECT_EQ(readFileBytes(r.t.dir / "TEST.TXT"), "old\r\n");
    EXPECT_EQ(r.file("FILENAME.EXT").size(), 2u * WorksheetPageLines);
}

TEST(PrintRun, EscInTheFileNameWritesNothingAndKeepsThePageBox) {
    for (Origin origin : {Origin::Setup, Origin::Browser}) {
        PrintRun r;
        // The box is put up first, so that the check for "Pages" can tell whether the run left it
        // alone.
        PagesBox(r.t.console, 1);
        r.t.face.press(keys::Esc);
        EXPECT_TRUE(r.run(Destination::File, origin));
        EXPECT_FALSE(std::filesystem::exists(r.t.dir / "FILENAME.EXT"));
        EXPECT_EQ(r.t.printer.bytes, "");
        EXPECT_EQ(r.t.text(20, 36, 5), "Pages") << "origin " << origin;
        // The page box is left out of this check, as a cancelled name has to keep it on the
        // screen.
        EXPECT_EQ(r.unclearedRunArea(origin, false), "") << "origin " << origin;
    }
}

TEST(PrintRun, AnswerOfferNamesTheDestination) {
    struct Case {
        RunCase run;
        int box;
        int wordColumn;
        std::string word;
    } cases[] = {
        {{Origin::Setup, Destination::Printer}, 6, 10, "to printer"},
        {{Origin::Setup, Destination::File}, 6, 12, "to file"},
        {{Origin::Browser, Destination::Printer}, 52, 56, "to printer"},
        {{Origin::Browser, Destination::File}, 52, 58, "to file"},
    };
    for (const Case& c : cases) {
        PrintRun r;
        // Only a file run asks for a name. A printer run goes straight to its pages, so its first
        // wait for a key is already the answer offer.
        if (c.run.destination == Destination::File) r.t.face.press(keys::Enter);
        EXPECT_THROW(r.run(c.run.destination, c.run.origin), KeyScriptExhausted);
        const ScreenBuffer& s = r.t.screen();
        // Positions count from the left edge of the box: the title starts five columns in, at
        // column 11 for Setup and 57 for Browser.
        EXPECT_TRUE(textWithColours(s, 19, c.box + 5, " ANSWERS ", 1, 3));
        EXPECT_TRUE(textWithColours(s, 20, c.box + 2, "<Enter> - output", 0, 3));
        EXPECT_TRUE(textWithColours(s, 21, c.wordColumn, c.word, 0, 3));
        // Fifteen characters of text and 65 blanks make up the full line, so leftovers of an
        // earlier message would be found.
        EXPECT_TRUE(textWithColours(s, 25, 1, "   <Esc> - exit" + std::string(65, ' '), 7, 1));
    }
}

TEST(PrintRun, EscAtTheAnswerOfferEndsWithoutAnswerPagesAndClearsTheRunAreas) {
    for (RunCase c :
         {RunCase{Origin::Setup, Destination::Printer}, RunCase{Origin::Setup, Destination::File},
          RunCase{Origin::Browser, Destination::Printer},
          RunCase{Origin::Browser, Destination::File}}) {
        SCOPED_TRACE("origin " + testing::PrintToString(c.origin));
        PrintRun r;
        // Drawn beforehand so that there is a page box to clear; otherwise the check at the end
        // would prove nothing about it.
        PagesBox(r.t.console, 1);
        bool toFile = c.destination == Destination::File;
        if (toFile) r.t.face.press(keys::Enter);
        r.t.face.press(keys::Esc);
        EXPECT_FALSE(r.run(c.destination, c.origin));
        std::vector<std::string> lines = toFile ? r.file() : r.printed();
        EXPECT_EQ(lines.size(), 2u * WorksheetPageLines);
        // The run returns false here, so the flag is what tells the caller that the answers were
        // declined.
        EXPECT_EQ(r.t.app.abortFlag, AbortFlag::Abandoned);
        EXPECT_EQ(r.unclearedRunArea(c.origin, true), "");
    }
}

TEST(PrintRun, PrinterFailingAtTheFirstPageEndsBeforeAnyProblem) {
    for (bool withSetPage : {false, true}) {
        SCOPED_TRACE(withSetPage ? "with Set Page" : "no printer installed");
        // This run has no keys and stops with the message up. The one below meets the same failure
        // and answers it with Esc.
        PrintRun shown;
        if (withSetPage) shown.installPrinter(paddedCodesPrinter);
        shown.t.printer.failSend(1, err::PrinterFault);
        EXPECT_THROW(shown.run(Destination::Printer), KeyScriptExhausted);
        EXPECT_NE(shown.t.row(25).find(" PRINTER NOT READY "), std::string::npos)
            << shown.t.row(25);

        PrintRun abandoned;
        if (withSetPage) abandoned.installPrinter(paddedCodesPrinter);
        abandoned.t.printer.failSend(1, err::PrinterFault);
        abandoned.t.face.press(keys::Esc);  // no answer offer follows
        EXPECT_FALSE(abandoned.run(Destination::Printer));
        // Nothing may have reached the printer, neither codes nor lines, since the first send
        // failed and was given up.
        EXPECT_EQ(abandoned.t.printer.bytes, "");
        EXPECT_EQ(abandoned.unclearedRunArea(Origin::Setup, true), "");
    }
}

TEST(PrintRun, WorksheetAndAnswersAreTwoJobsWithTheirPageCodes) {
    PrintRun r;
    r.installPrinter(paddedCodesPrinter);
    // The test printer puts this mark into its bytes at the end of a sheet, which makes the sheets
    // countable below.
    r.t.printer.sheetMark = "<sheet>";
    r.t.face.press(keys::Enter);  // the answers
    EXPECT_FALSE(r.run(Destination::Printer));
    ASSERT_EQ(r.t.printer.titles.size(), 2u);
    std::vector<std::string> printed = r.printed();
    // Both codes are read from the printed pages, at indexes 3 and 69, because they are random and
    // the job titles must name the same ones.
    const std::string code1 = trimBoth(printed[3]), code2 = trimBoth(printed[66 + 3]);
    ASSERT_TRUE(std::regex_match(code1, std::regex("[1-9][0-9][0-9]-1"))) << code1;
    EXPECT_EQ(r.t.printer.titles[0], "Addition " + code1 + " " + code2);
    EXPECT_EQ(r.t.printer.titles[1], "Addition answers " + code1 + " " + code2);
    // The set-up codes travel apart from the text, and every page ends its sheet.
    EXPECT_EQ(r.t.printer.codes, " \x1b& ");
    std::size_t marks = 0;
    // Moving one past the start of a found mark keeps the search from finding it again.
    for (std::size_t at = 0; (at = r.t.printer.bytes.find("<sheet>", at)) != std::string::npos;
         ++at)
        ++marks;
    // Two worksheet pages and two answer pages, each on a sheet of its own.
    EXPECT_EQ(marks, 4u);
}

TEST(PrintRun, ARefusedWorksheetJobIsReportedBeforeTheAnswerOffer) {
    PrintRun retried;
    retried.t.printer.failEndJob(err::PrinterFault);
    retried.t.face.press("x");        // any key: hand the same job over again
    retried.t.face.press(keys::Esc);  // then no answer pages
    EXPECT_FALSE(retried.run(Destination::Printer));
    // One ended job and none discarded show that the retry handed over the job it already had.
    // Printing the pages anew would have needed a second job.
    EXPECT_EQ(retried.t.printer.jobsEnded, 1);
    EXPECT_EQ(retried.t.printer.jobsDiscarded, 0);

    // Esc at the refusal has to drop the job and end the run. If the answer offer still came up,
    // the script would have no key for it and the run would throw.
    PrintRun abandoned;
    abandoned.t.printer.failEndJob(err::PrinterFault);
    abandoned.t.face.press(keys::Esc);  // drops the job; no answer offer follows
    EXPECT_FALSE(abandoned.run(Destination::Printer));
    EXPECT_EQ(abandoned.t.printer.jobsEnded, 0);
    EXPECT_EQ(abandoned.t.printer.jobsDiscarded, 1);
    EXPECT_EQ(abandoned.unclearedRunArea(Origin::Setup, true), "");

    PrintRun shown;
    shown.t.printer.failEndJob(err::PrinterFault);
    EXPECT_THROW(shown.run(Destination::Printer), KeyScriptExhausted);
    EXPECT_NE(shown.t.row(25).find(" PRINTER NOT READY "), std::string::npos) << shown.t.row(25);
    // The refusal must come up while the offer is still absent, or the user would be asked about
    // answers to a worksheet that was never accepted.
    EXPECT_EQ(shown.t.row(19).find(" ANSWERS "), std::string::npos)
        << "the answer offer is not up yet: " << shown.t.row(19);
}

TEST(PrintRun, EscAtARefusedAnswerJobKeepsTheWorksheetJob) {
    PrintRun r;
    // The added arguments let the worksheet job through and refuse the answer job, as the counts
    // of one ended and one discarded job confirm.
    r.t.printer.failEndJob(err::PrinterFault, 1, 1);
    r.t.face.press({keys::Enter, keys::Esc});  // the answers, then drop them at the refusal
    EXPECT_FALSE(r.run(Destination::Printer));
    EXPECT_EQ(r.t.printer.jobsEnded, 1);
    EXPECT_EQ(r.t.printer.jobsDiscarded, 1);
    ASSERT_EQ(r.t.printer.titles.size(), 1u);
    EXPECT_EQ(r.t.printer.titles[0].rfind("Addition ", 0), 0u) << r.t.printer.titles[0];
}

TEST(PrintRun, FileThatCannotBeOpenedEndsTheRun) {
    PrintRun shown;
    shown.t.face.press(keys::CtrlBackspace);
    shown.t.face.type("NODIR/X.TXT");
    shown.t.face.press(keys::Enter);
    EXPECT_THROW(shown.run(Destination::File), KeyScriptExhausted);
    EXPECT_NE(shown.t.row(25).find(" PATH NOT FOUND "), std::string::npos) << shown.t.row(25);

    PrintRun abandoned;
    abandoned.t.face.press(keys::CtrlBackspace);
    abandoned.t.face.type("NODIR/X.TXT");
    // Enter takes the name and Esc gives up at the error. No further key is queued, so neither a
    // second name field nor an answer offer may follow.
    abandoned.t.face.press({keys::Enter, keys::Esc});
    EXPECT_FALSE(abandoned.run(Destination::File)) << "an abandoned open is no cancelled name";
    EXPECT_EQ(abandoned.t.printer.bytes, "");
    EXPECT_EQ(abandoned.unclearedRunArea(Origin::Setup, true), "");
}

}  // namespace

namespace {

// A print run to a file of the name typed at the file-name field.
void typeFileName(TestApp& t, const std::string& name) {
    // The field opens with FILENAME.EXT in it, and typing without emptying it first would not give
    // the wanted name.
    t.face.press(keys::CtrlBackspace);
    t.face.type(name);
    t.face.press(keys::Enter);
}

// The words of every line of a PDF page that has any.
std::vector<std::string> pageWords(const std::vector<std::string>& lines) {
    // Lines without words are dropped, so an index counts lines of text and does not depend on the
    // vertical spacing. The heading is then entry 0 and the page code entry 1.
    std::vector<std::string> words;
    for (const std::string& line : lines)
        if (!wordsOf(line).empty()) words.push_back(wordsOf(line));
    return words;
}

// Two worksheet pages on sheets of their own; the two short answer pages
// follow one another on one sheet.
TEST(PrintRunPdf, APdfNameGetsTheTypesetPagesWithTheAnswersTaken) {
    if (!pdfToolsAvailable()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are missing";
    for (bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "with answers" : "without answers");
        PrintRun r;
        r.writeHeading("Mrs. Brown");
        // These codes spell ESC and "&l66P". They are installed so that the check for "l66P" below
        // can show that they stay out of the PDF text.
        r.installPrinter("Laser\r\nSet Page,27,38,108,54,54,80\r\n");
        // The mixed-case ending checks that the PDF route does not depend on small letters, and
        // that the file keeps the name as typed.
        typeFileName(r.t, "Week1.Pdf");
        r.t.face.press(answers ? keys::Enter : keys::Esc);
        EXPECT_FALSE(r.run(Destination::File));
        fs::path pdf = r.t.dir / "Week1.Pdf";
        EXPECT_EQ(readFileBytes(pdf).substr(0, 5), "%PDF-");
        // Two worksheet sheets, and one more that both answer pages share.
        ASSERT_EQ(pdfPageCount(pdf), answers ? 3 : 2);
        auto pages = pdfPageLines(pdf);
        ASSERT_EQ(pages.size(), answers ? 3u : 2u);
        std::string all;
        for (std::size_t p = 0; p < 2; ++p) {
            std::vector<std::string> words = pageWords(pages[p]);
            ASSERT_GE(words.size(), 2u);
            EXPECT_EQ(words[0], "Mrs. Brown");
            EXPECT_TRUE(
                std::regex_match(words[1], std::regex("[1-9][0-9][0-9]-" + std::to_string(p + 1))))
                << words[1];
            for (const std::string& w : words) all += w + "\n";
        }
        if (answers) {
            std::vector<std::string> words = pageWords(pages[2]);
            // Each match adds one, so 2 means that both answer titles stand on the third sheet.
            std::size_t titles = 0;
            for (const std::string& line : words)
                titles += std::regex_match(
                    line, std::regex("ANSWER SHEET [1-9][0-9][0-9]-[12] Addition"));
            EXPECT_EQ(titles, 2u) << all;
        }
        EXPECT_EQ(all.find("l66P"), std::string::npos) << "codes are no text";
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // title begins.
        EXPECT_EQ(pdfTitle(pdf).rfind("Addition ", 0), 0u) << pdfTitle(pdf);
    }
}

TEST(PrintRunPdf, ANewPdfNameIsTakenOnlyByTheCompletePdf) {
    PrintRun waiting;
    typeFileName(waiting.t, "new.pdf");
    // The key script ends at the answer offer.
    EXPECT_THROW(waiting.run(Destination::File), KeyScriptExhausted);
    EXPECT_FALSE(fs::exists(waiting.t.dir / "new.pdf")) << "nothing while the answers are offered";

    PrintRun failing;
    // A paper name that is not known makes the rendering fail. The variable belongs to the whole
    // process, so it is removed again after the run to keep later tests from failing too.
    setenv("SUMWELL_PAPER", "no-such-paper", 1);
    typeFileName(failing.t, "new.pdf");
    failing.t.face.press({keys::Esc, keys::Esc});  // no answers; give the PDF up
    EXPECT_FALSE(failing.run(Destination::File));
    unsetenv("SUMWELL_PAPER");
    // Searching for the name inside every entry also finds temporary files that carry it with
    // something before or after.
    for (const auto& entry : fs::directory_iterator(failing.t.dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("new.pdf"), std::string::npos)
            << "nothing of a PDF that was not made stays behind";
}

TEST(PrintRunPdf, APdfThatCannotBeRenderedLeavesTheOldFileWhole) {
    PrintRun r;
    writeFileBytes(r.t.dir / "OLD.PDF", "old");
    setenv("SUMWELL_PAPER", "no-such-paper", 1);
    typeFileName(r.t, "old.pdf");
    r.t.face.press({"Y", keys::Esc});  // overwrite, then no answers
    EXPECT_THROW(r.run(Destination::File), KeyScriptExhausted);
    EXPECT_NE(r.t.row(25).find(" DEVICE UNAVAILABLE "), std::string::npos) << r.t.row(25);

    PrintRun abandoned;
    writeFileBytes(abandoned.t.dir / "OLD.PDF", "old");
    typeFileName(abandoned.t, "old.pdf");
    // The third key is the one the first run lacked: it gives up the PDF at the error message. The
    // paper variable is still set from above, so the rendering fails here as well.
    abandoned.t.face.press({"Y", keys::Esc, keys::Esc});
    EXPECT_FALSE(abandoned.run(Destination::File));
    unsetenv("SUMWELL_PAPER");
    // Agreeing to overwrite is not enough to lose the old file; it may be replaced only by a
    // finished PDF.
    EXPECT_EQ(readFileBytes(abandoned.t.dir / "OLD.PDF"), "old");
    EXPECT_EQ(abandoned.unclearedRunArea(Origin::Setup, true), "");
    // The pattern has a dot on both sides because OLD.PDF itself has to be there and must not
    // count as a leftover.
    for (const auto& entry : fs::directory_iterator(abandoned.t.dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".OLD.PDF."), std::string::npos)
            << "no temporary file stays behind";
}

}  // namespace
