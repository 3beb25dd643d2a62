// The pupil's name on a class run's top line, and the pupil as the print
// log keeps it.
#include "printing/pupil_heading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/print_log.h"
#include "printing/print_run_support.h"
#include "printing/problem_generator.h"
#include "shell/base/cp437.h"
#include "support/fixed_clock.h"

namespace {

// One case: the line before the pupil is added, the name, the line expected back and whether the
// whole name fits. Here fits is false exactly where printed holds a shortened name, so change the
// two together.
struct NamedLine {
    std::string line;
    std::string name;
    std::string printed;
    bool fits;
};

TEST(PupilHeading, TheNameTakesThePlaceholderOrFollowsAfterTwoBlanksCutToThePage) {
    const std::string seventy = std::string(60, 'H') + "          ";
    // The cases fix the page at 74 columns. Trailing blanks go before the name is added, so 60
    // letters, two blanks and the 13 characters of "Ann Lee Smith" make 75 and the last one is
    // cut, while the 12 of "Ann Lee Smit" end exactly at 74. An empty line gets no blanks in front
    // of the name.
    const std::vector<NamedLine> cases{
        {"12-24-2026  Class 4B" + std::string(50, ' '), "Ann", "12-24-2026  Class 4B  Ann", true},
        {"Name: @NAME    Class 4B   ", "Ann Lee", "Name: Ann Lee    Class 4B", true},
        {"", "Ann", "Ann", true},
        {seventy, "Ann Lee Smith", std::string(60, 'H') + "  Ann Lee Smit", false},
        {seventy, "Ann Lee Smit", std::string(60, 'H') + "  Ann Lee Smit", true},
        {"@NAME" + std::string(65, 'x'), "Ann", "Ann" + std::string(65, 'x'), true},
        {std::string(72, 'x') + "@NAME", "Ann", std::string(72, 'x') + "An", false},
    };
    for (const NamedLine& c : cases) {
        EXPECT_EQ(lineWithPupil(c.line, c.name), c.printed) << c.line;
        EXPECT_EQ(pupilNameFits(c.line, c.name), c.fits) << c.line;
    }
}

TEST(PupilHeading, NamesInUtf8BecomeThePcCharactersTheyShow) {
    EXPECT_EQ(utf8ToCp437("Zoë Müller"), "Zo\x89 M\x81ller");
    EXPECT_EQ(utf8ToCp437("Łukasz \xff"), "?ukasz ?") << "no glyph, a broken byte";
    EXPECT_EQ(utf8ToCp437("\xe2\x98\xba"), "?") << "a face glyph is a control byte";
}

TEST(PupilLog, APupilTravelsThroughTheLogAndABadOneIsRefused) {
    PrintRecord record;
    record.date = "2026-12-24";
    record.time = "09:15:02";
    record.format = printtest::smallFormat();
    record.codes[0] = "417";
    Random random;
    FixedClock clock{2026, 12, 24, 9, 15};
    record.problems =
        generateProblems(random, clock, record.format, 1, PageMode::EachDifferent).problems;
    record.pupil = PupilOfRun{"Zoë Lee", "5B.txt", "09:15:00 417"};
    std::string line = encodePrintRecord(record);
    PrintRecord read;
    ASSERT_TRUE(decodePrintRecord(line, read)) << line;
    ASSERT_TRUE(read.pupil);
    EXPECT_EQ(read.pupil->name, "Zoë Lee");
    EXPECT_EQ(read.pupil->classFile, "5B.txt");
    EXPECT_EQ(read.pupil->classRun, "09:15:00 417");

    // The record read still holds the pupil decoded above, so this also shows that decoding a run
    // without one clears the old value.
    record.pupil.reset();
    ASSERT_TRUE(decodePrintRecord(encodePrintRecord(record), read));
    EXPECT_FALSE(read.pupil) << "a run of no class";

    // Each entry spoils one field: an escape byte in the name, an empty name, hour 25, or 099 in
    // place of a code like 417. The refusal is expected from decoding, after the record has been
    // encoded as usual.
    for (const PupilOfRun& bad :
         {PupilOfRun{"Zo\x1b[2J", "5B.txt", "09:15:00 417"},
          PupilOfRun{"", "5B.txt", "09:15:00 417"}, PupilOfRun{"Ann", "5B.txt", "25:15:00 417"},
          PupilOfRun{"Ann", "5B.txt", "09:15:00 099"}}) {
        record.pupil = bad;
        EXPECT_FALSE(decodePrintRecord(encodePrintRecord(record), read))
            << bad.name << bad.classRun;
    }
}

}  // namespace
