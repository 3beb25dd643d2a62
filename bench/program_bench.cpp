// The whole program as a user meets it. The real binary runs on a
// pseudo-terminal, as a terminal emulator would run it: how long it takes to
// show its first full screen, what it costs while a screen waits for a key,
// how fast and how large the screen update after a key is, and how much memory
// it keeps. In process: generating a full five-page run with answers and
// writing it to a file through the print run.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "formats/format_record.h"
#include "formats/format_table.h"
#include "formats/formats_file.h"
#include "full_page_format.h"
#include "printing/print_run.h"
#include "printing/problem_generator.h"
#include "pty_child.h"
#include "support/fixed_clock.h"
#include "support/test_console_face.h"
#include "support/test_printer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The program writes a screen update in one go; this long without output
// means it has finished and waits again.
constexpr int QuietMs = 10;
constexpr auto StartDeadline = 10s;
constexpr auto KeyDeadline = 5s;
constexpr int KeysPerRun = 1000;
constexpr auto IdleTime = 10s;

fs::path binary() {
    if (const char* path = std::getenv("SUMWELL_BINARY")) return path;
    // Benchmarks are built beside the program.
    return fs::read_symlink("/proc/self/exe").parent_path() / "sumwell3";
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A scratch directory to start the program in, with saved formats for the
// browser to list.
class Workspace {
  public:
    Workspace() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("sumwell-program-bench-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const fs::path& path() const { return path_; }

    void addSavedFormats(int count) {
        TestConsoleFace face;
        Console console(face);
        TestPrinter printer;
        FileSystem files(path_);
        FixedClock clock;
        Random random;
        App app{console, printer, files, clock, random};
        FormatTable table;
        const Operation operations[] = {Operation::Addition, Operation::Subtraction,
                                        Operation::Multiplication, Operation::Division};
        for (int i = 1; i <= count; ++i) {
            Operation op = operations[i % 4];
            FormatRecord& record = table.slot(i);
            record.setName("Week " + std::to_string(i) + " " +
                           std::string(operationName(op).substr(0, 3)));
            record.setOperationName(operationName(op));
            WorksheetFormat format = newWorksheetFormat(op);
            format.problemsAcross = 4;
            format.problemsDown = 5;
            storeSettings(record, format);
        }
        table.formatCount = count;
        table.formatsLoaded = true;
        rewriteFormatsFile(app, table);
        if (app.abortFlag != AbortFlag::Clear)
            throw std::runtime_error("cannot write the formats file");
    }

  private:
    fs::path path_;
};

struct Response {
    Clock::duration latency;
    std::size_t bytes;
};

class PtyProgram {
  public:
    explicit PtyProgram(const fs::path& directory) : started_(Clock::now()) {
        PtyChild child = startOnPty({binary().string()}, directory, "xterm-256color");
        pid_ = child.pid;
        master_ = child.master;
    }

    ~PtyProgram() {
        kill(pid_, SIGTERM);
        readFor(std::chrono::milliseconds(50));
        int status = 0;
        waitpid(pid_, &status, 0);
        close(master_);
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    // From the fork to the last byte of the main menu's first screen.
    Response firstFullScreen() {
        std::string seen;
        Clock::time_point last = awaitText(seen, "<Enter> - select", started_ + StartDeadline);
        last = settle(seen, last);
        return {last - started_, seen.size()};
    }

    // Sends a key and waits for the screen it leads to.
    void press(std::string_view key, std::string_view expected) {
        send(key);
        std::string seen;
        settle(seen, awaitText(seen, expected, Clock::now() + KeyDeadline));
        // Some screens read away keys typed before they are ready.
        readFor(std::chrono::milliseconds(30));
    }

    // Sends a key and times it up to the last byte of the update it causes.
    // With `expected` empty, any output counts as the update.
    Response respond(std::string_view key, std::string_view expected) {
        std::string seen;
        Clock::time_point sent = Clock::now();
        send(key);
        Clock::time_point last = awaitText(seen, expected, sent + KeyDeadline);
        last = settle(seen, last);
        return {last - sent, seen.size()};
    }

    // Reads until the program has been quiet for `quiet`.
    void readFor(std::chrono::milliseconds quiet) {
        std::string seen;
        while (readSome(seen, static_cast<int>(quiet.count()))) {
        }
    }

    // CPU time the program has used, user and system.
    Clock::duration cpuTime() const {
        clockid_t clock;
        timespec used{};
        if (clock_getcpuclockid(pid_, &clock) == 0 && clock_gettime(clock, &used) == 0)
            return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
        return cpuTimeFromTicks();
    }

    long statusField(std::string_view name) const { return ::statusField(pid_, name); }

  private:
    void send(std::string_view key) {
        if (write(master_, key.data(), key.size()) != static_cast<ssize_t>(key.size()))
            throw std::runtime_error("write to the terminal failed");
    }

    // Reads until `text` has come (any output when empty); when the last byte came.
    Clock::time_point awaitText(std::string& seen, std::string_view text,
                                Clock::time_point deadline) {
        Clock::time_point last{};
        while (text.empty() ? seen.empty() : seen.find(text) == std::string::npos) {
            if (Clock::now() >= deadline)
                throw std::runtime_error("the program never showed \"" + std::string(text) + "\"");
            if (readSome(seen, 50)) last = Clock::now();
        }
        return last;
    }

    // Reads the rest of an update; when its last byte came.
    Clock::time_point settle(std::string& seen, Clock::time_point last) {
        while (readSome(seen, QuietMs)) last = Clock::now();
        return last;
    }

    bool readSome(std::string& into, int timeoutMs) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    Clock::duration cpuTimeFromTicks() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        // Fields after the command name in parentheses; utime and stime are 14 and 15.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i == 14 || i == 15) ticks += std::stol(field);
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
            static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK))));
    }

    Clock::time_point started_;
    int master_ = -1;
    pid_t pid_ = -1;
};

// A key and the text that shows its screen has come. A menu entry's hot
// letter has a colour of its own, so entries are recognised by the rest.
struct Step {
    std::string_view key;
    std::string_view expected;
};
using Route = std::vector<Step>;

// Routes from the main menu, with Worksheets current, to a waiting screen.
const Route MainMenu = {};
const Route DigitsScreen = {
    {bytes::Enter, "reate"}, {bytes::Enter, "ddition"}, {"a", "Number of digits in top number"}};
const Route FormatsBrowser = {{bytes::Enter, "reate"},
                              {bytes::Down, "ecall"},
                              {bytes::Enter, "iew list"},
                              {bytes::Enter, "Week 1 "}};
const Route UtilitysMenu = {
    {bytes::Right, "Files"}, {bytes::Right, "Utilitys"}, {bytes::Enter, "eaders"}};
Route utilitysEntry(std::string_view key, std::string_view expected) {
    Route route = UtilitysMenu;
    route.push_back({key, expected});
    return route;
}
const Route HeaderEditor = utilitysEntry(bytes::Enter, "ACTIVE HEADER");
const Route Calendar = [] {
    Route route = utilitysEntry(bytes::Down, "alendar");
    route.push_back({bytes::Enter, "Su    M"});
    return route;
}();
const Route HelpIndex = {{bytes::Right, "Files"},
                         {bytes::Right, "Utilitys"},
                         {bytes::Right, "Help"},
                         {bytes::Enter, "Help Index"}};
const Route FileTypeList = {
    {bytes::Right, "Files"}, {bytes::Enter, "oad"}, {bytes::Enter, "ormat"}};
const Route FileNameField = [] {
    Route route = FileTypeList;
    route.insert(route.end(), {{bytes::Down, "eader"},
                               {bytes::Down, "ustom printer"},
                               {bytes::Down, "ser selected"},
                               {bytes::Enter, "FILENAME.EXT"}});
    return route;
}();

// The program started in a workspace of its own and taken to a screen.
struct Session {
    Workspace workspace;
    std::unique_ptr<PtyProgram> program;

    explicit Session(const Route& route) {
        workspace.addSavedFormats(30);
        program = std::make_unique<PtyProgram>(workspace.path());
        program->firstFullScreen();
        program->readFor(std::chrono::milliseconds(100));
        for (const Step& step : route) program->press(step.key, step.expected);
    }
};

// A program that does not come to the screen expected fails the one
// benchmark, not the whole run.
template <class Body>
void reportingFailures(benchmark::State& state, Body body) {
    try {
        body();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void reportMemory(benchmark::State& state, const PtyProgram& program) {
    state.counters["VmHWM_MB"] = static_cast<double>(program.statusField("VmHWM")) / 1024.0;
    state.counters["VmRSS_MB"] = static_cast<double>(program.statusField("VmRSS")) / 1024.0;
}

void startToFirstFullScreen(benchmark::State& state) {
    std::vector<double> times;
    std::size_t bytes = 0;
    for (auto _ : state) {
        Workspace workspace;
        workspace.addSavedFormats(30);
        auto program = std::make_unique<PtyProgram>(workspace.path());
        Response shown = program->firstFullScreen();
        state.SetIterationTime(seconds(shown.latency));
        times.push_back(seconds(shown.latency) * 1e3);
        bytes += shown.bytes;
        if (times.size() == 1) reportMemory(state, *program);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
void BM_StartToFirstFullScreen(benchmark::State& state) {
    reportingFailures(state, [&] { startToFirstFullScreen(state); });
}
// Timed by hand: from the fork to the last byte of the first screen, without
// the quiet wait that shows it was the last.
BENCHMARK(BM_StartToFirstFullScreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseManualTime();

void idleAt(benchmark::State& state, const Route& route) {
    Session session(route);
    PtyProgram& program = *session.program;
    program.readFor(std::chrono::milliseconds(200));
    Clock::duration cpu = program.cpuTime();
    long wakeups = program.statusField("voluntary_ctxt_switches");
    Clock::time_point start = Clock::now();
    for (auto _ : state)
        program.readFor(std::chrono::duration_cast<std::chrono::milliseconds>(IdleTime));
    double elapsed = seconds(Clock::now() - start);
    state.counters["idle_cpu_percent"] = 100.0 * seconds(program.cpuTime() - cpu) / elapsed;
    state.counters["wakeups_per_s"] =
        static_cast<double>(program.statusField("voluntary_ctxt_switches") - wakeups) / elapsed;
    reportMemory(state, program);
}

void BM_IdleAt(benchmark::State& state, const Route* route) {
    reportingFailures(state, [&] { idleAt(state, *route); });
}
BENCHMARK_CAPTURE(BM_IdleAt, main_menu, &MainMenu)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleAt, worksheet_digits, &DigitsScreen)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleAt, formats_browser, &FormatsBrowser)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleAt, header_editor, &HeaderEditor)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleAt, help_index, &HelpIndex)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleAt, file_utility, &FileTypeList)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleAt, calendar, &Calendar)->Unit(benchmark::kSecond)->Iterations(1);

// A cycle of keys, each with the text its update must show (empty: any).
struct KeyCycle {
    const Route* route;
    std::vector<Step> keys;
};

// Right along the bar to Register and Left back to Worksheets.
const KeyCycle BarMoves{&MainMenu,
                        {{bytes::Right, "Files"},
                         {bytes::Right, "Utilitys"},
                         {bytes::Right, "Help"},
                         {bytes::Right, "Register"},
                         {bytes::Left, "Help"},
                         {bytes::Left, "Utilitys"},
                         {bytes::Left, "Files"},
                         {bytes::Left, "Worksheets"}}};
// Down the Utilitys pull-down (past its separator) and Up again.
const KeyCycle PullDownMoves{&UtilitysMenu,
                             {{bytes::Down, "alendar"},
                              {bytes::Down, "rinter"},
                              {bytes::Down, "nstall printer"},
                              {bytes::Down, "dit custom printer"},
                              {bytes::Up, "nstall printer"},
                              {bytes::Up, "rinter"},
                              {bytes::Up, "alendar"},
                              {bytes::Up, "eaders"}}};
// Overwrite typing in a field whose cursor starts at its end: Backspace
// steps back, a letter fills the place again.
const std::vector<Step> Typing = {
    {bytes::Backspace, ""}, {"x", ""}, {bytes::Backspace, ""}, {"q", ""}};
const KeyCycle HeaderTyping{&HeaderEditor, Typing};
const KeyCycle FileNameTyping{&FileNameField, Typing};

double percentile(const std::vector<double>& sorted, double fraction) {
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void keyToScreen(benchmark::State& state, const KeyCycle& cycle) {
    Session session(*cycle.route);
    PtyProgram& program = *session.program;
    std::vector<double> micros;
    std::size_t bytes = 0;
    Clock::duration cpu = program.cpuTime();
    for (auto _ : state) {
        for (int i = 0; i < KeysPerRun; ++i) {
            const Step& step = cycle.keys[static_cast<std::size_t>(i) % cycle.keys.size()];
            Response response = program.respond(step.key, step.expected);
            micros.push_back(seconds(response.latency) * 1e6);
            bytes += response.bytes;
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = micros.back();
    state.counters["bytes_per_key"] = static_cast<double>(bytes) / KeysPerRun;
    state.counters["program_cpu_us_per_key"] = seconds(program.cpuTime() - cpu) * 1e6 / KeysPerRun;
}

void BM_KeyToScreen(benchmark::State& state, const KeyCycle* cycle) {
    reportingFailures(state, [&] { keyToScreen(state, *cycle); });
}
BENCHMARK_CAPTURE(BM_KeyToScreen, bar_right_left, &BarMoves)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_KeyToScreen, pull_down_down_up, &PullDownMoves)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_KeyToScreen, header_line_typing, &HeaderTyping)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_KeyToScreen, file_name_typing, &FileNameTyping)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Write system calls this process has made so far.
long writeCalls() {
    std::ifstream io("/proc/self/io");
    for (std::string line; std::getline(io, line);)
        if (line.rfind("syscw:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The largest run there is: problems drawn for five different pages of
// 10 x 10, then the worksheet and answer pages written to a file named on the
// print run's own file-name field.
void BM_PrintRunToFile(benchmark::State& state) {
    Workspace workspace;
    FileSystem files(workspace.path());
    TestPrinter printer;
    FixedClock clock;
    Random random;
    WorksheetFormat format = fullPageAddition();
    long writes = 0;
    std::uintmax_t fileBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(workspace.path() / "RUN.TXT");
        TestConsoleFace face;
        face.press(keys::Home);
        face.type("RUN.TXT     ");
        face.press({keys::Enter, keys::Enter});
        Console console(face);
        App app{console, printer, files, clock, random};
        long writesBefore = writeCalls();
        state.ResumeTiming();

        GeneratedProblems drawn =
            generateProblems(random, clock, format, 5, PageMode::EachDifferent);
        runPrint(app, format, drawn.problems, 5, PrintSettings{}, Origin::Setup, Destination::File);

        state.PauseTiming();
        writes = writeCalls() - writesBefore;
        if (drawn.refused() || face.keysLeft() != 0 || app.abortFlag != AbortFlag::Clear) {
            state.SkipWithError("the print run did not go through");
            break;
        }
        fileBytes = fs::file_size(workspace.path() / "RUN.TXT");
        state.ResumeTiming();
    }
    state.counters["write_calls"] = static_cast<double>(writes);
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
}
BENCHMARK(BM_PrintRunToFile)->Unit(benchmark::kMillisecond);

}  // namespace
