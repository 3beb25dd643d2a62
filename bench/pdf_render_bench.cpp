// The largest print run as the spooler route and a .pdf file get it: 5
// worksheet pages of 10 x 10 problems and their 5 answer pages, laid out and
// rendered to one PDF by the renderer the program runs. Reports the time of
// the whole and the renderer's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "full_page_run.h"
#include "shell/platform/page_file.h"
#include "shell/platform/pdf_renderer.h"

namespace {

namespace fs = std::filesystem;

// The pages as the renderer takes them, each ended by a form feed.
std::string sheets(FullPageRun& run) {
    SheetChannel out;
    run.writeAllPages(out);
    return out.bytes;
}

void BM_FivePagesWithAnswersToPdf(benchmark::State& state) {
    if (!pdfRendererAvailable()) {
        state.SkipWithError("sumwell3-pdf is not built beside the benchmark");
        return;
    }
    FullPageRun run("sumwell-pdf-render-bench");
    for (auto _ : state) {
        if (writePageFile(run.dir / "bench.pdf", sheets(run), "Addition") != 0) {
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
