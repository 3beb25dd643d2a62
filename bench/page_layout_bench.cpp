// Writing the pages of the largest print run: 5 worksheet pages of 10 x 10
// problems and their answer pages, to a text file and to memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "full_page_format.h"
#include "printing/page_header.h"
#include "printing/page_layout.h"
#include "printing/problem_generator.h"
#include "shell/ui/console.h"
#include "support/fixed_clock.h"
#include "support/test_console_face.h"
#include "support/test_printer.h"

namespace {

std::filesystem::path freshDirectory() {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "sumwell-page-layout-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

struct Run {
    std::filesystem::path dir = freshDirectory();
    TestConsoleFace face;
    Console console{face};
    TestPrinter printer;
    FileSystem files{dir};
    FixedClock clock;
    Random random;
    App app{console, printer, files, clock, random};
    WorksheetFormat format = fullPageAddition();
    ProblemSet problems;
    PageHeaderRun header;

    Run() {
        problems = generateProblems(random, clock, format, 5, pagemode::EachDifferent).problems;
        printPageHeader(app, header, "", 1, PageKind::Worksheet, HeaderPlace::SetupPanel,
                        Destination::File);
    }
    ~Run() { std::filesystem::remove_all(dir); }

    void writeAllPages(OutputChannel& out) {
        auto headerFor = [&](PageKind kind) {
            return [&, kind](int page) {
                for (const std::string& line : fileHeaderLines(header, page, kind, ""))
                    out.printLine(line);
                return true;
            };
        };
        printWorksheetPages(app, out, format, problems, 5, {}, headerFor(PageKind::Worksheet));
        printAnswerPages(app, out, format, problems, 5, headerFor(PageKind::Answer));
    }
};

void BM_FullRunToFile(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        TextOutput file;
        if (run.files.openTextOutput("BENCH.TXT", file) != 0) {
            state.SkipWithError("cannot open the output file");
            break;
        }
        run.writeAllPages(file);
        if (file.close() != 0) {
            state.SkipWithError("cannot close the output file");
            break;
        }
    }
}
BENCHMARK(BM_FullRunToFile)->Unit(benchmark::kMillisecond);

void BM_FullRunToMemory(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        MemoryChannel out;
        run.writeAllPages(out);
        benchmark::DoNotOptimize(out.bytes.data());
    }
}
BENCHMARK(BM_FullRunToMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
