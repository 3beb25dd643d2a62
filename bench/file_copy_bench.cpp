// The file utility's copy (temporary file, 64 KiB blocks, every step guarded,
// replaced and made durable at the end) against the system's cp on the same
// 100 MB file. The last benchmark times both in turn and reports their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/app.h"
#include "support/fixed_clock.h"
#include "support/test_console_face.h"
#include "support/test_printer.h"
#include "utilities/file_copy.h"

namespace {

namespace fs = std::filesystem;
// 104857600 bytes, exactly 100 of the 1 MiB blocks the constructor writes, so the file ends on a
// block boundary and matches the byte count the rates use.
constexpr std::int64_t FileBytes = 100 * 1024 * 1024;

struct CopyBench {
    // Members are initialised in declaration order: the folder must exist before files is built on
    // it, and app comes last because it is constructed from the members above it.
    fs::path dir;
    TestConsoleFace face;
    Console console{face};
    TestPrinter printer;
    FileSystem files;
    FixedClock clock;
    Random random;
    App app{console, printer, files, clock, random};

    CopyBench() : dir(makeDir()), files(dir) {
        std::ofstream out(dir / "SOURCE.BIN", std::ios::binary);
        // The fixed seed gives the file the same contents in each run.
        std::mt19937 bytes(42);
        std::string block(1 << 20, '\0');
        for (std::int64_t written = 0; written < FileBytes;
             written += static_cast<std::int64_t>(block.size())) {
            for (char& c : block) c = static_cast<char>(bytes());
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    ~CopyBench() {
        // With an error code, a failed removal does not throw filesystem_error, which would end
        // the program if it left a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static fs::path makeDir() {
        fs::path dir = fs::temp_directory_path() /
                       ("sumwell-copy-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        return dir;
    }

    void utilityCopy() {
        if (!copyFileSafely(app, "SOURCE.BIN", "TARGET.BIN")) std::abort();
    }
    // The single quotes keep a folder path with spaces in one piece. With sync, && runs the second
    // command only after cp succeeds, so a failure of either one reaches the status check.
    void systemCopy(bool sync) {
        std::string command =
            "cp -- '" + (dir / "SOURCE.BIN").string() + "' '" + (dir / "CP.BIN").string() + "'";
        if (sync) command += " && sync -- '" + (dir / "CP.BIN").string() + "'";
        if (std::system(command.c_str()) != 0) std::abort();
    }
};

// Built at the first call and shared by the four benchmarks, so the source file is written once;
// the folder goes when the program exits normally.
CopyBench& bench() {
    static CopyBench instance;
    return instance;
}

void BM_UtilityCopy(benchmark::State& state) {
    for (auto _ : state) bench().utilityCopy();
    state.SetBytesProcessed(state.iterations() * FileBytes);
}

void BM_SystemCp(benchmark::State& state) {
    for (auto _ : state) bench().systemCopy(false);
    state.SetBytesProcessed(state.iterations() * FileBytes);
}

// The utility makes its copy durable before it replaces the old file; this
// is the fair comparison.
void BM_SystemCpAndSync(benchmark::State& state) {
    for (auto _ : state) bench().systemCopy(true);
    state.SetBytesProcessed(state.iterations() * FileBytes);
}

template <typename F>
double seconds(F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The three copies take turns within each iteration, so a slow spell of the disk tends to touch
// them all. The counters divide summed times: 1.5 s for the utility against 1.0 s for cp gives
// 1.5.
void BM_RatioToCp(benchmark::State& state) {
    double utility = 0, cp = 0, cpSync = 0;
    for (auto _ : state) {
        utility += seconds([] { bench().utilityCopy(); });
        cp += seconds([] { bench().systemCopy(false); });
        cpSync += seconds([] { bench().systemCopy(true); });
    }
    state.counters["utility_over_cp"] = utility / cp;
    state.counters["utility_over_cp_sync"] = utility / cpSync;
}

// Wall time is needed here because cp works in a child process, whose CPU time is not counted as
// this one's. Five iterations copy 500 MiB.
BENCHMARK(BM_UtilityCopy)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SystemCp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SystemCpAndSync)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_RatioToCp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
