// The default print route through a real CUPS scheduler of the test's own:
// the pages reach the queue as PDF sheets without printer codes, the
// worksheet and its answers as two titled jobs, and a queue that refuses a
// job is reported where the teacher can still act on it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "private_cups.h"
#include "support/pdf_reading.h"
#include "teacher_steps.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;
using namespace std::chrono_literals;

// The shipped "Laser (PCL)" as "Install printer" writes it: its Set Page codes
// would print as "&l6D&l66P..." were they taken for text.
const std::string PclLaser =
    "Laser (PCL)\r\n"
    "Set Page,27,38,108,54,68,27,38,108,54,54,80,27,38,108,48,69,27,38,108,54,54,70\r\n"
    "Reset,27,69\r\n"
    "Bold on,27,40,115,51,66\r\n";

// The teacher's folder with "Laser (PCL)" installed and the active heading
// "Mrs. Brown".
void installLaserAndHeading(const fs::path& folder) {
    std::ofstream(folder / "SUMWELL3.PRN", std::ios::binary) << PclLaser;
    std::string heading = "Mrs. Brown";
    heading.resize(70, ' ');
    std::ofstream(folder / "SUMWELL3.HDR", std::ios::binary) << heading;
}

constexpr int Pages = 3;
const WorksheetPlan Plan{"Addition", {1, 1, 2}, {1, 1, 2}, 4, 5};

class SpoolerRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        if (!PrivateCups::available()) GTEST_SKIP() << "cups and cups-client are not installed";
        if (!pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
        // The program takes the default route, to this test's scheduler.
        for (const char* name : {"SUMWELL_PRINTER", "SUMWELL_QUEUE", "LPDEST", "PRINTER"})
            unsetenv(name);
    }
};

std::vector<std::string> wordLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (!wordsOf(line).empty()) out.push_back(wordsOf(line));
    return out;
}

std::size_t countMatches(const std::vector<std::string>& lines, const std::regex& pattern) {
    std::size_t count = 0;
    for (const std::string& line : lines)
        count += static_cast<std::size_t>(std::distance(
            std::sregex_iterator(line.begin(), line.end(), pattern), std::sregex_iterator()));
    return count;
}

// The page codes of a worksheet job: each page holds the heading, its code
// and its rows of three-number problems, and no code text.
std::vector<std::string> checkWorksheetJob(const fs::path& pdf) {
    EXPECT_EQ(pdfPageCount(pdf), Pages);
    EXPECT_EQ(pdfPageSize(pdf), "595.276 x 841.89") << "A4, as SUMWELL_PAPER asks";
    std::vector<std::string> codes;
    auto pages = pdfPageLines(pdf);
    EXPECT_EQ(pages.size(), static_cast<std::size_t>(Pages));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("worksheet page " + std::to_string(p + 1));
        std::vector<std::string> lines = wordLines(pages[p]);
        EXPECT_GE(lines.size(), 2u);
        if (lines.size() < 2) continue;
        EXPECT_EQ(lines[0], "Mrs. Brown");
        EXPECT_TRUE(
            std::regex_match(lines[1], std::regex("[1-9][0-9][0-9]-" + std::to_string(p + 1))))
            << lines[1];
        codes.push_back(lines[1]);
        // 4 x 5 problems of three numbers, each with its decimals.
        EXPECT_EQ(countMatches(lines, std::regex("[0-9]*\\.[0-9]+")),
                  static_cast<std::size_t>(4 * 5 * 3));
        for (const std::string& line : lines) EXPECT_EQ(line.find("&l"), std::string::npos) << line;
    }
    return codes;
}

// The three short answer pages follow one another on one sheet.
void checkAnswerJob(const fs::path& pdf, const std::vector<std::string>& codes) {
    EXPECT_EQ(pdfPageCount(pdf), 1);
    auto pages = pdfPageLines(pdf);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> lines = wordLines(pages[0]);
    ASSERT_EQ(lines.size(), codes.size() * (1u + 5u))
        << "each page's title and one line of answers per row";
    for (std::size_t p = 0; p < codes.size(); ++p) {
        SCOPED_TRACE("answer page " + std::to_string(p + 1));
        auto first = lines.begin() + static_cast<std::ptrdiff_t>(p * 6);
        EXPECT_EQ(*first, "ANSWER SHEET " + codes[p] + " Addition");
        EXPECT_EQ(countMatches({first + 1, first + 6}, std::regex("[0-9]+\\.[0-9]{2}")), 4u * 5u);
    }
}

TEST_F(SpoolerRoad, PdfSheetsTwoTitledJobsAndRefusalsWhereTheTeacherCanAct) {
    PrivateCups cups;
    ASSERT_TRUE(cups.started()) << cups.failure();
    TmuxOptions options;
    options.environment = cups.clientEnvironment();
    options.environment["SUMWELL_PAPER"] = "a4";
    TmuxSession s(options);
    installLaserAndHeading(s.workingDirectory());
    Teacher t(s);

    // A whole run with answers: two jobs.
    t.createWorksheet(Plan);
    t.toDestination(2, Pages);
    t.choosePrinter();
    t.finishRun(true);
    t.waitFor("<F10> - save format");
    ASSERT_TRUE(cups.waitForCompletedJobs(2, 30s)) << cups.errorLog();
    std::vector<std::string> codes;
    {
        SCOPED_TRACE("the worksheet job");
        codes = checkWorksheetJob(cups.jobDocument(1));
    }
    ASSERT_EQ(codes.size(), static_cast<std::size_t>(Pages));
    checkAnswerJob(cups.jobDocument(2), codes);
    EXPECT_EQ(readFile(cups.deviceOutput()), readFile(cups.jobDocument(2)))
        << "the queue's device printed the answers' PDF as it was handed over";
    const std::string listed = codes[0] + " " + codes[1] + " " + codes[2];
    EXPECT_EQ(cups.jobTitles(),
              (std::vector<std::string>{"Addition " + listed, "Addition answers " + listed}));

    // A queue that refuses: reported before the answer offer; a key after
    // the queue takes jobs again hands the worksheet over.
    ASSERT_EQ(cups.client({"cupsreject", "q"}), 0);
    t.toDestination(2, Pages);
    t.press("p", " PRINTER NOT READY ");
    EXPECT_EQ(t.screen().find("ANSWERS"), std::string::npos) << t.screen();
    ASSERT_EQ(cups.client({"cupsaccept", "q"}), 0);
    t.press("x", "ANSWERS");
    ASSERT_TRUE(cups.waitForCompletedJobs(3, 30s)) << cups.errorLog();

    // Esc at a refusal of the answers drops them and keeps the worksheet.
    ASSERT_EQ(cups.client({"cupsreject", "q"}), 0);
    t.press("Enter", " PRINTER NOT READY ");
    t.press("Escape", "<F10> - save format");
    ASSERT_EQ(cups.client({"cupsaccept", "q"}), 0);
    EXPECT_EQ(cups.completedJobs(), 3);
    EXPECT_FALSE(fs::exists(cups.jobDocument(4)));
    SCOPED_TRACE("the worksheet job after the retry");
    checkWorksheetJob(cups.jobDocument(3));
}

}  // namespace

namespace {

// A .pdf name at the file-name field: the real program runs the renderer
// installed beside it and leaves one PDF of the worksheet and answer pages.
TEST(PdfFileRoad, APdfNameGivesTheWorksheetAndAnswerSheets) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (!pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
    TmuxOptions options;
    options.environment["SUMWELL_PAPER"] = "letter";
    TmuxSession s(options);
    installLaserAndHeading(s.workingDirectory());
    Teacher t(s);
    t.createWorksheet(Plan);
    t.press("Enter", "Decimal places in answer");
    t.printToFile({2, Pages, "Week3.Pdf"});
    t.waitFor("<F10> - save format");

    const fs::path pdf = s.workingDirectory() / "Week3.Pdf";
    ASSERT_EQ(pdfPageCount(pdf), Pages + 1) << "the answer pages share one sheet";
    EXPECT_EQ(pdfPageSize(pdf), "612 x 792") << "Letter, as SUMWELL_PAPER asks";
    auto pages = pdfPageLines(pdf);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(Pages + 1));
    std::vector<std::string> answers = wordLines(pages.back());
    for (int p = 0; p < Pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        std::vector<std::string> sheet = wordLines(pages[static_cast<std::size_t>(p)]);
        ASSERT_GE(sheet.size(), 2u);
        ASSERT_GE(answers.size(), static_cast<std::size_t>(6 * Pages));
        EXPECT_EQ(sheet[0], "Mrs. Brown") << "no printer code comes first";
        EXPECT_EQ(answers[static_cast<std::size_t>(6 * p)],
                  "ANSWER SHEET " + sheet[1] + " Addition");
    }
}

}  // namespace
