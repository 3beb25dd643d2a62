// The print log of a school that never clears it: 100,000 runs of five
// pages of 10 x 10 problems printed with their answers, written as the
// program writes them, and the verbs that read it run as a teacher runs
// them, the real sumwell3 on that folder: the whole log, its newest lines
// through head, a reprint by page code and date, by page code and --run,
// and by a code so common that the runs are listed; and a new print with
// that log beside it. Reports each one's time and the peak resident memory
// of the program (its own figure from the kernel), beside the log's size.
// In process: the reading of one record.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/format_record.h"
#include "printing/print_log.h"
#include "printing/problem_generator.h"
#include "shell/base/calendar_days.h"
#include "shell/base/clock.h"
#include "support/fixed_clock.h"

namespace {

namespace fs = std::filesystem;

constexpr int Runs = 100000;
constexpr int Pages = 5;
// Distinct problem sets; the runs take them in turn.
constexpr int ProblemSets = 250;
constexpr int RunsPerDay = 20;

WorksheetFormat fullPage(Operation operation, int topHigh, int topPlaces, int bottomHigh,
                         int bottomPlaces, int middleDigits = 0) {
    WorksheetFormat f = newWorksheetFormat(operation);
    f.problemsAcross = f.problemsDown = 10;
    f.middleDigits = static_cast<std::int16_t>(middleDigits);
    f.topDigits = static_cast<std::int16_t>(digitCount(topHigh));
    f.bottomDigits = static_cast<std::int16_t>(digitCount(bottomHigh));
    f.topDecimals = static_cast<std::int16_t>(topPlaces);
    f.bottomDecimals = static_cast<std::int16_t>(bottomPlaces);
    f.answerDecimals = static_cast<std::int16_t>(std::max(topPlaces, bottomPlaces));
    f.rangeMin = {0, 1, 1, 1};
    f.rangeMax = {0, static_cast<std::int16_t>(topHigh), static_cast<std::int16_t>(bottomHigh),
                  static_cast<std::int16_t>(bottomHigh)};
    return f;
}

// What a class prints over a year: every operation, two to four digits
// before the point and one or two after it.
std::vector<WorksheetFormat> classroomFormats() {
    return {fullPage(Operation::Addition, 999, 2, 999, 2),
            fullPage(Operation::Subtraction, 999, 1, 99, 1),
            fullPage(Operation::Multiplication, 99, 1, 9, 1, topDigitRule::AllowBelowBottom),
            fullPage(Operation::Division, 9, 1, 999, 2),
            fullPage(Operation::Variety, 999, 2, 99, 1, 3)};
}

std::string isoDay(int dayNumber) {
    int year = 2026;
    int month = 1;
    int day = 1 + dayNumber;
    while (day > daysInMonth(year, month)) {
        day -= daysInMonth(year, month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return isoDateText({year, month, day});
}

std::string clockTime(int run) {
    return numericTime(8 * 3600 + (run % RunsPerDay) * 1500 + run % 59);
}

struct BenchLog {
    fs::path dir;
    // The same saved format without a log, for a print as it was before.
    fs::path emptyDir;
    double megabytes = 0;
    PrintRecord sample;  // a run a hundred from the end
    std::string sampleLine;

    BenchLog() = default;
    BenchLog(const BenchLog&) = delete;
    BenchLog& operator=(const BenchLog&) = delete;
    ~BenchLog() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        fs::remove_all(emptyDir, ignored);
    }
};

PrintRecord recordOf(int run, const std::vector<std::pair<WorksheetFormat, ProblemSet>>& sets,
                     std::mt19937& codes) {
    const auto& [format, problems] = sets[static_cast<std::size_t>(run % ProblemSets)];
    PrintRecord record;
    record.date = isoDay(run / RunsPerDay);
    record.time = clockTime(run);
    record.destination = run % 3 == 0 ? Destination::File : Destination::Printer;
    record.format = format;
    record.pageCount = Pages;
    record.heading = record.date.substr(5, 2) + "-" + record.date.substr(8, 2) + "-" +
                     record.date.substr(0, 4) + "  Mrs. Brown, class 4";
    record.heading.resize(70, ' ');
    record.setPageCodes = "\x1b&l66P";
    std::set<int> drawn;
    for (int page = 1; page <= Pages; ++page) {
        int code = 0;
        do code = 100 + static_cast<int>(codes() % 900);
        while (!drawn.insert(code).second);
        record.codes[pageSlot(page)] = std::to_string(code);
    }
    record.problems = problems;
    return record;
}

void writeLog(BenchLog& log) {
    log.dir = fs::temp_directory_path() / ("sumwell-log-bench-" + std::to_string(getpid()));
    log.emptyDir = log.dir.string() + "-empty";
    fs::create_directories(log.dir);
    fs::create_directories(log.emptyDir);
    std::vector<WorksheetFormat> formats = classroomFormats();
    std::vector<std::pair<WorksheetFormat, ProblemSet>> sets;
    Random random;
    FixedClock clock;
    for (int i = 0; i < ProblemSets; ++i) {
        random.setState(static_cast<std::uint32_t>(i * 40503));
        const WorksheetFormat& f = formats[static_cast<std::size_t>(i) % formats.size()];
        sets.emplace_back(
            f, generateProblems(random, clock, f, Pages, PageMode::EachDifferent).problems);
    }
    std::mt19937 codes(2026);
    std::ofstream out(log.dir / PrintLogFileName, std::ios::binary);
    for (int run = 0; run < Runs; ++run) {
        PrintRecord record = recordOf(run, sets, codes);
        std::string line = encodePrintRecord(record);
        if (run == Runs - 100) {
            log.sample = record;
            log.sampleLine = line;
        }
        out << line << '\n';
    }
    out.close();
    // A log that has grown over a year is on the disk, not waiting in the
    // page cache for the next print's sync to write it.
    sync();
    log.megabytes = static_cast<double>(fs::file_size(log.dir / PrintLogFileName)) / 1e6;

    FormatRecord saved;
    saved.setName("Week 3");
    storeSettings(saved, formats[0]);
    std::ofstream(log.dir / FormatsFileName, std::ios::binary) << saved.bytes();
    std::ofstream(log.emptyDir / FormatsFileName, std::ios::binary) << saved.bytes();
}

const BenchLog& benchLog() {
    static BenchLog log;
    if (log.dir.empty()) writeLog(log);
    return log;
}

fs::path binary() {
    // Benchmarks are built beside the program.
    return fs::read_symlink("/proc/self/exe").parent_path() / "sumwell3";
}

struct Finished {
    double seconds = 0;
    double peakMegabytes = 0;
    int status = -1;
};

// Runs sumwell3 with `arguments` in `folder`, stdout to `out`, stderr
// thrown away; `whileRunning` reads what it needs from the other end of a
// pipe.
template <class WhileRunning>
Finished runProgram(const fs::path& folder, const std::vector<std::string>& arguments, int out,
                    WhileRunning whileRunning) {
    std::vector<std::string> args{binary().string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    auto started = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (chdir(folder.c_str()) != 0) _exit(127);
        dup2(out, 1);
        dup2(quiet, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    whileRunning();
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Finished finished;
    finished.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    finished.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return finished;
}

Finished runToNowhere(const fs::path& folder, const std::vector<std::string>& arguments) {
    int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Finished finished = runProgram(folder, arguments, nowhere, [] {});
    close(nowhere);
    return finished;
}

// `sumwell3 log | head`: ten lines read, then the pipe closed.
Finished runIntoHead(const fs::path& folder, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    // Neither end may stay open in the program, or its writes would never
    // find the pipe closed.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    Finished finished = runProgram(folder, arguments, pipeEnds[1], [&] {
        close(pipeEnds[1]);
        int lines = 0;
        char byte = 0;
        while (lines < 10 && read(pipeEnds[0], &byte, 1) == 1)
            if (byte == '\n') ++lines;
        close(pipeEnds[0]);
    });
    return finished;
}

template <class Run>
void measure(benchmark::State& state, const std::vector<std::string>& arguments, Run run,
             int expectedStatus, bool withLog = true) {
    const BenchLog& log = benchLog();
    double peak = 0;
    for (auto _ : state) {
        Finished finished = run(withLog ? log.dir : log.emptyDir, arguments);
        if (finished.status != expectedStatus) {
            state.SkipWithError(("status " + std::to_string(finished.status)).c_str());
            break;
        }
        state.SetIterationTime(finished.seconds);
        peak = std::max(peak, finished.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
    state.counters["log_MB"] = log.megabytes;
}

std::string sampleCode(int page) {
    return benchLog().sample.codes[pageSlot(page)] + "-" + std::to_string(page);
}

void BM_LogWhole(benchmark::State& state) {
    measure(state, {"log"}, runToNowhere, 0);
}

void BM_LogIntoHead(benchmark::State& state) {
    measure(state, {"log"}, runIntoHead, 128 + SIGPIPE);
}

void BM_ReprintByCodeAndDate(benchmark::State& state) {
    measure(state, {"reprint", sampleCode(2), "--date", benchLog().sample.date, "-o", "again.txt"},
            runToNowhere, 0);
}

void BM_ReprintByCodeAndRun(benchmark::State& state) {
    // The run a hundred from the end is the first with its code on page 2
    // for about one log in nine; the others stop at a newer one.
    measure(state, {"reprint", sampleCode(2), "--run", "1", "-o", "again.txt"}, runToNowhere, 0);
}

void BM_ReprintOfACodeManyRunsCarry(benchmark::State& state) {
    measure(state, {"reprint", benchLog().sample.codes[0], "-o", "again.txt"}, runToNowhere, 2);
}

const std::vector<std::string> PrintFivePages{"print",     "Week", "--pages", "5",
                                              "--answers", "-o",   "week.txt"};

void BM_PrintWithTheLogBeside(benchmark::State& state) {
    measure(state, PrintFivePages, runToNowhere, 0);
}

void BM_PrintWithoutALog(benchmark::State& state) {
    measure(state, PrintFivePages, runToNowhere, 0, false);
}

// One record of the log decoded, as log does for every line.
void BM_DecodeOneRecord(benchmark::State& state) {
    const std::string& line = benchLog().sampleLine;
    PrintRecord record;
    for (auto _ : state) benchmark::DoNotOptimize(decodePrintRecord(line, record));
    state.counters["line_bytes"] = static_cast<double>(line.size());
}

}  // namespace

BENCHMARK(BM_LogWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_LogIntoHead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_ReprintByCodeAndDate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ReprintByCodeAndRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ReprintOfACodeManyRunsCarry)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_PrintWithTheLogBeside)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PrintWithoutALog)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_DecodeOneRecord)->Unit(benchmark::kMicrosecond);
