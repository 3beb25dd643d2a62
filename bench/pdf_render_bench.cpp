// The renderer as the program and a teacher run it.
//
// The largest print run as the spooler route and a .pdf file get it: 5
// worksheet pages of 10 x 10 problems and their 5 answer pages, one page
// document typeset to one PDF by the renderer the program runs. Reports the
// time of the whole and the renderer's peak resident memory.
//
// Text of pages turned into PDF, sumwell3-pdf beside CUPS' own texttopdf
// (cups-filters) on the same text: the program's worksheet pages over and
// over, 10, 100 and 1000 pages at a time (each converter counting its own
// sheets). Reports the time per sheet and the peak memory of each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "child_cost.h"
#include "full_page_run.h"
#include "render/page_document.h"
#include "render/paper_size.h"
#include "shell/platform/page_file.h"
#include "shell/platform/pdf_renderer.h"
#include "support/pdf_reading.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* CupsTextToPdf = "/usr/lib/cups/filter/texttopdf";

std::string fullRunDocument(FullPageRun& run) {
    RunPlan plan{run.format, run.problems, FullPageRun::Pages, run.settings};
    std::vector<PageModel> parts{buildWorksheetPages(plan, run.heading, run.random, run.clock),
                                 buildAnswerPages(plan, run.heading, run.random, run.clock)};
    return encodePageDocument({*findPaperSize("a4"), 0, "Addition", parts});
}

void BM_FivePagesOf10x10WithAnswersTypeset(benchmark::State& state) {
    if (!pdfRendererAvailable()) {
        state.SkipWithError("sumwell3-pdf is not built beside the benchmark");
        return;
    }
    FullPageRun run("sumwell-pdf-render-bench");
    const std::string document = fullRunDocument(run);
    for (auto _ : state) {
        if (writePageDocument(run.dir / "bench.pdf", document) != 0) {
            state.SkipWithError("the renderer failed");
            break;
        }
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["renderer_peak_MB"] = static_cast<double>(children.ru_maxrss) / 1024.0;
    state.counters["pdf_kB"] = static_cast<double>(fs::file_size(run.dir / "bench.pdf")) / 1024.0;
}
BENCHMARK(BM_FivePagesOf10x10WithAnswersTypeset)->Unit(benchmark::kMillisecond)->UseRealTime();

// The run's ten pages of text (worksheets, then answers), each ended by a
// form feed, `copies` times over in one file.
fs::path textPages(FullPageRun& run, int copies) {
    SheetChannel out;
    run.writeAllPages(out);
    std::string pages;
    for (int i = 0; i < copies; ++i) pages += out.bytes;
    fs::path file = run.dir / ("pages-" + std::to_string(copies) + ".txt");
    std::ofstream(file, std::ios::binary) << pages;
    return file;
}

enum class Converter { Sumwell, TextToPdf };

void BM_TextPagesToPdf(benchmark::State& state, Converter converter) {
    std::vector<std::string> command =
        converter == Converter::Sumwell
            ? std::vector<std::string>{pdfRendererPath().string(), "--paper", "a4", "-"}
            : std::vector<std::string>{CupsTextToPdf, "1", "bench", "pages", "1", "media=A4"};
    if (!fs::exists(command[0])) {
        state.SkipWithError((command[0] + " is not installed").c_str());
        return;
    }
    FullPageRun run("sumwell-text-pdf-bench");
    const int copies = static_cast<int>(state.range(0));
    const fs::path input = textPages(run, copies);
    double peak = 0, seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        ChildCost cost = runMeasured(command, input.string(), (run.dir / "out.pdf").string());
        if (!cost.succeeded) {
            state.SkipWithError("the converter failed");
            break;
        }
        state.SetIterationTime(cost.seconds);
        peak = std::max(peak, cost.peakMegabytes);
        seconds += cost.seconds;
        ++runs;
    }
    // Each converter's own sheets: texttopdf sets fewer lines on a sheet.
    const int pages = pdfPageCount(run.dir / "out.pdf");
    state.counters["ms_per_page"] = runs > 0 ? seconds * 1000 / runs / pages : 0;
    state.counters["peak_MB"] = peak;
    state.counters["pages"] = pages;
}
BENCHMARK_CAPTURE(BM_TextPagesToPdf, sumwell3_pdf, Converter::Sumwell)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_TextPagesToPdf, texttopdf, Converter::TextToPdf)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
