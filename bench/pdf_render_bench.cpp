// The largest print run as the spooler route and a .pdf file get it: 5
// worksheet pages of 10 x 10 problems and their 5 answer pages, laid out and
// rendered to one PDF by the renderer the program runs. Reports the time of
// the whole and the renderer's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "full_page_format.h"
#include "printing/page_header.h"
#include "printing/page_layout.h"
#include "printing/problem_generator.h"
#include "shell/platform/page_file.h"
#include "shell/platform/pdf_renderer.h"
#include "shell/ui/console.h"
#include "support/fixed_clock.h"
#include "support/test_console_face.h"
#include "support/test_printer.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    fs::path dir = fs::temp_directory_path() / "sumwell-pdf-render-bench";
    TestConsoleFace face;
    Console console{face};
    TestPrinter printer;
    FileSystem files{(fs::create_directories(dir), dir)};
    FixedClock clock;
    Random random;
    App app{console, printer, files, clock, random};
    WorksheetFormat format = fullPageAddition();
    ProblemSet problems;
    PageHeaderRun header;

    Run() {
        problems = generateProblems(random, clock, format, 5, pagemode::EachDifferent).problems;
        printPageHeader(app, header, "Addition", 1, PageKind::Worksheet, HeaderPlace::SetupPanel,
                        Destination::File);
    }
    ~Run() { fs::remove_all(dir); }

    // The pages as the renderer takes them, each ended by a form feed.
    std::string pages() {
        SheetChannel out;
        auto headerFor = [&](PageKind kind) {
            return [&, kind](int page) {
                for (const std::string& line : fileHeaderLines(header, page, kind, ""))
                    out.printLine(line);
                return true;
            };
        };
        printWorksheetPages(app, out, format, problems, 5, {}, headerFor(PageKind::Worksheet));
        printAnswerPages(app, out, format, problems, 5, headerFor(PageKind::Answer));
        return out.bytes;
    }
};

void BM_FivePagesWithAnswersToPdf(benchmark::State& state) {
    if (!pdfRendererAvailable()) {
        state.SkipWithError("sumwell3-pdf is not built beside the benchmark");
        return;
    }
    Run run;
    for (auto _ : state) {
        if (writePageFile(run.dir / "bench.pdf", run.pages(), "Addition") != 0) {
            state.SkipWithError("the renderer failed");
            break;
        }
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["renderer_peak_MB"] = static_cast<double>(children.ru_maxrss) / 1024.0;
    state.counters["pdf_kB"] = static_cast<double>(fs::file_size(run.dir / "bench.pdf")) / 1024.0;
}
BENCHMARK(BM_FivePagesWithAnswersToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
