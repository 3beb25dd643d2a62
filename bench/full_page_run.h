#pragma once
// The largest print run, generated once, with the faces it prints through:
// 5 worksheet pages of 10 x 10 problems and their answer pages, in a scratch
// folder of its own under the temporary directory.
#include <filesystem>
#include <string>

#include "full_page_format.h"
#include "printing/page_header.h"
#include "printing/page_layout.h"
#include "printing/problem_generator.h"
#include "shell/ui/console.h"
#include "support/fixed_clock.h"
#include "support/test_console_face.h"
#include "support/test_printer.h"

struct FullPageRun {
    explicit FullPageRun(const std::string& folderName)
        : dir(std::filesystem::temp_directory_path() / folderName) {
        problems = generateProblems(random, clock, format, Pages, pagemode::EachDifferent).problems;
        printPageHeader(app, header, "Addition", 1, PageKind::Worksheet, HeaderPlace::SetupPanel,
                        Destination::File);
    }
    ~FullPageRun() { std::filesystem::remove_all(dir); }
    FullPageRun(const FullPageRun&) = delete;
    FullPageRun& operator=(const FullPageRun&) = delete;

    // Every worksheet page and then every answer page, as the file receives them.
    void writeAllPages(OutputChannel& out) {
        auto headerFor = [&](PageKind kind) {
            return [&, kind](int page) {
                for (const std::string& line : fileHeaderLines(header, page, kind, ""))
                    out.printLine(line);
                return true;
            };
        };
        printWorksheetPages(app, out, format, problems, Pages, {}, headerFor(PageKind::Worksheet));
        printAnswerPages(app, out, format, problems, Pages, headerFor(PageKind::Answer));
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
    PageHeaderRun header;
};
