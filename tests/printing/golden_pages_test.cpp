// Every route's bytes for a table of print runs, held against fixtures
// recorded from a run known to be right: the text file, the raw printer with
// its codes among the text, and the job titles. A change to how pages are
// made must leave every byte as it was. SUMWELL_RECORD_GOLDEN=1 writes the
// fixtures afresh (then look at the diff before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "printing/print_run.h"
#include "printing/print_run_support.h"
#include "printing/problem_generator.h"
#include "shell/base/key.h"
#include "support/test_app.h"

using namespace printtest;

namespace {

enum class HeadingForm { DateFirst, DateLast, Blank, NoFile };

// One row of the table. The name serves as both fixture file name and test name, so it must be
// unique and hold only letters, digits and underscores, as googletest demands of parameter names.
struct GoldenRun {
    const char* name;
    Operation operation;
    int across;
    int down;
    int pages;
    bool answers;
    PrintSettings settings;
    // The last three have defaults so that a row can stop early; a row that needs allTheSame must
    // spell out heading and setPage before it.
    HeadingForm heading = HeadingForm::DateFirst;
    bool setPage = true;
    bool allTheSame = false;
};

WorksheetFormat formatOf(const GoldenRun& run) {
    WorksheetFormat format = smallFormat(run.operation);
    format.problemsAcross = static_cast<std::int16_t>(run.across);
    format.problemsDown = static_cast<std::int16_t>(run.down);
    // Only these two operations get their own digits and ranges; a Variety run keeps what
    // smallFormat gives it.
    if (run.operation == Operation::Multiplication || run.operation == Operation::Division) {
        format.topDigits = 1;
        format.bottomDigits = 3;
        format.bottomDecimals = 2;
        format.rangeMin[1] = 2;
        format.rangeMax[1] = 9;
        format.rangeMin[3] = 100;
        format.rangeMax[3] = 999;
    }
    return format;
}

// The numbers are cast without a check, so the table can give line types and positions as raw
// values. A row that names no layout gets 5.
PrintSettings settingsOf(int lineType, int position, int layout = 5) {
    PrintSettings settings;
    settings.lineType = static_cast<LineType>(lineType);
    settings.numberPosition = static_cast<NumberPosition>(position);
    settings.divisionLayout = layout;
    return settings;
}

std::string headingRecord(HeadingForm form) {
    std::string text;
    if (form == HeadingForm::DateFirst) text = "@DATE----| Mrs. Brown, class 4";
    if (form == HeadingForm::DateLast) text = "Name ______________ Class 4";
    // The padding has to come before the replace: the DateLast text is 27 characters long, and a
    // replace at 60 would throw. Ten characters go over places 60 to 69, so the record stays 70
    // long.
    text.resize(70, ' ');
    if (form == HeadingForm::DateLast) text.replace(60, 10, "@DATE----|");
    return text;
}

// One classroom per route, so both routes start from the same state.
struct Room {
    TestApp t;

    explicit Room(const GoldenRun& run) {
        // Clock and random state are both inputs of generateProblems, so they are pinned before
        // anything is drawn; otherwise the problems could change from run to run and no fixture
        // would hold.
        t.clock.set(2026, 12, 24, 9, 15);
        t.random.setState(0x2A51C3);
        if (run.heading != HeadingForm::NoFile)
            writeFileBytes(t.dir / "SUMWELL3.HDR", headingRecord(run.heading));
        std::string prn = "Laser\r\nBold,27,69\r\n";
        if (run.setPage) prn += "Set Page,27,38,108,54,54,80\r\n";
        writeFileBytes(t.dir / "SUMWELL3.PRN", prn);
    }

    void print(const GoldenRun& run, Destination destination) {
        WorksheetFormat format = formatOf(run);
        GeneratedProblems generated =
            generateProblems(t.random, t.clock, format, run.pages,
                             run.allTheSame ? PageMode::AllTheSame : PageMode::EachDifferent);
        // An ASSERT returns from this function alone and needs it to be void, so the bytes are
        // picked up afterwards from the room.
        ASSERT_FALSE(generated.refused()) << generated.refusal;
        // Keys are queued before the run, in the order its questions come: the file route first
        // takes Enter for the file name, then both routes take Enter or Esc for the answer sheets.
        if (destination == Destination::File) t.face.press(keys::Enter);  // FILENAME.EXT
        t.face.press(run.answers ? keys::Enter : keys::Esc);
        runPrint(t.app, format, generated.problems, run.pages, run.settings, Origin::Setup,
                 destination);
    }
};

std::string routeBytes(const GoldenRun& run) {
    Room fileRoom(run);
    fileRoom.print(run, Destination::File);
    Room printerRoom(run);
    printerRoom.t.printer.sheetMark = "\f";
    printerRoom.print(run, Destination::Printer);
    std::string titles;
    for (const std::string& title : printerRoom.t.printer.titles) titles += title + "\n";
    return "== file\n" + readFileBytes(fileRoom.t.dir / "FILENAME.EXT") + "\n== printer\n" +
           printerRoom.t.printer.bytes + "\n== titles\n" + titles;
}

// Taken from the path the compiler saw, so the source tree must still be there when the test runs.
std::filesystem::path fixturePath(const GoldenRun& run) {
    return std::filesystem::path(__FILE__).parent_path() / "golden" /
           (std::string(run.name) + ".txt");
}

// A row reads operation, across, down, pages, answers, settings: subtraction_6x6_solid_right is
// six by six on one page with answers. The rows take in division layouts 1 to 6. A new row fails
// until its fixture is recorded.
const GoldenRun goldenRuns[] = {
    {"addition_3x3_1page", Operation::Addition, 3, 3, 1, false, {}},
    {"addition_3x3_5pages_answers", Operation::Addition, 3, 3, 5, true, {}},
    {"addition_10x10_2pages_answers", Operation::Addition, 10, 10, 2, true, {}},
    {"addition_middle_4x5_answers", Operation::Addition, 4, 5, 2, true, {}},
    {"subtraction_5x4_underscore_aligned", Operation::Subtraction, 5, 4, 2, true,
     settingsOf(95, 1)},
    {"subtraction_6x6_solid_right", Operation::Subtraction, 6, 6, 1, true, settingsOf(196, 2)},
    {"multiplication_4x7_overline_default", Operation::Multiplication, 4, 7, 3, true,
     settingsOf(176, 4)},
    {"multiplication_8x8_mixture", Operation::Multiplication, 8, 8, 2, true, settingsOf(45, 3)},
    {"variety_7x9_mixture_answers", Operation::Variety, 7, 9, 5, true, settingsOf(45, 3)},
    {"variety_3x10_all_same",
     Operation::Variety,
     3,
     10,
     3,
     false,
     {},
     HeadingForm::DateFirst,
     true,
     true},
    {"division_layout1", Operation::Division, 4, 5, 2, true, settingsOf(45, 4, 1)},
    {"division_layout2", Operation::Division, 5, 6, 1, true, settingsOf(45, 4, 2)},
    {"division_layout3", Operation::Division, 3, 3, 1, true, settingsOf(45, 4, 3)},
    {"division_layout4", Operation::Division, 6, 8, 2, false, settingsOf(45, 4, 4)},
    {"division_layout5_5pages", Operation::Division, 10, 10, 5, true, settingsOf(45, 4, 5)},
    {"division_layout6", Operation::Division, 8, 4, 1, true, settingsOf(45, 4, 6)},
    {"heading_date_last", Operation::Addition, 3, 4, 2, true, {}, HeadingForm::DateLast},
    {"heading_blank_no_set_page",
     Operation::Subtraction,
     3,
     3,
     2,
     true,
     {},
     HeadingForm::Blank,
     false},
    {"no_heading_file", Operation::Addition, 5, 5, 1, true, {}, HeadingForm::NoFile},
};

class GoldenPages : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenPages, EveryRouteWritesTheRecordedBytes) {
    const GoldenRun& run = GetParam();
    std::string bytes = routeBytes(run);
    // Only the presence of the variable counts, so even 0 or an empty value records. The test then
    // goes on to the comparison, which reads back what was just written.
    if (std::getenv("SUMWELL_RECORD_GOLDEN")) {
        std::filesystem::create_directories(fixturePath(run).parent_path());
        writeFileBytes(fixturePath(run), bytes);
    }
    ASSERT_TRUE(std::filesystem::exists(fixturePath(run))) << fixturePath(run);
    // Comparing inside EXPECT_TRUE keeps the two long byte strings out of the failure message,
    // which names the run and the fixture.
    EXPECT_TRUE(bytes == readFileBytes(fixturePath(run)))
        << run.name << ": the bytes differ from " << fixturePath(run);
}

INSTANTIATE_TEST_SUITE_P(Routes, GoldenPages, ::testing::ValuesIn(goldenRuns),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
