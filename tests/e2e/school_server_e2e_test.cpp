// Printing to the school's print server: a second CUPS scheduler of the
// test's own, reached over the network (CUPS_SERVER=127.0.0.1:port) instead
// of the one on the teacher's machine. The jobs reach its queue with their
// titles and paper; a server that goes away mid-run is a printer that is
// not ready, and a key tries the same job again once it is back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "private_cups.h"
#include "support/pdf_reading.h"
#include "teacher_steps.h"
#include "tmux_session.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const WorksheetPlan Plan{"Subtraction", {2, 1}, {1, 2}, 5, 4};

TEST(SchoolServer, JobsGoOverTheNetworkAndAKeyRetriesWhenTheServerIsBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (!PrivateCups::available()) GTEST_SKIP() << "cups and cups-client are not installed";
    if (!pdfToolsAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
    for (const char* name : {"SUMWELL_PRINTER", "LPDEST", "PRINTER"}) unsetenv(name);
    PrivateCups teachersMachine;
    ASSERT_TRUE(teachersMachine.started()) << teachersMachine.failure();
    PrivateCups school(PrivateCups::Reach::Network);
    ASSERT_TRUE(school.started()) << school.failure();
    TmuxOptions options;
    options.environment = school.networkEnvironment();
    options.environment["SUMWELL_QUEUE"] = "q";
    options.environment["SUMWELL_PAPER"] = "letter";
    TmuxSession s(options);
    Teacher t(s);

    t.createWorksheet(Plan);
    t.toDestination(2, 2);
    t.choosePrinter();
    t.finishRun(true);
    t.waitFor("<F10> - save format");
    ASSERT_TRUE(school.waitForCompletedJobs(2, 30s)) << school.errorLog();
    EXPECT_EQ(teachersMachine.completedJobs(), 0) << "nothing for the machine's own spooler";
    EXPECT_EQ(pdfPageCount(school.jobDocument(1)), 2);
    EXPECT_EQ(pdfPageSize(school.jobDocument(1)), "612 x 792");
    EXPECT_EQ(school.jobMedia(1), "letter") << "the queue is told the paper";
    std::vector<std::string> titles = school.jobTitles();
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_TRUE(titles[0].starts_with("Subtraction ")) << titles[0];
    EXPECT_TRUE(titles[1].starts_with("Subtraction answers ")) << titles[1];

    // The server goes away mid-run, while the answers are offered: their
    // job is not ready; a key once the server is back hands it over.
    t.toDestination(2, 2);
    t.choosePrinter();
    ASSERT_TRUE(school.waitForCompletedJobs(3, 30s)) << school.errorLog();
    school.stopScheduler();
    t.press("Enter", " PRINTER NOT READY ");
    ASSERT_TRUE(school.startScheduler()) << school.failure();
    t.press("x", "<F10> - save format");
    ASSERT_TRUE(school.waitForCompletedJobs(4, 30s)) << school.errorLog();
    EXPECT_TRUE(school.jobTitles().back().starts_with("Subtraction answers "));
}

}  // namespace
