// The verbs on the test faces: a run printed from the menus and rebuilt from
// its page code, a saved format printed without the menus, and the answers
// to wrong names, numbers and files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/format_record.h"
#include "printing/print_log.h"
#include "printing/print_run.h"
#include "printing/print_run_support.h"
#include "printing/problem_generator.h"
#include "printing/run_log.h"
#include "render/page_document.h"
#include "shell/base/error_numbers.h"
#include "shell/base/key.h"
#include "support/file_size_cap.h"
#include "support/test_app.h"
#include "verbs/classroom.h"
#include "verbs/list_verb.h"
#include "verbs/logged_runs.h"
#include "verbs/run_verb.h"

using namespace printtest;

namespace {

// Any page's code leads to the whole run, with or without its page suffix, because the pages are
// rebuilt from the log record that holds all the codes.
TEST(Reprint, AFileRunComesBackByteForByteFromAnyOfItsCodes) {
    Classroom room;
    room.printFromMenus(Destination::File);
    std::string original = room.bytes("FILENAME.EXT");
    std::vector<PrintRecord> runs = room.runs();
    ASSERT_EQ(runs.size(), 1u);
    const PrintRecord& run = runs[0];
    // The record keeps codes without their suffix, and page 2 sits at index 1, so the file must
    // show codes[1] followed by -2.
    ASSERT_NE(original.find("      " + run.codes[1] + "-2"), std::string::npos);

    EXPECT_EQ(room.verb(room.reprint(run.codes[1] + "-2")), 0) << room.err.str();
    EXPECT_EQ(room.bytes("AGAIN.TXT"), original);
    EXPECT_EQ(room.verb(room.reprint(run.codes[0])), 0) << room.err.str();
    EXPECT_EQ(room.bytes("AGAIN.TXT"), original);

    // The worksheet pages and the answer pages on their own, split where the
    // first answer title starts.
    std::size_t answers = original.find("\r\n\r\n      ANSWER SHEET");
    ReprintRequest worksheets = room.reprint(run.codes[2], "SHEETS.TXT");
    worksheets.pages = ReprintPages::WorksheetsOnly;
    ReprintRequest key = room.reprint(run.codes[2], "KEY.TXT");
    key.pages = ReprintPages::AnswersOnly;
    EXPECT_EQ(room.verb(worksheets), 0);
    EXPECT_EQ(room.verb(key), 0);
    // Both parts are cut at the same offset, so together they give the original with nothing lost
    // or doubled. The blank lines before the first answer title belong to the answers.
    EXPECT_EQ(room.bytes("SHEETS.TXT"), original.substr(0, answers));
    EXPECT_EQ(room.bytes("KEY.TXT"), original.substr(answers));
    EXPECT_EQ(room.runs().size(), 1u) << "a reprint is not a new run";
}

TEST(Reprint, APrinterRunComesBackToThePrinterAndToAFile) {
    Classroom room;
    room.printFromMenus(Destination::Printer, smallFormat(Operation::Division));
    std::string printed = room.printer.bytes;
    const PrintRecord run = room.runs().at(0);
    // These are the bytes of the Set Page line in the classroom's printer file: 27 is escape, 38
    // is &, 108 is l, 54 and 54 are 66, and 80 is P.
    EXPECT_EQ(run.setPageCodes, "\x1b&l66P") << "the codes sent are logged";
    // Emptied so that the next comparison sees what the reprint sent and nothing of the first
    // printing.
    room.printer.bytes.clear();
    // An empty file name sends the reprint to the printer.
    EXPECT_EQ(room.verb(room.reprint(run.codes[0], "")), 0) << room.err.str();
    EXPECT_EQ(room.printer.bytes, printed);

    // The same run as the file would have had it.
    room.random = Random();
    // Where a reprint goes is decided by the request, not by the destination in the record, so a
    // printer run can be written to a file.
    EXPECT_EQ(room.verb(room.reprint(run.codes[0])), 0);
    std::vector<std::string> file = splitCrlfLines(room.bytes("AGAIN.TXT"));
    ASSERT_GT(file.size(), 3u);
    EXPECT_EQ(file[0], "\x1b&l66P");
    // The date field of the heading is filled in with the day of the run, month first.
    EXPECT_EQ(file[2], "      12-24-2026  Mrs. Brown, class 4");
    EXPECT_EQ(file[3], "      " + run.codes[0] + "-1");
}

// The decimal comma and the type size of a run are in its record, so that
// a reprint writes the pages as they were printed, whatever the
// environment says by then; --type-size asks for another size.
TEST(PrintVerb, TheDecimalMarkAndTypeSizeAreLoggedAndReprintedAsPrinted) {
    Classroom room;
    room.saveFormats({{"Week 1", smallFormat()}});
    // Makes the test printer take whole page documents, which the lambda below decodes to read
    // their type size.
    room.printer.typesetting = true;
    auto leastTypeSize = [&](std::size_t job) {
        std::string why;
        std::optional<PageDocument> document =
            decodePageDocument(room.printer.documents.at(job), why);
        EXPECT_TRUE(document) << why;
        // No type size is negative, so a document that cannot be decoded also fails the caller's
        // comparison, without an empty optional being read.
        return document ? document->minimumTypeSize : -1;
    };
    // The variable belongs to the whole process, so it is removed right after the run. The check
    // between is an EXPECT, which carries on after a failure and lets the removal happen. With the
    // variable gone, a comma in the reprint can come from the record alone.
    setenv("SUMWELL_DECIMAL_MARK", ",", 1);
    EXPECT_EQ(room.verb(PrintRequest{"Week", 1, false, false, {}, "", 20}), 0) << room.err.str();
    unsetenv("SUMWELL_DECIMAL_MARK");
    EXPECT_EQ(leastTypeSize(0), 20);
    const PrintRecord run = room.runs().at(0);
    EXPECT_EQ(run.settings.decimalMark, ',');
    EXPECT_EQ(run.settings.typeSize, 20);

    EXPECT_EQ(room.verb(room.reprint(run.codes[0])), 0) << room.err.str();
    std::vector<std::string> lines = splitCrlfLines(room.bytes("AGAIN.TXT"));
    ASSERT_GT(lines.size(), 6u);
    // Looks for the comma and for the absence of a point, so a line that mixed both marks would
    // fail too.
    EXPECT_NE(lines[5].find(','), std::string::npos) << lines[5];
    EXPECT_EQ(lines[5].find('.'), std::string::npos) << lines[5];

    ReprintRequest larger = room.reprint(run.codes[0], "");
    larger.typeSize = 24;
    EXPECT_EQ(room.verb(room.reprint(run.codes[0], "")), 0);
    EXPECT_EQ(room.verb(larger), 0);
    // Job 0 is the run itself, 1 the plain reprint and 2 the one with its own size; the reprint to
    // AGAIN.TXT adds no document.
    ASSERT_EQ(room.printer.documents.size(), 3u) << "the run printed no answers to rebuild";
    EXPECT_EQ(leastTypeSize(1), 20) << "as logged";
    EXPECT_EQ(leastTypeSize(2), 24) << "as asked";
}

// A part of a saved name is enough to find it, and the run made this way is logged like one from
// the menus.
TEST(PrintVerb, PrintsASavedFormatFoundAsLocateFindsItAndLogsIt) {
    Classroom room;
    WorksheetFormat week = smallFormat(Operation::Subtraction);
    room.saveFormats({{"Fractions B", smallFormat()}, {"Week 1", week}});
    PrintRequest request;
    request.name = "eek";  // inside "Week 1", the start of no name
    request.pages = 2;
    request.answers = true;
    request.outputFile = "week.txt";
    ASSERT_EQ(room.verb(request), 0) << room.err.str();

    std::vector<std::string> lines = splitCrlfLines(room.bytes("week.txt"));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * WorksheetPageLines + 2 * answerPageLines));
    EXPECT_EQ(lines[0], "\x1b&l66P");
    EXPECT_EQ(lines[2], "      12-24-2026  Mrs. Brown, class 4");
    std::vector<PrintRecord> runs = room.runs();
    ASSERT_EQ(runs.size(), 1u);
    const PrintRecord& run = runs[0];
    EXPECT_EQ(run.format.operation, Operation::Subtraction);
    EXPECT_EQ(run.format.answerDecimals, 1) << "the most the format allows";
    EXPECT_EQ(run.pageCount, 2);
    EXPECT_EQ(lines[2 * WorksheetPageLines + 2],
              "      ANSWER SHEET  " + run.codes[0] + "-1  Subtraction");
    EXPECT_EQ(room.out.str(),
              "Week 1: " + run.codes[0] + "-1 " + run.codes[1] + "-2 to week.txt\n");
    // In each subtraction problem on page 2 the top number is at least the bottom one, so no
    // answer falls below zero.
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_GE(run.problems.at(2, row, column).top, run.problems.at(2, row, column).bottom);

    // A run made by the verb must be as reprintable as one made from the menus, here by the code
    // of its second page.
    EXPECT_EQ(room.verb(room.reprint(run.codes[1] + "-2")), 0);
    EXPECT_EQ(room.bytes("AGAIN.TXT"), room.bytes("week.txt"));
}

TEST(PrintVerb, TheSamePagesAndThePrinterRoute) {
    Classroom room;
    room.saveFormats({{"Week 1", smallFormat()}});
    PrintRequest request;
    // The output file stays empty, which selects the printer.
    request.name = "Week";
    request.pages = 3;
    request.same = true;
    ASSERT_EQ(room.verb(request), 0) << room.err.str();
    // Answers would have gone out as a second job.
    EXPECT_EQ(room.printer.jobsEnded, 1) << "no answers asked for";
    std::vector<std::string> lines = splitCrlfLines(room.printer.bytes);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(3 * WorksheetPageLines));
    for (std::size_t line = 5; line < WorksheetPageLines; ++line)
        EXPECT_EQ(lines[line], lines[2 * WorksheetPageLines + line]) << line;
    EXPECT_EQ(room.runs().at(0).destination, Destination::Printer);
}

// One request the print verb must turn down, with the exit status and the whole error text
// expected; why merely labels a failed check.
struct Refusal {
    std::string why;
    PrintRequest request;
    // 2 where a value in the request is wrong in itself or for the format, 1 where the name
    // matches nothing or the file cannot be made.
    int status;
    std::string message;
};

TEST(PrintVerb, WrongNamesAndNumbersAreRefusedWithOneLine) {
    Classroom room;
    room.saveFormats({{"Times", smallFormat(Operation::Multiplication)}});
    // The limit for answer decimals depends on the format found: this multiplication format allows
    // 2, while the subtraction format in the earlier test allows 1. The verb can check it only
    // once the name has been matched, which is why the message names the format.
    const std::vector<Refusal> cases{
        {"a name no format has",
         {"Week", 1, false, false, {}, "", {}},
         1,
         "sumwell3: no saved format matches 'Week'; sumwell3 list shows them\n"},
        {"letter case counts",
         {"times", 1, false, false, {}, "", {}},
         1,
         "sumwell3: no saved format matches 'times'; sumwell3 list shows them\n"},
        {"a blank name",
         {"  ", 1, false, false, {}, "", {}},
         2,
         "sumwell3: NAME must not be blank\n"},
        {"too many answer decimals",
         {"Times", 1, false, true, 3, "", {}},
         2,
         "sumwell3: --answer-decimals 3 is out of range: 'Times' allows 0 to 2\n"},
        {"negative answer decimals",
         {"Times", 1, false, true, -1, "", {}},
         2,
         "sumwell3: --answer-decimals -1 is out of range: 'Times' allows 0 to 2\n"},
        {"a file that cannot be made",
         {"Times", 1, false, false, {}, "no/such/dir.txt", {}},
         1,
         "sumwell3: cannot write no/such/dir.txt: the folder is not there\n"},
    };
    // All cases share one room; verb() empties both streams first, so each message can be compared
    // whole.
    for (const Refusal& refusal : cases) {
        EXPECT_EQ(room.verb(refusal.request), refusal.status) << refusal.why;
        EXPECT_EQ(room.err.str(), refusal.message) << refusal.why;
    }
    EXPECT_FALSE(std::filesystem::exists(room.dir / "SUMWELL3.LOG")) << "nothing was printed";
}

TEST(PrintVerb, APrinterThatIsNotReadyFailsTheVerb) {
    Classroom room;
    room.saveFormats({{"Times", smallFormat(Operation::Multiplication)}});
    // The fault comes when the job is ended, not while pages are sent, so the verb must take the
    // result of ending the job into account before it reports success.
    room.printer.failEndJob(err::PrinterFault, 1000);
    EXPECT_EQ(room.verb(PrintRequest{"Times", 1, false, false, {}, "", {}}), 1);
    EXPECT_EQ(room.err.str(), "sumwell3: cannot print: the printer is not ready\n");
}

// Pages that cannot all be written fail the verb and leave the old file as
// it was; a full device is a full disk all the same.
TEST(PrintVerb, AFullDiskFailsTheVerbAndKeepsTheOldFile) {
    // On Linux, /dev/full refuses each write as a full disk would, so both names must end in the
    // same message.
    for (const std::string name : {"OLD.TXT", "/dev/full"}) {
        Classroom room;
        room.saveFormats({{"Times", smallFormat(Operation::Multiplication)}});
        writeFileBytes(room.dir / "OLD.TXT", "old\r\n");
        {
            // The cap lives just for this block: the old file is written before it starts, and the
            // checks below run after it has ended.
            FileSizeCap full(0);
            EXPECT_EQ(room.verb(PrintRequest{"Times", 1, false, false, {}, name, {}}), 1) << name;
        }
        EXPECT_EQ(room.err.str(), "sumwell3: cannot write " + name + ": the disk is full\n");
        EXPECT_EQ(room.bytes("OLD.TXT"), "old\r\n") << name;
        // A failed write must also clear away whatever temporary file it had begun.
        EXPECT_FALSE(temporaryFilesLeft(room.dir.path())) << name;
    }
}

// Both verbs need the formats file, and looking for it must not leave an empty one behind; the
// last check covers the two calls together.
TEST(Verbs, AMissingFormatsFileIsToldAndNotCreated) {
    Classroom room;
    EXPECT_EQ(room.verb(ListRequest{}), 1);
    EXPECT_EQ(room.err.str(), "sumwell3: no saved formats: SUMWELL3.DAT is not in " +
                                  room.dir.path().string() + "\n");
    EXPECT_EQ(room.verb(PrintRequest{"Week", 1, false, false, {}, "", {}}), 1);
    EXPECT_FALSE(std::filesystem::exists(room.dir / "SUMWELL3.DAT"));
}

TEST(Verbs, ListShowsTheFormatsInTheirOrder) {
    Classroom room;
    WorksheetFormat three = smallFormat();
    // The middle values show up between the outer ones in the listing: 1 digit gives 2/1/2 and 2
    // decimals give 1/2/1. A format with two numbers, such as the division one, lists two figures.
    three.middleDigits = 1;
    three.middleDecimals = 2;
    room.saveFormats({{"Week 2", three}, {"Share", smallFormat(Operation::Division)}});
    EXPECT_EQ(room.verb(ListRequest{}), 0);
    EXPECT_EQ(room.out.str(),
              FormatListHeading + "\n" +
                  "Week 2                Addition         3 x 3          2/1/2   1/2/1\n"
                  "Share                 Division         3 x 3          2/2     1/1\n");
}

// Page codes can repeat between runs. The second run here is a copy of the first with the same
// codes, but another date, operation and set of problems.
TEST(Reprint, SeveralRunsWithOneCodeAreListedAndPickedByDateOrNumber) {
    Classroom room;
    room.printFromMenus(Destination::File);
    PrintRecord older = room.runs().at(0);
    PrintRecord newer = older;
    newer.date = "2026-12-25";
    newer.format = smallFormat(Operation::Subtraction);
    newer.problems.at(1, 1, 1) = {45.5, 0, 12.5, Sign::Minus};
    // Skips just row 1, column 1, where the sum is 2, so the distinct first problem set above
    // survives. With the loop for pages 2 and 3, no addition problem is left in the subtraction
    // run.
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column)
            if (row + column > 2) newer.problems.at(1, row, column) = {50.5, 0, 10.5, Sign::Minus};
    for (int page = 2; page <= 3; ++page)
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 3; ++column)
                newer.problems.at(page, row, column) = {50.5, 0, 10.5, Sign::Minus};
    // The log grows at its end, so the newer run goes after the older one, while the listing must
    // turn that order round.
    writeFileBytes(room.dir / "SUMWELL3.LOG",
                   room.bytes("SUMWELL3.LOG") + encodePrintRecord(newer) + "\n");
    const std::string code = older.codes[0];

    EXPECT_EQ(room.verb(room.reprint(code)), 2) << "the caller must say which";
    std::string listing = room.err.str();
    EXPECT_NE(listing.find("2 runs carry the code " + code), std::string::npos) << listing;
    std::size_t first = listing.find("--run 1  2026-12-25");
    std::size_t second = listing.find("--run 2  2026-12-24");
    // Both positions are checked before they are compared, since a text not found gives the
    // largest possible position and would make the order check misleading.
    EXPECT_NE(first, std::string::npos) << listing;
    EXPECT_NE(second, std::string::npos) << listing;
    EXPECT_LT(first, second) << "newest first";
    EXPECT_NE(listing.find("first problem: 45.5 - 12.5"), std::string::npos) << listing;
    EXPECT_FALSE(std::filesystem::exists(room.dir / "AGAIN.TXT"));

    ReprintRequest byNumber = room.reprint(code);
    // Numbers count from the newest, so 2 is the run printed first, whose pages are in
    // FILENAME.EXT.
    byNumber.run = 2;
    EXPECT_EQ(room.verb(byNumber), 0) << room.err.str();
    EXPECT_EQ(room.bytes("AGAIN.TXT"), room.bytes("FILENAME.EXT"));

    ReprintRequest byDate = room.reprint(code, "NEWER.TXT");
    // The date is given here as the pages print it, month first, though the record holds
    // 2026-12-25; both forms must pick the run.
    byDate.date = "12-25-2026";
    EXPECT_EQ(room.verb(byDate), 0) << room.err.str();
    EXPECT_NE(room.bytes("NEWER.TXT").find("ANSWER SHEET  " + code + "-1  Subtraction"),
              std::string::npos);

    // A number beyond the listing is a usage error with status 2, whereas a well-formed date on
    // which nothing was printed is a search without result, status 1.
    byNumber.run = 3;
    EXPECT_EQ(room.verb(byNumber), 2);
    EXPECT_EQ(room.err.str(), "sumwell3: --run 3 is out of range: 1 to 2\n");
    ReprintRequest otherDay = room.reprint(code);
    otherDay.date = "2027-01-01";
    EXPECT_EQ(room.verb(otherDay), 1);
    EXPECT_EQ(room.err.str(),
              "sumwell3: no logged run carries the code " + code + " on 2027-01-01\n");
}

TEST(Reprint, ACommonCodeListsTheNewestTwentyAndAnyOfThemIsPickedByNumber) {
    Classroom room;
    room.printFromMenus(Destination::File);
    PrintRecord run = room.runs().at(0);
    std::string log = room.bytes("SUMWELL3.LOG");
    // Adds 25 later runs to the first, 26 in all. The zero in front of days below 10 keeps the
    // dates in the record's form, as in 2027-01-05.
    for (int day = 1; day <= 25; ++day) {
        PrintRecord later = run;
        later.date = "2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        log += encodePrintRecord(later) + "\n";
    }
    writeFileBytes(room.dir / "SUMWELL3.LOG", log);

    EXPECT_EQ(room.verb(room.reprint(run.codes[1])), 2);
    std::istringstream lines(room.err.str());
    std::vector<std::string> listing;
    for (std::string line; std::getline(lines, line);) listing.push_back(line);
    // One opening line, twenty runs and one closing line.
    ASSERT_EQ(listing.size(), 22u) << room.err.str();
    EXPECT_EQ(listing[0], "sumwell3: 26 runs carry the code " + run.codes[1] +
                              "; pick one with --date or --run N:");
    EXPECT_TRUE(listing[1].starts_with("  --run 1  2027-01-25")) << listing[1];
    // Run 1 is 25 January, so run 20 is 6 January. Days 5 to 1 are runs 21 to 25, and the original
    // run is 26.
    EXPECT_TRUE(listing[20].starts_with("  --run 20  2027-01-06")) << listing[20];
    EXPECT_EQ(listing[21], "  ... and 6 older ones (--run 21 to 26)");

    ReprintRequest oldest = room.reprint(run.codes[1]);
    // The cut at twenty limits the listing, not the choice, so a run that was not shown can still
    // be picked.
    oldest.run = 26;
    EXPECT_EQ(room.verb(oldest), 0) << room.err.str();
    EXPECT_EQ(room.bytes("AGAIN.TXT"), room.bytes("FILENAME.EXT"));
}

TEST(Reprint, ALineWhoseOpeningShowsAnotherRunIsPassedOverUndecoded) {
    Classroom room;
    room.printFromMenus(Destination::File);
    PrintRecord run = room.runs().at(0);
    PrintRecord other = run;
    int next = 100;
    for (int page = 1; page <= run.pageCount; ++page) {
        // Gives the copied record codes that the real run does not have. If the run held 100, the
        // search would move on to 101; counting up after each use keeps the new codes apart from
        // one another.
        while (std::find(run.codes.begin(), run.codes.end(), std::to_string(next)) !=
               run.codes.end())
            ++next;
        other.codes[pageSlot(page)] = std::to_string(next++);
    }
    // Damaged past its opening: no record, as decoding it would find.
    std::string damaged = encodePrintRecord(other);
    // The searched text is 11 characters long, so the four overwritten ones are the first inside
    // the opening string of the pages list. The codes at the start of the line stay readable.
    damaged.replace(damaged.find(",\"pages\":[\"") + 11, 4, "oops");
    writeFileBytes(room.dir / "SUMWELL3.LOG", room.bytes("SUMWELL3.LOG") + damaged + "\n");

    EXPECT_EQ(room.verb(room.reprint(run.codes[0])), 0);
    EXPECT_EQ(room.err.str(), "") << "the damaged line was never decoded";
    EXPECT_EQ(room.bytes("AGAIN.TXT"), room.bytes("FILENAME.EXT"));
    // The log verb has to decode each line to show it, so it does meet the damage, reports it and
    // still succeeds.
    EXPECT_EQ(room.verb(LogRequest{}), 0);
    EXPECT_EQ(room.err.str(), "sumwell3: SUMWELL3.LOG: line 2 is damaged and skipped\n");
}

TEST(Reprint, CodesAndDatesOfAWrongShapeAreUsageErrors) {
    Classroom room;
    // A code has three digits, the first not zero, and may end in a dash and a page from 1 to 5.
    // The list breaks each part in turn: too short, too long, a leading zero, page 6, no page, and
    // stray letters.
    for (const std::string code : {"41", "4170", "099", "417-6", "417-", "41a", "417-2x"}) {
        EXPECT_EQ(room.verb(room.reprint(code)), 2) << code;
        EXPECT_NE(room.err.str().find("is no page code"), std::string::npos) << code;
    }
    ReprintRequest badDate = room.reprint("417");
    badDate.date = "24.12.2026";
    EXPECT_EQ(room.verb(badDate), 2);
    // There is no log in this room, yet the malformed codes and date gave 2. Their shape is
    // therefore checked before the log is looked for, and a well-formed code gets as far as the
    // missing log.
    EXPECT_EQ(room.verb(room.reprint("417")), 1);
    EXPECT_EQ(room.err.str(),
              "sumwell3: no print log: SUMWELL3.LOG is not in " + room.dir.path().string() + "\n");
}

TEST(PrintLogVerb, ListsNewestFirstAndNamesADamagedLine) {
    Classroom room;
    room.printFromMenus(Destination::File);
    // Moves the clock between the runs so that their times tell them apart in the listing.
    room.clock.set(2026, 12, 24, 10, 5, 7);
    room.printFromMenus(Destination::Printer, smallFormat(Operation::Variety));
    std::vector<PrintRecord> runs = room.runs();
    ASSERT_EQ(runs.size(), 2u);
    std::string text = room.bytes("SUMWELL3.LOG");
    std::size_t firstEnd = text.find('\n');
    writeFileBytes(
        room.dir / "SUMWELL3.LOG",
        text.substr(0, firstEnd + 1) + "{\"v\":1,\"date\":\"2026-1\n" + text.substr(firstEnd + 1));

    EXPECT_EQ(room.verb(LogRequest{}), 0);
    EXPECT_EQ(room.err.str(), "sumwell3: SUMWELL3.LOG: line 2 is damaged and skipped\n");
    const PrintRecord& a = runs[0];
    const PrintRecord& b = runs[1];
    EXPECT_EQ(room.out.str(),
              "2026-12-24 10:05:07  Variety        3 pages  to printer  " + b.codes[0] + "-1 " +
                  b.codes[1] + "-2 " + b.codes[2] + "-3  printed with answers\n" +
                  "2026-12-24 09:15:00  Addition       3 pages  to file     " + a.codes[0] + "-1 " +
                  a.codes[1] + "-2 " + a.codes[2] + "-3  printed with answers\n");
}

// Each record tells how its run ended; `log` shows it, and `reprint`
// brings back what the run printed, with a warning for one that broke off.
TEST(PrintLogVerb, EachRunTellsHowItEndedAndAReprintBringsBackWhatItPrinted) {
    // One way for a run to end. print makes the run in a fresh room, and the other fields say what
    // log and reprint must then tell about it.
    struct Case {
        const char* why;
        std::function<void(Classroom&)> print;
        std::string ending;  // after the codes in `log`
        bool warned;         // reprint warns that the run did not print in full
        bool answersBack;
    };
    auto printVerb = [](bool answers, const std::string& file) {
        // Captures by value, because the answers flag and the file name belong to a call that is
        // over by the time the case runs.
        return [=](Classroom& room) {
            room.verb(PrintRequest{"Week", 2, false, answers, {}, file, {}});
        };
    };
    auto fromMenus = [](const Key& key) {
        return [=](Classroom& room) {
            ProblemSet problems =
                generateProblems(room.random, room.clock, smallFormat(), 2, PageMode::EachDifferent)
                    .problems;
            // One key is scripted: it answers the offer of the answers, or, where the printer
            // refuses the worksheets, the refusal itself.
            room.keys.press(key);
            runPrint(room.menus, smallFormat(), problems, 2, PrintSettings{}, Origin::Setup,
                     Destination::Printer);
        };
    };
    const std::vector<Case> cases{
        {"a file with answers", printVerb(true, "week.txt"), "printed with answers", false, true},
        {"a file without answers", printVerb(false, "week.txt"), "printed", false, false},
        {"the printer refusing the answers",
         [&](Classroom& room) {
             // The worksheets get through and the answers do not, so the record must name the
             // answers as the part that failed, and a plain reprint leaves them out.
             room.printer.failEndJob(err::PrinterFault, 1000, 1);
             printVerb(true, "")(room);
         },
         "failed: cannot print the answers: the printer is not ready", true, false},
        {"Esc at the menus' answer offer", fromMenus(keys::Esc), "printed", false, false},
        {"the menus' worksheets given up at a refusal",
         [&](Classroom& room) {
             room.printer.failSend(12, err::PrinterFault, 1000);
             fromMenus(keys::Esc)(room);
         },
         "given up: cannot print: the printer is not ready", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Classroom room;
        room.saveFormats({{"Week 1", smallFormat()}});
        c.print(room);
        // An unused key would mean that the run never asked the question the case is about.
        EXPECT_EQ(room.keys.keysLeft(), 0u);
        // Takes both faults off the printer before the log and reprint checks.
        room.printer.failEndJob(0, 0);
        room.printer.failSend(1, 0, 0);
        ASSERT_EQ(room.runs().size(), 1u);
        const PrintRecord run = room.runs()[0];
        EXPECT_EQ(room.verb(LogRequest{}), 0);
        EXPECT_EQ(room.out.str(), runSummary(run) + "  " + c.ending + "\n");

        EXPECT_EQ(room.verb(room.reprint(run.codes[0])), 0) << room.err.str();
        // Compares presence with the expected flag, so a warning on a run that printed in full
        // fails as surely as one left out.
        EXPECT_EQ(
            room.err.str().find("did not print in full (" + c.ending + ")") != std::string::npos,
            c.warned)
            << room.err.str();
        std::string again = room.bytes("AGAIN.TXT");
        EXPECT_EQ(again.find("ANSWER SHEET") != std::string::npos, c.answersBack);
        EXPECT_EQ(room.out.str().find("no answer pages") != std::string::npos, !c.answersBack);

        // Asking for the answers by themselves overrides how the run ended: the record holds the
        // problems, so the answers can be worked out even if they were not printed.
        ReprintRequest key = room.reprint(run.codes[0], "KEY.TXT");
        key.pages = ReprintPages::AnswersOnly;
        EXPECT_EQ(room.verb(key), 0) << "asked for, the answers come back all the same";
        EXPECT_NE(room.bytes("KEY.TXT").find("ANSWER SHEET"), std::string::npos);
    }
}

TEST(PrintLogVerb, ALogThatCannotBeOpenedIsAnErrorNotAMissingLog) {
    Classroom room;
    // A folder under the log's name exists but cannot be read as a file, which must not be
    // reported as if nothing had been logged.
    std::filesystem::create_directory(room.dir / "SUMWELL3.LOG");
    EXPECT_EQ(room.verb(LogRequest{}), 1);
    EXPECT_EQ(room.err.str(), "sumwell3: cannot read SUMWELL3.LOG: it is a folder\n");
}

TEST(PrintLogFile, ARecordCutShortDoesNotSwallowTheNext) {
    Classroom room;
    // Leaves out the line break, as a write broken off midway would. The next run must start a
    // line of its own, or its record would be joined to the fragment and both would be unreadable.
    writeFileBytes(room.dir / "SUMWELL3.LOG", "{\"v\":1,\"date\":\"2026-12");
    room.printFromMenus(Destination::File);
    std::vector<std::string> lines = room.logLines();
    ASSERT_EQ(lines.size(), 2u);
    PrintRecord record;
    EXPECT_FALSE(decodePrintRecord(lines[0], record));
    EXPECT_TRUE(decodePrintRecord(lines[1], record));
}

TEST(PrintLogFile, AnUnwritableLogIsToldOnceAndTheRunGoesOn) {
    Classroom room;
    std::filesystem::create_directory(room.dir / "SUMWELL3.LOG");
    ProblemSet problems =
        generateProblems(room.random, room.clock, smallFormat(), 2, PageMode::EachDifferent)
            .problems;
    // A second App on the room's printer, files, clock and generator, with a face that keeps the
    // texts it was shown, so the report can be counted afterwards.
    RecordingFace face;
    Console console(face);
    App app{console, room.printer, room.files, room.clock, room.random};
    face.press({keys::Enter, keys::Enter, "x"});  // the name, the answers, the report
    runPrint(app, smallFormat(), problems, 2, PrintSettings{}, Origin::Setup, Destination::File);
    EXPECT_EQ(face.keysLeft(), 0u);
    std::vector<std::string> reports = face.texts(25, 1, 80);
    // Goes through the texts recorded for row 25; the notice must appear once for the whole run,
    // although worksheets and answers are both written.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const std::string& line) {
                                return line.find(NotLoggedText) != std::string::npos;
                            }),
              1);
    EXPECT_EQ(splitCrlfLines(room.bytes("FILENAME.EXT")).size(),
              static_cast<std::size_t>(2 * WorksheetPageLines + 2 * answerPageLines));

    room.saveFormats({{"Week 1", smallFormat()}});
    // The verb still returns 0, since the pages were written; the lost log entry costs one line on
    // the error stream and nothing else.
    EXPECT_EQ(room.verb(PrintRequest{"Week", 2, false, true, {}, "week.txt", {}}), 0);
    EXPECT_NE(room.err.str().find("this run is not in the print log"), std::string::npos);
    std::string told = room.err.str();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(splitCrlfLines(room.bytes("week.txt")).size(),
              static_cast<std::size_t>(2 * WorksheetPageLines + 2 * answerPageLines));
}

}  // namespace
