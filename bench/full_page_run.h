#pragma once
// The largest print run, generated once, with the faces it prints through:
// 5 worksheet pages of 10 x 10 problems and their answer pages, in a scratch
// folder of its own under the temporary directory.
#include <filesystem>
#include <string>

#include "full_page_format.h"
#include "printing/page_builder.h"
#include "printing/page_header.h"
#include "printing/page_text.h"
#include "printing/problem_generator.h"
#include "shell/ui/console.h"
#include "support/fixed_clock.h"
#include "support/test_console_face.h"
#include "support/test_printer.h"

struct FullPageRun {
    explicit FullPageRun(const std::string& folderName)
        : dir(std::filesystem::temp_directory_path() / folderName) {
        problems = generateProblems(random, clock, format, Pages, PageMode::EachDifferent).problems;
        heading = drawRunHeading(random, clock, "");
    }
    ~FullPageRun() { std::filesystem::remove_all(dir); }
    FullPageRun(const FullPageRun&) = delete;
    FullPageRun& operator=(const FullPageRun&) = delete;

    // Every worksheet page and then every answer page, as the file receives
    // them, each ended where a channel that lays pages on sheets ends a sheet.
    void writeAllPages(OutputChannel& out) {
        RunPlan plan{format, problems, Pages, settings};
        for (const PageModel& pages : {buildWorksheetPages(plan, heading, random, clock),
                                       buildAnswerPages(plan, heading, random, clock)})
            for (const PrintedPage& page : pages.pages) {
                std::string text =
                    textOf(headerWrites(page, TextRoute::File, "")) + textOf(bodyWrites(page));
                [[maybe_unused]] int ignored = out.printText(text);
                out.endSheet();
            }
    }

    static constexpr int Pages = 5;
    std::filesystem::path dir;
    TestConsoleFace face;
    Console console{face};
    TestPrinter printer;
    FileSystem files{(std::filesystem::create_directories(dir), dir)};
    FixedClock clock;
    Random random;
    App app{console, printer, files, clock, random};
    WorksheetFormat format = fullPageAddition();
    ProblemSet problems;
    PrintSettings settings;
    RunHeading heading;
};
