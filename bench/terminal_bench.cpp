// The real binary on a pseudo-terminal, as a terminal emulator would run it:
// how long it takes to show its first screen, what it costs while the main
// menu waits, and how fast and how large a screen update after a key is.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path binary() {
    if (const char* path = std::getenv("SUMWELL_BINARY")) return path;
    // Benchmarks are built beside the program.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sumwell3";
}

class PtyProgram {
  public:
    PtyProgram() {
        directory_ =
            std::filesystem::temp_directory_path() / ("sumwell-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) throw std::runtime_error("forkpty failed");
        if (pid_ == 0) {
            if (chdir(directory_.c_str()) != 0) _exit(126);
            setenv("TERM", "xterm-256color", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            std::string path = binary().string();
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~PtyProgram() {
        kill(pid_, SIGTERM);
        readFor(std::chrono::milliseconds(50));
        int status = 0;
        waitpid(pid_, &status, 0);
        close(master_);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    void send(std::string_view bytes) {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("write to the terminal failed");
    }

    // Reads until `text` has come, then whatever follows at once; the bytes read.
    std::string readUntil(std::string_view text, std::chrono::milliseconds deadline) {
        std::string seen;
        auto end = Clock::now() + deadline;
        while (seen.find(text) == std::string::npos) {
            if (Clock::now() >= end) throw std::runtime_error("no \"" + std::string(text) + "\"");
            readSome(seen, 50);
        }
        while (readSome(seen, 0)) {
        }
        return seen;
    }

    // Reads until the program has been quiet for `quiet`.
    std::string readFor(std::chrono::milliseconds quiet) {
        std::string seen;
        while (readSome(seen, static_cast<int>(quiet.count()))) {
        }
        return seen;
    }

    // User and system CPU time of the program, in clock ticks.
    long cpuTicks() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        // Fields after the command name in parentheses; utime and stime are 14 and 15.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::stol(field);
            if (i == 15) stime = std::stol(field);
        }
        return utime + stime;
    }

    // How often the program has gone to sleep and woken again.
    long wakeups() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
        return 0;
    }

  private:
    bool readSome(std::string& into, int timeoutMs) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    std::filesystem::path directory_;
    int master_ = -1;
    pid_t pid_ = -1;
};

constexpr std::chrono::seconds StartDeadline{10};

void BM_StartToMainMenu(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto program = std::make_unique<PtyProgram>();
        bytes += program->readUntil("Register", StartDeadline).size();
        // Ending the program is not part of its start.
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_until_bar"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_IdleMainMenu(benchmark::State& state) {
    PtyProgram program;
    program.readUntil("Register", StartDeadline);
    program.readFor(std::chrono::milliseconds(200));
    long ticks = program.cpuTicks();
    long wakeups = program.wakeups();
    auto start = Clock::now();
    for (auto _ : state) program.readFor(std::chrono::seconds(3));
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    double cpuSeconds = static_cast<double>(program.cpuTicks() - ticks) / sysconf(_SC_CLK_TCK);
    state.counters["idle_cpu_percent"] = 100.0 * cpuSeconds / seconds;
    state.counters["wakeups_per_s"] = static_cast<double>(program.wakeups() - wakeups) / seconds;
}
BENCHMARK(BM_IdleMainMenu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_RightArrowToScreenUpdate(benchmark::State& state) {
    static const char* const titles[] = {"Worksheets", "Files", "Utilitys", "Help", "Register"};
    PtyProgram program;
    program.readUntil("Register", StartDeadline);
    program.readFor(std::chrono::milliseconds(200));
    std::size_t bytes = 0;
    int current = 0;
    for (auto _ : state) {
        current = (current + 1) % 5;
        // Right as a terminal in keypad mode sends it.
        program.send("\033OC");
        bytes += program.readUntil(titles[current], std::chrono::seconds(5)).size();
    }
    state.counters["bytes_per_key"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RightArrowToScreenUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
