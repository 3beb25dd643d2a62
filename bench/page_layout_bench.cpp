// Writing the pages of the largest print run: 5 worksheet pages of 10 x 10
// problems and their answer pages, to a text file and to memory.
#include <benchmark/benchmark.h>

#include <string>

#include "full_page_run.h"

namespace {

void BM_FullRunToFile(benchmark::State& state) {
    FullPageRun run("sumwell-page-layout-bench");
    for (auto _ : state) {
        TextOutput file;
        if (run.files.openTextOutput("BENCH.TXT", file) != 0) {
            state.SkipWithError("cannot open the output file");
            break;
        }
        run.writeAllPages(file);
        if (file.commit() != 0) {
            state.SkipWithError("cannot put the output file in place");
            break;
        }
    }
}
BENCHMARK(BM_FullRunToFile)->Unit(benchmark::kMillisecond);

void BM_FullRunToMemory(benchmark::State& state) {
    FullPageRun run("sumwell-page-layout-bench");
    for (auto _ : state) {
        MemoryChannel out;
        run.writeAllPages(out);
        benchmark::DoNotOptimize(out.bytes.data());
    }
}
BENCHMARK(BM_FullRunToMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
