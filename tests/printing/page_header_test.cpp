/*
 * Checks the heading lines that open a printed worksheet or answer page, the same heading as a
 * sample print, and the panel that shows where a page goes. The fixture writes a heading record
 * into SUMWELL3.HDR, startRun() loads it and draws the page codes into `run`, and header() builds
 * a page from `run` and splits its header into lines for one route. The file must therefore be
 * written before startRun(), and startRun() must come before header(), or the heading and codes
 * are missing from the lines.
 */
#include "printing/page_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "printing/page_builder.h"
#include "printing/page_panel.h"
#include "printing/page_text.h"
#include "shell/base/error_numbers.h"
#include "shell/base/key.h"
#include "support/test_app.h"

namespace {

const std::string date = "03-05-2026";  // the FixedClock's default day
const std::string six(6, ' ');

// Cuts as well as pads: a text longer than a record loses its end, and a shorter one is filled
// with blanks.
std::string padded(std::string text) {
    text.resize(HeadingLength, ' ');
    return text;
}

// Empty output passes, as a print abandoned before its first line leaves no line end to look for.
std::vector<std::string> printedLines(const std::string& bytes) {
    EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << "output does not end with a line end";
    return splitCrlfLines(bytes);
}

struct HeaderFixture : ::testing::Test {
    TestApp t;
    RunHeading run;
    WorksheetFormat format = newWorksheetFormat(Operation::Addition);
    ProblemSet problems;
    PrintSettings settings;

    // Two records stand back to back with no line end between them, so reading at a wrong place or
    // length would bring "Second heading" into the result.
    void writeHeaderFile(const std::string& firstRecord) {
        writeFileBytes(t.dir / "SUMWELL3.HDR", padded(firstRecord) + padded("Second heading"));
    }
    // The heading loaded and the codes drawn, as a print run starts.
    void startRun() { run = drawRunHeading(t.app.random, t.app.clock, loadActiveHeader(t.app)); }
    // Pages are numbered from 1 but stored from 0, so page 3 is element 2, and at() throws for a
    // number outside the plan. The pages are built anew on each call; what ties one call to the
    // next is `run`, which holds the codes.
    PrintedPage page(int number, PageKind kind) {
        RunPlan plan{format, problems, 5, settings};
        PageModel pages = kind == PageKind::Worksheet
                              ? buildWorksheetPages(plan, run, t.app.random, t.app.clock)
                              : buildAnswerPages(plan, run, t.app.random, t.app.clock);
        return pages.pages.at(static_cast<std::size_t>(number - 1));
    }
    std::vector<std::string> header(int number, PageKind kind, TextRoute route = TextRoute::Printer,
                                    const std::string& firstLine = "") {
        return printedLines(textOf(headerWrites(page(number, kind), route, firstLine)));
    }
    std::vector<std::string> lines() { return printedLines(t.printer.bytes); }
};

TEST(HeadingWithDate, PutsTheDateWhereThePlaceholderStands) {
    // The Z is character 70 of the record. The ten characters of the date replace the ten of the
    // placeholder, so the extra blank of a print run pushes the Z to place 71, where it is cut
    // off, while the sample keeps it.
    std::string leadRecord = padded("@DATE----| Mrs. Brown, Grade 5").substr(0, 69) + "Z";
    // 60 characters and the ten of the placeholder fill the record exactly, so the date lands in
    // places 61 to 70 and nothing moves.
    std::string tail = padded("Mrs. Brown").substr(0, 60) + DatePlaceholder;
    struct Case {
        std::string record;
        std::string printRun;
        std::string sample;
    } cases[] = {
        // A print run adds a blank after a leading date and loses character 70.
        {leadRecord, padded(date + "  Mrs. Brown, Grade 5"),
         date + padded(" Mrs. Brown, Grade 5").substr(0, 59) + "Z"},
        {tail, padded("Mrs. Brown").substr(0, 60) + date,
         padded("Mrs. Brown").substr(0, 60) + date},
        {padded("No date here"), padded("No date here"), padded("No date here")},
        {padded("In the @DATE----| middle"), padded("In the @DATE----| middle"),
         padded("In the @DATE----| middle")},
    };
    // The last case shows that a placeholder is replaced at the start or the end of a record; in
    // the middle it stays as plain text.
    for (const Case& c : cases) {
        EXPECT_EQ(headingWithDate(c.record, date), c.printRun) << c.record;
        EXPECT_EQ(headingWithDate(c.record, date).size(), 70u);
        EXPECT_EQ(sampleHeadingWithDate(c.record, date), c.sample) << c.record;
    }
}

TEST(HeadingWithDate, ShortSampleTextKeepsWhatStandsBeforeItsPlaceholder) {
    // The placeholder ends at character 15 here, not 70, so its place has to be found from the end
    // of the text given.
    EXPECT_EQ(sampleHeadingWithDate("Quiz " + DatePlaceholder, date), "Quiz " + date);
    EXPECT_EQ(sampleHeadingWithDate("", date), "");
}

TEST_F(HeaderFixture, WorksheetHeaderPrintsHeadingWithTrailingBlanksAndPageCode) {
    writeHeaderFile("Mrs. Brown");
    startRun();
    std::vector<std::string> printed = header(1, PageKind::Worksheet);
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(printed[0], "");
    EXPECT_EQ(printed[1], "");
    // On the printer route the heading keeps its full width, blanks included; the file route drops
    // them.
    EXPECT_EQ(printed[2], six + padded("Mrs. Brown"));
    // A code runs from 100 to 999 and is followed by a hyphen and the page number.
    EXPECT_TRUE(std::regex_match(printed[3], std::regex("      [1-9][0-9][0-9]-1"))) << printed[3];
    EXPECT_EQ(printed[3].substr(6, 3), run.codes[0]);
    EXPECT_EQ(printed[4], "");
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
}

TEST_F(HeaderFixture, LeadingDateHeadingAsPrinted) {
    writeHeaderFile("@DATE----| Class 4B");
    startRun();
    // The record has one blank after the placeholder and the printed line has two.
    EXPECT_EQ(header(1, PageKind::Worksheet)[2], six + padded(date + "  Class 4B"));
}

TEST_F(HeaderFixture, HeadingIsEmptyForBlankHeaderMissingFileOrMissingRecord) {
    struct Case {
        const char* what;
        bool createFile;
        std::string bytes;
    } cases[] = {
        {"blank header", true, padded(" Blank header")},
        {"no file", false, ""},
        {"empty file", true, ""},
        {"short record", true, "Half a rec"},
    };
    // A new TestApp for each case gives it a directory of its own, so the "no file" case can't
    // find the file the case before it wrote.
    for (const Case& c : cases) {
        TestApp fresh;
        if (c.createFile) writeFileBytes(fresh.dir / "SUMWELL3.HDR", c.bytes);
        RunHeading r =
            drawRunHeading(fresh.app.random, fresh.app.clock, loadActiveHeader(fresh.app));
        EXPECT_EQ(r.heading, "") << c.what;
    }
}

TEST_F(HeaderFixture, ZeroBytesInTheRecordReadAsBlanks) {
    // Seven letters and 63 zero bytes make one full record of 70.
    writeFileBytes(t.dir / "SUMWELL3.HDR", std::string("Room 12") + std::string(63, '\0'));
    EXPECT_EQ(loadActiveHeader(t.app), padded("Room 12"));
}

TEST_F(HeaderFixture, AbandonedHeaderFileErrorGivesEmptyHeadingAndRunGoesOn) {
    writeHeaderFile("Mrs. Brown");
    // The first file operation fails and Esc gives up on it at the error report, so the key has to
    // be queued before the load.
    t.files.failOperation(1, err::DiskNotReady);
    t.face.press(keys::Esc);
    EXPECT_EQ(loadActiveHeader(t.app), "");
    // The flag must end up clear here, since a heading that can't be read is left out and the
    // pages are still printed.
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Clear);
    // The error report is wiped from line 25.
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, std::string(80, ' '), 7, 1));
}

TEST_F(HeaderFixture, CodesAreKeptForLaterPagesAndAnswerPagesAndRedrawnNextRun) {
    writeHeaderFile("Mrs. Brown");
    startRun();
    std::vector<std::string> codeLines;
    for (int number = 1; number <= 3; ++number)
        codeLines.push_back(header(number, PageKind::Worksheet)[3]);
    for (int number = 1; number <= 3; ++number) {
        std::vector<std::string> printed = header(number, PageKind::Answer);
        // An answer page has one header line fewer than a worksheet, because its code stands in
        // the title line.
        ASSERT_EQ(printed.size(), 4u);
        EXPECT_EQ(printed[0], "");
        EXPECT_EQ(printed[1], "");
        // With a code of 417, the worksheet line is six blanks and "417-1": substr(6) leaves
        // "417-1" for the title, and substr(9) below leaves "-1".
        EXPECT_EQ(printed[2],
                  six + "ANSWER SHEET  " + codeLines[pageSlot(number)].substr(6) + "  Addition");
        EXPECT_EQ(printed[3], "");
    }
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(codeLines[pageSlot(number)].substr(9), "-" + std::to_string(number));

    auto firstCodes = run.codes;
    // The clock is one of the inputs of the draw, so it moves on before the second run.
    t.clock.advance(1);
    startRun();
    EXPECT_NE(run.codes, firstCodes);
}

TEST_F(HeaderFixture, TheCodesOfOneRunDifferFromEachOther) {
    // Five codes of 900 repeat one in about a hundred runs when each is drawn
    // on its own; a run's sheets are matched by them.
    writeHeaderFile("Mrs. Brown");
    // The step is 5592, which gives 3001 starting states spread over the whole 24-bit range.
    for (std::uint32_t start = 0; start < 0x1000000; start += 0x1000000 / 3000) {
        // Kept whole by the reseed before the codes.
        t.random.startFrom(start);
        startRun();
        // A set drops repeats, so it is smaller than the list of codes as soon as two of them
        // agree.
        std::set<std::string> codes(run.codes.begin(), run.codes.end());
        ASSERT_EQ(codes.size(), run.codes.size()) << "state " << start;
    }
}

TEST_F(HeaderFixture, FileHeaderHasTheSetPageCodesFirstAndNoTrailingBlanks) {
    writeHeaderFile("Mrs. Brown");
    startRun();
    // The blanks around the set-up codes are trimmed, and the codes take the place of the first
    // empty line.
    EXPECT_EQ(header(1, PageKind::Worksheet, TextRoute::File, "  \x1b&l66P  "),
              (std::vector<std::string>{"\x1b&l66P", "", six + "Mrs. Brown",
                                        six + run.codes[0] + "-1", ""}));
    // The same codes are passed for page 2, yet its first line stays empty: they belong to page 1
    // alone.
    EXPECT_EQ(header(2, PageKind::Worksheet, TextRoute::File, "\x1b&l66P")[0], "");
    // Changing the format after startRun() is enough, as the operation's name is taken from the
    // format when the page is built.
    format.operation = Operation::Variety;
    EXPECT_EQ(header(3, PageKind::Answer, TextRoute::File),
              (std::vector<std::string>{
                  "", "", six + "ANSWER SHEET  " + run.codes[2] + "-3  Variety", ""}));
}

TEST_F(HeaderFixture, FileHeaderOfBlankHeadingIsEmptyLine) {
    startRun();
    // No header file was written, so the heading is empty, and the six blanks of the margin go
    // with it.
    EXPECT_EQ(header(1, PageKind::Worksheet, TextRoute::File)[2], "");
}

TEST_F(HeaderFixture, PagePanelShowsDestinationAndPage) {
    drawPagePanel(t.app.console, PanelSide::Right, true, 1);
    EXPECT_TRUE(textWithColours(t.screen(), 19, 53, "  Downloading to  ", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 20, 53,
                                std::string(7, ' ') + "file" + std::string(7, ' '), 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 21, 53, "     Page ", 0, 3));
    // The label is ten characters wide, so the number, in a colour of its own, starts at column
    // 63; on the left eight characters lead from column 9 to 17.
    EXPECT_TRUE(textWithColours(t.screen(), 21, 63, " 1 ", 1, 3));

    drawPagePanel(t.app.console, PanelSide::Left, false, 2);
    EXPECT_TRUE(textWithColours(t.screen(), 25, 1, std::string(80, ' '), 3, 1));
    EXPECT_TRUE(textWithColours(t.screen(), 19, 9, "Downloading to", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 20, 9, "   printer    ", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 21, 9, "   Page ", 0, 3));
    EXPECT_TRUE(textWithColours(t.screen(), 21, 17, " 2 ", 1, 3));
}

TEST_F(HeaderFixture, SampleHeadingPrintsPlaceholderCodeAsOneJob) {
    std::string text = padded("Mrs. Brown").substr(0, 60) + DatePlaceholder;
    sampleHeadingPrinter(t.app)(text);
    // A sample draws no codes, so "###" stands where a run prints its three digits.
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "", six + text.substr(0, 60) + date,
                                                 six + "###-1", ""}));
    EXPECT_EQ(t.printer.jobsEnded, 1);

    // Without this, lines()[2] would still be the heading of the first sample.
    t.printer.bytes.clear();
    printSampleHeading(t.app, padded("@DATE----| Class 4B"));
    EXPECT_EQ(lines()[2], six + date + padded(" Class 4B").substr(0, 60));
}

TEST_F(HeaderFixture, SampleHeadingStopsAtAbandonedFirstLine) {
    // The first send fails and Esc abandons it; the flag stays set, and none of the later lines
    // may reach the printer.
    t.printer.failSend(1, err::PrinterFault);
    t.face.press(keys::Esc);
    printSampleHeading(t.app, padded("Mrs. Brown"));
    EXPECT_EQ(t.printer.bytes, "");
    EXPECT_EQ(t.app.abortFlag, AbortFlag::Abandoned);
}

}  // namespace
