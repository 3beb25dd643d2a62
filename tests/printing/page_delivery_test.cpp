// The delivery step on a route that typesets: each job's pages go as one
// page document on the paper in force, with the least type size asked for,
// and without a byte of text or printer code.
#include "printing/page_delivery.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "print_run_support.h"
#include "printing/page_builder.h"
#include "render/page_document.h"
#include "shell/base/error_numbers.h"
#include "support/test_app.h"

namespace {

// Members are built in the order written, and later ones lean on those above: the problems need
// the app and the format, and the plan needs the problems and the settings. Moving one up would
// use a member before it is built.
struct TypesetDelivery : ::testing::Test {
    TestApp t;
    WorksheetFormat format = printtest::smallFormat();
    ProblemSet problems =
        generateProblems(t.random, t.clock, format, 2, PageMode::EachDifferent).problems;
    PrintSettings settings;
    RunPlan plan{format, problems, 2, settings};
    RunHeading heading{"Mrs. Brown", {"417", "212", "348", "100", "101"}};

    void SetUp() override {
        t.printer.typesetting = true;
        setenv("SUMWELL_PAPER", "letter", 1);
    }
    // The variable belongs to the whole process, so it is taken away again lest later tests run on
    // this paper.
    void TearDown() override { unsetenv("SUMWELL_PAPER"); }

    PageModel worksheets() { return buildWorksheetPages(plan, heading, t.random, t.clock); }
    PageModel answers() { return buildAnswerPages(plan, heading, t.random, t.clock); }
};

TEST_F(TypesetDelivery, EachJobIsOneDocumentOnThePaperInForce) {
    DeliveryWatcher noScreen;
    // One delivery takes both jobs. It is given a printer code and a least type size of 18, so the
    // empty codes checked below mean that the code was held back and not that none was set.
    PageDelivery delivery(t.printer, t.files, noScreen,
                          {Destination::Printer, "", "\x1b&l66P", 18});
    DeliveryResult worksheetJob = delivery.deliver(worksheets());
    EXPECT_TRUE(worksheetJob.done());
    EXPECT_TRUE(delivery.deliver(answers()).done());
    EXPECT_EQ(t.printer.bytes, "") << "no text";
    EXPECT_EQ(t.printer.codes, "") << "no printer code";
    ASSERT_EQ(t.printer.documents.size(), 2u);
    EXPECT_EQ(t.printer.papers, (std::vector<std::string>{"letter", "letter"}));
    EXPECT_EQ(t.printer.titles,
              (std::vector<std::string>{"Addition 417-1 212-2", "Addition answers 417-1 212-2"}));
    for (std::size_t job = 0; job < 2; ++job) {
        std::string why;
        std::optional<PageDocument> document = decodePageDocument(t.printer.documents[job], why);
        ASSERT_TRUE(document) << why;
        // Letter paper is 8.5 inches wide, which at 72 points to the inch is 612.
        EXPECT_EQ(document->paper.width, 612);
        EXPECT_EQ(document->minimumTypeSize, 18);
        EXPECT_EQ(document->title, t.printer.titles[job]);
        ASSERT_EQ(document->parts.size(), 1u);
        ASSERT_EQ(document->parts[0].pages.size(), 2u);
        EXPECT_EQ(document->parts[0].pages[1].kind,
                  job == 0 ? PageKind::Worksheet : PageKind::Answer);
    }
}

TEST_F(TypesetDelivery, APaperNoOneKnowsIsAPrinterFaultAndNothingGoesOut) {
    setenv("SUMWELL_PAPER", "no-such-paper", 1);
    DeliveryWatcher noScreen;
    PageDelivery delivery(t.printer, t.files, noScreen, {Destination::Printer, "", ""});
    DeliveryResult result = delivery.deliver(worksheets());
    EXPECT_EQ(result.outcome, DeliveryOutcome::Failed);
    EXPECT_EQ(result.error, err::PrinterFault);
    EXPECT_TRUE(t.printer.documents.empty());

    // On the menus' screen a key tries again, and finds the paper.
    t.printer.failSend(1, err::PrinterFault);
    // With the variable gone the paper is found, so the only failure left is the one set on the
    // first send.
    unsetenv("SUMWELL_PAPER");
    struct OneRetry : DeliveryWatcher {
        // True on the first call only: the first failure is tried again, a second would end the
        // run. One document in the end shows that the failed try left none behind.
        bool retry(int) override { return tries++ == 0; }
        int tries = 0;
    } watcher;
    PageDelivery retried(t.printer, t.files, watcher, {Destination::Printer, "", ""});
    EXPECT_TRUE(retried.deliver(worksheets()).done());
    EXPECT_EQ(t.printer.documents.size(), 1u);
}

}  // namespace
