// A class run as a teacher starts it: the real sumwell3 printing a class of
// 30, one page of 10 x 10 problems each with the key, to one PDF, in a
// folder of its own. Reports the time of the whole command, the peak
// resident memory of the command-line program (its own figure from the
// kernel) and the largest of the programs it ran (the renderer).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "child_cost.h"
#include "formats/format_record.h"
#include "full_page_format.h"

namespace {

namespace fs = std::filesystem;

constexpr int Pupils = 30;

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

fs::path classFolder() {
    fs::path dir = fs::temp_directory_path() / ("sumwell-class-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    FormatRecord record;
    record.setName("Week 1");
    storeSettings(record, fullPageAddition());
    writeBytes(dir / "SUMWELL3.DAT", record.bytes());
    std::string heading = "@DATE----| Name: @NAME";
    heading.resize(70, ' ');
    writeBytes(dir / "SUMWELL3.HDR", heading);
    std::string roster = "# class 5B\n";
    for (int i = 1; i <= Pupils; ++i) roster += "Pupil number " + std::to_string(i) + "\n";
    writeBytes(dir / "5B.txt", roster);
    return dir;
}

void BM_ClassOf30WithTheKeyToPdf(benchmark::State& state) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "sumwell3";
    const fs::path dir = classFolder();
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    double peak = 0;
    for (auto _ : state) {
        fs::remove(dir / "SUMWELL3.LOG");
        ChildCost cost = runMeasured(
            {program.string(), "print", "Week", "--class", "5B.txt", "--answers", "-o", "5B.pdf"},
            "/dev/null", "/dev/null");
        if (!cost.succeeded) {
            state.SkipWithError("sumwell3 print --class failed");
            break;
        }
        state.SetIterationTime(cost.seconds);
        peak = std::max(peak, cost.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
    if (fs::exists(dir / "5B.pdf"))
        state.counters["pdf_kB"] = static_cast<double>(fs::file_size(dir / "5B.pdf")) / 1024.0;
    fs::current_path(before);
    fs::remove_all(dir);
}
BENCHMARK(BM_ClassOf30WithTheKeyToPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
