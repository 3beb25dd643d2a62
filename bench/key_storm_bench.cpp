// Keys per second through the whole program: a storm of a million random
// keys on the test faces with real files in a scratch directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "storm/key_storm.h"
#include "support/fixed_clock.h"
#include "support/test_printer.h"

namespace {

namespace fs = std::filesystem;

// Feeds a storm of random keys to the program and reports keys per second. Each iteration sets up
// a fresh ScratchDir, files, printer and clock with the timer paused, then times storm::runStorm
// over them. The number of starts and the bytes printed are reported as counters.
class ScratchDir {
  public:
    ScratchDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("sumwell-storm-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void BM_KeyStorm(benchmark::State& state) {
    const long keys = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before files, so the directory is removed only after files is gone.
        ScratchDir dir;
        // A file that shippedFile cannot find is skipped, and the storm runs without it.
        for (const char* name : {"SUMWELL3.PDB", "SUMWELL3.HLP"})
            if (fs::path shipped = storm::shippedFile(name); !shipped.empty())
                fs::copy_file(shipped, dir.path() / name);
        FileSystem files{dir.path(), storm::stormDrives(dir.path())};
        TestPrinter printer;
        FixedClock clock;
        Random random;
        storm::StormFace face(20260305, keys, 5000);
        // Moves the clock on after each key, by 900,000 in all for a million keys. The lambda
        // holds clock by reference, so clock must outlive face.
        face.afterKey = [&](long) { clock.advance(0.9); };
        state.ResumeTiming();

        int starts = storm::runStorm(face, printer, files, clock, random);
        benchmark::DoNotOptimize(starts);
        state.counters["starts"] = starts;
        state.counters["printed_bytes"] = static_cast<double>(printer.bytes.size());
    }
    state.SetItemsProcessed(state.iterations() * keys);
}

BENCHMARK(BM_KeyStorm)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
