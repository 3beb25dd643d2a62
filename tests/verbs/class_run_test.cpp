// Class runs on the test faces: a class of thirty printed to text, to PDF
// and to the printer, each pupil's pages found again by code, by pupil and
// by class, and every fault of a class file stopping the run before a page
// or a record is made.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "printing/problem_generator.h"
#include "support/pdf_reading.h"
#include "verbs/classroom.h"
#include "verbs/command_line.h"

using namespace printtest;

namespace {

// Subtraction of numbers with two places, the top from 50 to 59: a level
// of its own for some pupils.
WorksheetFormat levelTwo() {
    WorksheetFormat format = smallFormat(Operation::Subtraction);
    format.topDecimals = 2;
    format.bottomDecimals = 2;
    format.answerDecimals = 2;
    // The two ranges lie well apart, 50 to 59 and 10 to 20, so no subtraction gives a negative
    // answer.
    format.rangeMin[1] = 50;
    format.rangeMax[1] = 59;
    format.rangeMin[3] = 10;
    format.rangeMax[3] = 20;
    return format;
}

// A Classroom with two saved formats and a class file already in its folder. The names of the two
// types differ only in the case of one letter. Tests that need another roster write over 5B.txt or
// name a file of their own.
struct ClassRoom : Classroom {
    // The names in the order of the file and in its UTF-8 form, so that names[i] can be compared
    // with the record at the same position in the log.
    std::vector<std::string> names;

    // Thirty pupils; every third on "Level 2"; a comment and a blank line.
    ClassRoom() {
        saveFormats({{"Week 1", smallFormat()}, {"Level 2", levelTwo()}});
        std::string file = "# 5B, spring term\r\n\r\n";
        for (int i = 1; i <= 30; ++i) {
            // The "ë" of pupil 7 takes two bytes in UTF-8 but one in the PC character set, so this
            // name shows whether the printed text was converted.
            names.push_back("Pupil " + std::to_string(i) + (i == 7 ? " Zoë" : ""));
            // A TAB and a format name after the pupil override the format of the request. Pupils
            // 3, 6, 9 and so on to 30 get "Level 2", ten in all; the others have no TAB and take
            // the request's format.
            file += names.back() + (i % 3 == 0 ? "\tLevel 2" : "") + "\r\n";
        }
        writeFileBytes(dir / "5B.txt", file);
    }
    // Builds a request that differs between tests mainly in its output: an empty name sends the
    // run to the printer, and a name ending in .pdf makes a PDF instead of text.
    PrintRequest classRun(const std::string& output, bool answers = true) {
        PrintRequest request;
        // The beginning of a saved name is enough here: "Week" finds "Week 1".
        request.name = "Week";
        request.answers = answers;
        request.outputFile = output;
        request.classFile = "5B.txt";
        return request;
    }
    std::vector<std::string> lines(const std::string& name) { return splitCrlfLines(bytes(name)); }
};

// Compares the nine problems of page 1, with rows and columns counted from 1. One differing number
// is enough to make two sheets different.
bool sameProblems(const PrintRecord& a, const PrintRecord& b) {
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column) {
            const Problem& x = a.problems.at(1, row, column);
            const Problem& y = b.problems.at(1, row, column);
            if (x.top != y.top || x.bottom != y.bottom) return false;
        }
    return true;
}

// Answers the fewest decimal places that hold the value, or 5 if four are not enough. For 50.5 the
// first try fails, as 50.5 is half a unit from a whole number, and the second gives 505, so the
// answer is 1. The tolerance is needed because most decimal fractions are not exact in binary.
double placesOf(double value) {
    for (int places = 0; places <= 4; ++places)
        if (std::abs(value * std::pow(10, places) - std::round(value * std::pow(10, places))) <
            1e-6)
            return places;
    return 5;
}

TEST(ClassRun, ThirtyPupilsGetTheirOwnNamedSheetsAndOneKeyInRosterOrder) {
    ClassRoom room;
    ASSERT_EQ(room.verb(room.classRun("5B-sheets.txt")), 0) << room.err.str();
    EXPECT_EQ(room.err.str(), "");
    std::vector<std::string> lines = room.lines("5B-sheets.txt");
    // The thirty worksheets come first and the thirty answer pages after them, not in pairs. Later
    // index arithmetic depends on this count, so the test stops here if it is wrong.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(30 * (WorksheetPageLines + answerPageLines)));
    std::vector<PrintRecord> runs = room.runs();
    ASSERT_EQ(runs.size(), 30u);

    std::set<std::string> codes;
    const std::size_t keyStart = 30 * WorksheetPageLines;
    for (std::size_t i = 0; i < 30; ++i) {
        const PrintRecord& run = runs[i];
        ASSERT_TRUE(run.pupil);
        EXPECT_EQ(run.pupil->name, room.names[i]);
        EXPECT_EQ(run.pupil->classFile, "5B.txt");
        // The pupils' records of one run share this value, which ties them together as a class
        // run.
        EXPECT_EQ(run.pupil->classRun, runs[0].pupil->classRun) << "one class run";
        codes.insert(run.codes[0]);
        std::string shown = i == 6 ? "Pupil 7 Zo\x89" : room.names[i];  // ë in the PC set
        // The third line of each sheet carries the date, the heading and the pupil's name; the
        // line below it carries the code and the page number.
        EXPECT_EQ(lines[i * WorksheetPageLines + 2],
                  "      12-24-2026  Mrs. Brown, class 4  " + shown);
        EXPECT_EQ(lines[i * WorksheetPageLines + 3], "      " + run.codes[0] + "-1");
        // i counts from 0 and the roster from 1, so the 1 added here picks the same pupils as the
        // constructor did.
        bool levelTwoPupil = (i + 1) % 3 == 0;
        std::string operation = levelTwoPupil ? "Subtraction" : "Addition";
        std::size_t key = keyStart + i * answerPageLines;
        EXPECT_EQ(lines[key + 2],
                  "      ANSWER SHEET  " + run.codes[0] + "-1  " + operation + "  " + shown);
        const Problem& first = run.problems.at(1, 1, 1);
        double answer = levelTwoPupil ? first.top - first.bottom : first.top + first.bottom;
        // stod reads the first number on the line and ignores what follows. The tolerance is half
        // of the second decimal place, the finest that either format prints.
        EXPECT_NEAR(std::stod(lines[key + 4]), answer, 0.005) << lines[key + 4];
        if (!levelTwoPupil) continue;
        EXPECT_EQ(run.format.operation, Operation::Subtraction);
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 3; ++column) {
                const Problem& problem = run.problems.at(1, row, column);
                EXPECT_GE(problem.top, 50);
                // The upper limit of 59 applies to the whole part: with two places a top number
                // may reach 59.99, so the test is for less than 60.
                EXPECT_LT(problem.top, 60);
                EXPECT_LE(placesOf(problem.top), 2);
            }
    }
    EXPECT_EQ(codes.size(), 30u) << "codes distinct across the class";
    // Compares each pair once, 30 * 29 / 2 = 435 pairs, so two pupils with equal sheets are found
    // wherever they stand in the roster.
    for (std::size_t i = 0; i < 30; ++i)
        for (std::size_t j = i + 1; j < 30; ++j)
            EXPECT_FALSE(sameProblems(runs[i], runs[j])) << i << " and " << j;
    EXPECT_EQ(room.verb(LogRequest{}), 0);
    EXPECT_NE(
        room.out.str().find(runs[4].codes[0] + "-1  Pupil 5 (5B.txt)  printed with answers\n"),
        std::string::npos)
        << room.out.str();
}

// A pupil's pages from the class file come back by code and by name; the
// whole class by its file, and the older of two class runs by --run.
TEST(ClassRun, ReprintsByCodePupilAndClassAreByteForByte) {
    ClassRoom room;
    ASSERT_EQ(room.verb(room.classRun("class.txt")), 0) << room.err.str();
    std::string original = room.bytes("class.txt");
    const PrintRecord pupil = room.runs().at(4);
    const std::size_t sheet = 66 * 4, key = 30 * 66 + 7 * 4;
    std::vector<std::string> lines = room.lines("class.txt");
    std::string own;
    // Splitting took the CR LF off each line, so it is put back to compare whole files byte for
    // byte.
    for (std::size_t line = sheet; line < sheet + 66; ++line) own += lines[line] + "\r\n";
    for (std::size_t line = key; line < key + 7; ++line) own += lines[line] + "\r\n";

    EXPECT_EQ(room.verb(room.reprint(pupil.codes[0])), 0) << room.err.str();
    EXPECT_EQ(room.bytes("AGAIN.TXT"), own);
    ReprintRequest byName = room.reprint("", "NAMED.TXT");
    byName.pupil = "Pupil 5";
    EXPECT_EQ(room.verb(byName), 0) << room.err.str();
    EXPECT_EQ(room.bytes("NAMED.TXT"), own);
    ReprintRequest byClass = room.reprint("", "WHOLE.TXT");
    // The log holds the file as "5B.txt"; the leading "./" must not keep the run from being found.
    byClass.classFile = "./5B.txt";
    byClass.date = "2026-12-24";
    EXPECT_EQ(room.verb(byClass), 0) << room.err.str();
    EXPECT_EQ(room.out.str(), "5B.txt 2026-12-24 09:15:00: 30 pupils reprinted to WHOLE.TXT\n");
    EXPECT_EQ(room.bytes("WHOLE.TXT"), original);

    // The clock moves on within the same day, so the date alone no longer tells the two class runs
    // apart.
    room.clock.set(2026, 12, 24, 11, 0, 0);
    ASSERT_EQ(room.verb(room.classRun("later.txt", false)), 0);
    EXPECT_EQ(room.verb(byClass), 2) << "two class runs of the file that day";
    EXPECT_NE(room.err.str().find("  --run 2  2026-12-24 09:15:00  30 pupils"), std::string::npos)
        << room.err.str();
    // Runs are counted back from the newest: the run at 11:00 is 1, and the one at 09:15 is 2.
    byClass.run = 2;
    EXPECT_EQ(room.verb(byClass), 0) << room.err.str();
    EXPECT_EQ(room.bytes("WHOLE.TXT"), original);
    // A pupil's name without a run number is not refused as ambiguous but takes the latest run.
    // That one was printed without answers, so its bytes differ from the first.
    EXPECT_EQ(room.verb(byName), 0);
    EXPECT_NE(room.bytes("NAMED.TXT"), own) << "the pupil's latest run";
    byName.run = 2;
    EXPECT_EQ(room.verb(byName), 0);
    EXPECT_EQ(room.bytes("NAMED.TXT"), own);
    // Two class runs of thirty pupils make 60 records; the reprints between them added none.
    EXPECT_EQ(room.runs().size(), 60u) << "reprints are not logged";
}

TEST(ClassRun, ThePrinterGetsTheWorksheetsAndTheKeyAsTwoJobs) {
    for (bool typesetting : {false, true}) {
        ClassRoom room;
        room.printer.typesetting = typesetting;
        ASSERT_EQ(room.verb(room.classRun("")), 0) << room.err.str();
        EXPECT_EQ(room.printer.jobsEnded, 2) << typesetting;
        // A typesetting printer receives two documents and no raw bytes. Any other receives the
        // plain lines, 30 * (66 + 7) = 2190 of them. Both count two jobs.
        std::size_t expected = typesetting ? 0 : 30 * (WorksheetPageLines + answerPageLines);
        EXPECT_EQ(room.printer.documents.size(), typesetting ? 2u : 0u);
        EXPECT_EQ(splitCrlfLines(room.printer.bytes).size(), expected);
        EXPECT_EQ(room.runs().size(), 30u);
    }
}

TEST(ClassRun, APdfHasEachPupilsNameOnTheirSheetAndTheKeyAfter) {
    if (!pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils are not installed";
    ClassRoom room;
    ASSERT_EQ(room.verb(room.classRun("5B.pdf")), 0) << room.err.str();
    std::vector<std::vector<std::string>> pages = pdfPageLines(room.dir / "5B.pdf");
    // Only a lower limit is checked, because the number of pages the key fills depends on how it
    // is set.
    ASSERT_GT(pages.size(), 30u) << "the key after the worksheets";
    std::vector<PrintRecord> runs = room.runs();
    for (std::size_t i = 0; i < 30; ++i) {
        // Large type wraps the top line where the sheet ends.
        std::string top;
        for (std::size_t line = 0; line < pages[i].size(); ++line) {
            // The line with the code ends the top of the sheet. What came before it is joined, so
            // a name that wrapped to a second line is compared whole.
            if (pages[i][line].find(runs[i].codes[0] + "-1") != std::string::npos) break;
            top += " " + pages[i][line];
        }
        EXPECT_EQ(wordsOf(top), wordsOf("12-24-2026 Mrs. Brown, class 4 " + room.names[i]));
    }
    std::string key;
    // The key's pages are joined into one text, so an entry is found on whichever page it falls.
    for (std::size_t page = 30; page < pages.size(); ++page)
        for (const std::string& line : pages[page]) key += wordsOf(line) + "\n";
    std::size_t last = 0;
    for (std::size_t i = 0; i < 30; ++i) {
        // The line end after the name belongs to the search: without it, "Pupil 1" would also
        // match the start of "Pupil 10".
        std::size_t at =
            key.find(runs[i].codes[0] + "-1 " + ((i + 1) % 3 == 0 ? "Subtraction " : "Addition ") +
                     room.names[i] + "\n");
        ASSERT_NE(at, std::string::npos) << room.names[i];
        // Each entry must stand no earlier than the one before it, which proves the order without
        // fixing any position.
        EXPECT_GE(at, last) << "roster order";
        last = at;
    }
}

// Past 900 pages there are not codes enough for every page: each code is
// then drawn once for each page number, so code and page name one sheet.
TEST(ClassRun, TwoHundredPupilsOfFivePagesNeverShareACodeOnOnePage) {
    ClassRoom room;
    std::string file;
    // 200 pupils is the most a class run takes, and with five pages each they make 1000 sheets,
    // more than the 900 for which the codes suffice.
    for (int i = 1; i <= 200; ++i) file += "P" + std::to_string(i) + "\n";
    writeFileBytes(room.dir / "big.txt", file);
    PrintRequest request = room.classRun("big.txt", false);
    // classRun names 5B.txt whatever the output, so the class file has to be replaced here.
    request.classFile = "big.txt";
    request.pages = 5;
    ASSERT_EQ(room.verb(request), 0) << room.err.str();
    std::vector<PrintRecord> runs = room.runs();
    ASSERT_EQ(runs.size(), 200u);
    std::set<std::string> sheets;
    for (const PrintRecord& run : runs)
        for (int page = 1; page <= 5; ++page)
            sheets.insert(run.codes[pageSlot(page)] + "-" + std::to_string(page));
    // A set drops duplicates, so the full count of 1000 means that no pair of code and page came
    // up twice.
    EXPECT_EQ(sheets.size(), 1000u);
}

TEST(ClassRun, LongAndTwiceNamedPupilsArePrintedWithAWarning) {
    ClassRoom room;
    std::string longName(50, 'L');
    writeFileBytes(room.dir / "5B.txt", "Ann\n" + longName + "\nAnn\n");
    ASSERT_EQ(room.verb(room.classRun("out.txt", false)), 0);
    EXPECT_EQ(room.err.str(),
              "sumwell3: 5B.txt line 3: 'Ann' is also on line 1; both are printed\n"
              "sumwell3: 5B.txt line 2: the name '" +
                  longName + "' is too long for the top line of its pages; it is cut\n");
    std::vector<std::string> lines = room.lines("out.txt");
    ASSERT_EQ(lines.size(), 3u * WorksheetPageLines);
    EXPECT_EQ(lines[WorksheetPageLines + 2].size(), 80u) << "cut to the page's width";
    // Both pupils called Ann get a record of their own.
    EXPECT_EQ(room.runs().size(), 3u);
}

TEST(ClassRun, TheNamePlaceholderTakesThePupilsName) {
    ClassRoom room;
    std::string heading = "Name: @NAME      Mrs. Brown";
    heading.resize(70, ' ');
    writeFileBytes(room.dir / "SUMWELL3.HDR", heading);
    writeFileBytes(room.dir / "5B.txt", "Ann Lee\n");
    ASSERT_EQ(room.verb(room.classRun("out.txt", false)), 0) << room.err.str();
    // The name takes the place of @NAME and the text after it moves along: the six blanks stay, so
    // "Mrs. Brown" starts two columns further right, as "Ann Lee" is two characters longer than
    // the placeholder. The name is not added a second time at the end of the line.
    EXPECT_EQ(room.lines("out.txt").at(2), "      Name: Ann Lee      Mrs. Brown");
}

// One faulty class file and the report it must give. The message leaves out the program's name and
// the line end, which the test adds when comparing.
struct BadClass {
    std::string why;
    std::string file;  // the class file's text; "-" for none, "/" for a folder
    int status;
    std::string message;
};

TEST(ClassRun, EveryFaultOfAClassFileStopsTheRunBeforeAnythingIsPrinted) {
    std::string many;
    // The names are all different, so the count of 201, one over the limit, is their only fault.
    for (int i = 0; i < 201; ++i) many += "P" + std::to_string(i) + "\n";
    const std::vector<BadClass> cases{
        {"no such file", "-", 1, "cannot read the class file 5B.txt: the file is not there"},
        {"a folder", "/", 1, "cannot read the class file 5B.txt: it is a folder"},
        {"empty", "", 1, "the class file 5B.txt is empty"},
        {"only comments", "# nobody yet\n\n", 1, "5B.txt names no pupil"},
        {"a format no one saved", "Ann\nBen\tLevel 9\n", 1,
         "5B.txt line 2: no saved format matches 'Level 9'; sumwell3 list shows them"},
        {"an escape in a name", "Ann\nB\x1b[2Jen\n", 1, "5B.txt line 2 holds a control character"},
        {"not UTF-8", "Ann\n\xff\xfe\n", 1, "5B.txt line 2 is not UTF-8 text"},
        {"a format without a name", "Ann\n\tLevel 2\n", 1,
         "5B.txt line 2 has no name before its TAB"},
        {"more than 200 pupils", many, 1,
         "5B.txt names 201 pupils; a class run prints for 200 at most"},
    };
    for (const BadClass& bad : cases) {
        ClassRoom room;
        // The constructor has already written a good 5B.txt. It has to go first, or the missing
        // file would be there and the folder could not be made under that name.
        std::filesystem::remove(room.dir / "5B.txt");
        if (bad.file == "/")
            std::filesystem::create_directory(room.dir / "5B.txt");
        else if (bad.file != "-")
            writeFileBytes(room.dir / "5B.txt", bad.file);
        // The three outputs stand for the printer, a text file and a PDF; each must report the
        // same fault.
        for (const std::string output : {"", "out.txt", "out.pdf"}) {
            EXPECT_EQ(room.verb(room.classRun(output)), bad.status) << bad.why;
            EXPECT_EQ(room.err.str(), "sumwell3: " + bad.message + "\n") << bad.why;
        }
        EXPECT_EQ(room.printer.jobsEnded, 0) << bad.why;
        EXPECT_FALSE(std::filesystem::exists(room.dir / "out.txt")) << bad.why;
        EXPECT_FALSE(std::filesystem::exists(room.dir / "out.pdf")) << bad.why;
        // The log file does not exist until a run is recorded, so its absence shows that none of
        // the three attempts left a record.
        EXPECT_FALSE(std::filesystem::exists(room.dir / "SUMWELL3.LOG")) << bad.why;
    }
}

TEST(ClassRun, AnswerDecimalsALinesFormatCannotTakeAreWrongUsage) {
    ClassRoom room;
    writeFileBytes(room.dir / "5B.txt", "Ann\nBen\tWeek 1\n");
    PrintRequest request = room.classRun("out.txt");
    // "Level" picks "Level 2", which has two decimals, so Ann's line passes. Ben's line changes to
    // "Week 1", which allows one at most, and the report names that line and format. The status is
    // 2, for wrong usage, where a fault in the file itself gives 1.
    request.name = "Level";
    request.answerDecimals = 2;
    EXPECT_EQ(room.verb(request), 2);
    EXPECT_EQ(room.err.str(),
              "sumwell3: 5B.txt line 2: --answer-decimals 2 is out of range: 'Week 1' allows 0 "
              "to 1\n");
    EXPECT_FALSE(std::filesystem::exists(room.dir / "out.txt"));
}

TEST(ClassRun, TheCommandLineTakesOneOfCodePupilAndClass) {
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases{
        {{"reprint"}, "CODE, --pupil or --class"},
        {{"reprint", "417", "--pupil", "Ann"}, "excludes"},
        {{"reprint", "--pupil", "Ann", "--class", "5B.txt"}, "excludes"},
        {{"reprint", "--pupil", ""}, "--pupil: the name is empty"},
        {{"print", "Week", "--class", ""}, "--class: the file name is empty"},
    };
    for (const auto& [arguments, message] : cases) {
        // The parser expects the program's name as the first argument, as main receives it.
        std::vector<const char*> argv{"sumwell3"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::ostringstream out, err;
        CommandLine line = parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
        EXPECT_EQ(line.status, 2) << message;
        // Only a part of the report is looked for, so the wording around it may change.
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
}

}  // namespace
