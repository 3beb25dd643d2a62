// The program beside its peers, in one run: sumwell3, `dialog --menu` and
// `whiptail --menu` showing an 8-entry menu of the same texts as sumwell3's
// Utilitys pull-down, and a floor program that only
// answers each key with a fixed 20-byte update. Each runs in its own 80 x 25
// pseudo-terminal with the same terminal type. A key counts as answered when
// the program is back waiting for input (asleep in a read, poll or select
// system call with nothing left to read), never after a fixed quiet time; CPU
// comes from the scheduler's own per-task run time.
//
//     peer_bench [--keys N] [--idle SECONDS] [--term TERM] [--runs N] [--baseline SUMWELL3]
//
// Prints one table: the figures of each program (with --baseline, also those
// of another sumwell3 binary, an earlier build), then the ratios of sumwell3
// to the best peer and to the floor. The programs take turns key by key and
// start by start, so that a busy moment of the machine falls on all alike. Peers that are not
// installed (tools/bench.sh installs them) are left out.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pty_child.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto Deadline = 10s;

struct Options {
    int keys = 500;
    int runs = 2;
    int idleSeconds = 10;
    std::string term = "xterm-256color";
    // Another sumwell3 (an earlier build) measured in the same run.
    std::string baseline;
};

// ---- /proc ----------------------------------------------------------------

// Nanoseconds the task has run on a CPU, as the scheduler counts them.
long long runTimeNs(pid_t pid) {
    std::string text = readProc(pid, "schedstat");
    return text.empty() ? 0 : std::stoll(text);
}

// Asleep in a system call that waits for input: read, poll, select and
// their relatives.
bool waitingForInput(pid_t pid) {
    std::string stat = readProc(pid, "stat");
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'S')
        return false;
    std::string syscall = readProc(pid, "syscall");
    if (syscall.empty() || syscall == "running\n") return false;
    long number = std::strtol(syscall.c_str(), nullptr, 10);
    // x86-64: read 0, poll 7, select 23, epoll_wait 232, pselect6 270, ppoll 271, epoll_pwait 281.
    for (long waiting : {0L, 7L, 23L, 232L, 270L, 271L, 281L})
        if (number == waiting) return true;
    return false;
}

// ---- one program on a pseudo-terminal ---------------------------------------

struct Peer {
    std::string name;
    std::vector<std::string> argv;
    fs::path directory;
};

class PtyRun {
  public:
    PtyRun(const Peer& peer, const std::string& term) : started_(Clock::now()) {
        PtyChild child = startOnPty(peer.argv, peer.directory, term);
        pid_ = child.pid;
        master_ = child.master;
        fcntl(master_, F_SETFL, O_NONBLOCK);
    }
    ~PtyRun() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        close(master_);
    }
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    pid_t pid() const { return pid_; }

    // From the fork to the program waiting for its first key, with `text` shown.
    Clock::duration firstScreen(std::string_view text) {
        std::string seen;
        awaitAnswer(seen, text, started_ + Deadline);
        return Clock::now() - started_;
    }

    struct Answer {
        Clock::duration latency;
        std::size_t bytes;
    };
    Answer press(std::string_view key, std::string_view text = {}) {
        std::string seen;
        Clock::time_point sent = Clock::now();
        if (write(master_, key.data(), key.size()) != static_cast<ssize_t>(key.size()))
            throw std::runtime_error("write to the terminal failed");
        awaitAnswer(seen, text, sent + Deadline);
        return {Clock::now() - sent, seen.size()};
    }

    // Reads whatever comes for `time`.
    void drainFor(Clock::duration time) {
        std::string ignored;
        Clock::time_point end = Clock::now() + time;
        while (Clock::now() < end) {
            pollfd fd{master_, POLLIN, 0};
            poll(&fd, 1, 20);
            readAvailable(ignored);
        }
    }

  private:
    // Output has come (holding `text`, when given), all of it is read, the
    // key has been read away and the program sleeps waiting for the next.
    void awaitAnswer(std::string& seen, std::string_view text, Clock::time_point deadline) {
        for (;;) {
            readAvailable(seen);
            bool shown = text.empty() ? !seen.empty() : seen.find(text) != std::string::npos;
            if (shown && inputConsumed() && waitingForInput(pid_)) {
                // Whatever it wrote before it went to sleep.
                readAvailable(seen);
                return;
            }
            if (Clock::now() >= deadline)
                throw std::runtime_error("no answer showing \"" + std::string(text) + "\"");
        }
    }

    bool inputConsumed() const {
        int waiting = 0;
        return ioctl(master_, TIOCOUTQ, &waiting) != 0 || waiting == 0;
    }

    void readAvailable(std::string& into) {
        char buffer[8192];
        for (;;) {
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return;
            into.append(buffer, static_cast<std::size_t>(n));
        }
    }

    Clock::time_point started_;
    int master_ = -1;
    pid_t pid_ = -1;
};

// ---- figures --------------------------------------------------------------

struct Step {
    std::string_view key;
    std::string_view text;
};

// How a program is taken to the screen where its keys are measured, and the
// cycle of keys pressed there.
struct Workload {
    std::string name;
    std::vector<Step> route;
    std::vector<Step> cycle;
};

struct Figures {
    std::vector<double> startMs;
    std::vector<double> keyUs;
    double cpuUsPerKey = 0;
    double bytesPerKey = 0;
    double peakMb = 0;
    double privateMb = 0;
};

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Subject {
    Peer peer;
    std::string firstText;
    std::vector<Workload> workloads;
    bool isPeer = false;  // one of the programs compared with
};

struct Measured {
    Figures start;  // start time and memory
    std::vector<Figures> perWorkload;
    double idleCpuPercent = 0;
    double idleWakeups = 0;
};

// One program on one workload, taken to its screen and kept there while the
// others take their turns.
struct Session {
    const Subject* subject;
    const Workload* work;
    Figures* figures;
    std::unique_ptr<PtyRun> run;
    std::size_t bytes = 0;
    long long cpuNs = 0;
    int keys = 0;
};

constexpr int KeysPerTurn = 50;

// Every workload of every program open at once, pressed in turns of a few
// keys each, so that a busy moment of the machine falls on all of them alike.
void measureKeys(const std::vector<Subject>& subjects, std::vector<Measured>& results,
                 const Options& options) {
    std::vector<Session> sessions;
    for (std::size_t i = 0; i < subjects.size(); ++i)
        for (std::size_t w = 0; w < subjects[i].workloads.size(); ++w)
            sessions.push_back(
                {&subjects[i], &subjects[i].workloads[w], &results[i].perWorkload[w], nullptr});
    for (Session& session : sessions) {
        session.run = std::make_unique<PtyRun>(session.subject->peer, options.term);
        session.run->firstScreen(session.subject->firstText);
        for (const Step& step : session.work->route) session.run->press(step.key, step.text);
    }
    for (int done = 0; done < options.keys; done += KeysPerTurn) {
        for (Session& session : sessions) {
            const std::vector<Step>& cycle = session.work->cycle;
            long long before = runTimeNs(session.run->pid());
            for (int i = done; i < std::min(options.keys, done + KeysPerTurn); ++i) {
                const Step& step = cycle[static_cast<std::size_t>(i) % cycle.size()];
                PtyRun::Answer answer = session.run->press(step.key, step.text);
                session.figures->keyUs.push_back(ms(answer.latency) * 1e3);
                session.bytes += answer.bytes;
                ++session.keys;
            }
            session.cpuNs += runTimeNs(session.run->pid()) - before;
        }
    }
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        Session& session = sessions[s];
        Figures& f = *session.figures;
        double weight = 1.0 / options.runs;
        f.cpuUsPerKey += weight * static_cast<double>(session.cpuNs) / 1e3 / session.keys;
        f.bytesPerKey += weight * static_cast<double>(session.bytes) / session.keys;
        pid_t pid = session.run->pid();
        f.peakMb = std::max(f.peakMb, static_cast<double>(statusField(pid, "VmHWM")) / 1024.0);
        f.privateMb =
            std::max(f.privateMb, static_cast<double>(statusField(pid, "RssAnon")) / 1024.0);
    }
    for (std::size_t i = 0; i < subjects.size(); ++i)
        for (const Figures& f : results[i].perWorkload) {
            results[i].start.peakMb = std::max(results[i].start.peakMb, f.peakMb);
            results[i].start.privateMb = std::max(results[i].start.privateMb, f.privateMb);
        }
}

constexpr int StartsPerRun = 20;

// Each program started in turn, many times over.
void measureStarts(const std::vector<Subject>& subjects, std::vector<Measured>& results,
                   const Options& options) {
    for (int round = 0; round < StartsPerRun; ++round)
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            PtyRun run(subjects[i].peer, options.term);
            results[i].start.startMs.push_back(ms(run.firstScreen(subjects[i].firstText)));
        }
}

// All subjects wait at once, so the idle time is spent only once.
void measureIdle(const std::vector<Subject>& subjects, std::vector<Measured>& results,
                 const Options& options) {
    std::vector<std::unique_ptr<PtyRun>> runs;
    for (const Subject& subject : subjects) {
        runs.push_back(std::make_unique<PtyRun>(subject.peer, options.term));
        runs.back()->firstScreen(subject.firstText);
    }
    std::vector<long long> cpu;
    std::vector<long> switches;
    for (auto& run : runs) {
        cpu.push_back(runTimeNs(run->pid()));
        switches.push_back(statusField(run->pid(), "voluntary_ctxt_switches") +
                           statusField(run->pid(), "nonvoluntary_ctxt_switches"));
    }
    Clock::time_point begin = Clock::now();
    while (Clock::now() - begin < std::chrono::seconds(options.idleSeconds))
        for (auto& run : runs) run->drainFor(100ms);
    double elapsedNs = std::chrono::duration<double, std::nano>(Clock::now() - begin).count();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        pid_t pid = runs[i]->pid();
        results[i].idleCpuPercent =
            100.0 * static_cast<double>(runTimeNs(pid) - cpu[i]) / elapsedNs;
        results[i].idleWakeups =
            static_cast<double>(statusField(pid, "voluntary_ctxt_switches") +
                                statusField(pid, "nonvoluntary_ctxt_switches") - switches[i]);
    }
}

// ---- the subjects ---------------------------------------------------------

fs::path sumwellBinary() {
    if (const char* path = std::getenv("SUMWELL_BINARY")) return path;
    return fs::read_symlink("/proc/self/exe").parent_path() / "sumwell3";
}

std::optional<fs::path> installed(const char* name) {
    for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"}) {
        fs::path path = fs::path(dir) / name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return std::nullopt;
}

const std::vector<Step> BarCycle = {{bytes::Right, "Files"}, {bytes::Right, "Utilitys"},
                                    {bytes::Right, "Help"},  {bytes::Right, "Register"},
                                    {bytes::Left, "Help"},   {bytes::Left, "Utilitys"},
                                    {bytes::Left, "Files"},  {bytes::Left, "Worksheets"}};
const std::vector<Step> UtilitysRoute = {
    {bytes::Right, "Files"}, {bytes::Right, "Utilitys"}, {bytes::Enter, "eaders"}};
const std::vector<Step> PullDownCycle = {
    {bytes::Down, "alendar"},        {bytes::Down, "rinter"},
    {bytes::Down, "nstall printer"}, {bytes::Down, "dit custom printer"},
    {bytes::Up, "nstall printer"},   {bytes::Up, "rinter"},
    {bytes::Up, "alendar"},          {bytes::Up, "eaders"}};
// The header editor's field: Backspace steps back, a letter fills the place again.
const std::vector<Step> HeaderRoute = {{bytes::Right, "Files"},
                                       {bytes::Right, "Utilitys"},
                                       {bytes::Enter, "eaders"},
                                       {bytes::Enter, "ACTIVE HEADER"}};
const std::vector<Step> TypingCycle = {
    {bytes::Backspace, ""}, {"x", ""}, {bytes::Backspace, ""}, {"q", ""}};
const std::vector<Step> HelpRoute = {{bytes::Left, "Register"},
                                     {bytes::Left, "Help"},
                                     {bytes::Enter, "Help Index"},
                                     {bytes::Enter, " of "}};
const std::vector<Step> HelpPageCycle = {{bytes::PgDn, ""}, {bytes::PgUp, ""}};

// The peers show the entries of sumwell3's Utilitys pull-down (and three
// more to make eight), without tags, and are pressed the same way: down the
// first five entries and up again, so that every move redraws the same texts.
const std::vector<Step> MenuCycle = {{bytes::Down, ""}, {bytes::Down, ""}, {bytes::Down, ""},
                                     {bytes::Down, ""}, {bytes::Up, ""},   {bytes::Up, ""},
                                     {bytes::Up, ""},   {bytes::Up, ""}};

std::vector<std::string> menuArguments(const fs::path& program, const char* noTags) {
    std::vector<std::string> argv = {
        program.string(), noTags, "--menu", "Pick one", "20", "60", "8"};
    const char* entries[] = {
        "Headers", "Calendar", "Printer", "Install printer", "Edit custom printer",
        "Load",    "Backup",   "Delete"};
    for (int i = 0; i < 8; ++i) {
        argv.push_back(std::to_string(i + 1));
        argv.push_back(entries[i]);
    }
    return argv;
}

Subject sumwell(const std::string& name, const fs::path& binary, const fs::path& workspace) {
    return {{name, {binary.string()}, workspace},
            "<Enter> - select",
            {{"bar", {}, BarCycle},
             {"pull-down", UtilitysRoute, PullDownCycle},
             {"line editor", HeaderRoute, TypingCycle},
             {"help page", HelpRoute, HelpPageCycle}}};
}

std::vector<Subject> subjects(const fs::path& workspace, const Options& options) {
    std::vector<Subject> all;
    all.push_back(sumwell("sumwell3", sumwellBinary(), workspace));
    if (!options.baseline.empty())
        all.push_back(sumwell("sumwell3 baseline", options.baseline, workspace));
    struct Menu {
        const char* program;
        const char* noTags;
    };
    for (const Menu& peer : {Menu{"dialog", "--no-tags"}, Menu{"whiptail", "--notags"}})
        if (std::optional<fs::path> path = installed(peer.program))
            all.push_back({{peer.program, menuArguments(*path, peer.noTags), workspace},
                           "elete",  // dialog colours the first letter apart
                           {{"menu", {}, MenuCycle}},
                           true});
    fs::path floor = fs::read_symlink("/proc/self/exe").parent_path() / "floor_program";
    all.push_back({{"floor", {floor.string()}, workspace},
                   "Worksheets",
                   {{"key", {}, {{bytes::Down, ""}, {bytes::Up, ""}}}}});
    return all;
}

// ---- the table ------------------------------------------------------------

struct Row {
    std::string figure;
    std::vector<std::string> cells;
    std::vector<double> values;  // one per subject, for the ratios; NaN: none
};

std::string format(const char* pattern, double value) {
    if (std::isnan(value)) return "-";
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void printTable(const std::vector<Subject>& subjects, const std::vector<Measured>& results) {
    std::vector<Row> rows;
    auto add = [&](std::string figure, const char* pattern,
                   const std::function<double(std::size_t)>& value) {
        Row row{std::move(figure), {}, {}};
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            double v = value(i);
            row.values.push_back(v);
            row.cells.push_back(format(pattern, v));
        }
        rows.push_back(std::move(row));
    };
    add("start to first full screen, median ms", "%.2f",
        [&](std::size_t i) { return percentile(results[i].start.startMs, 0.5); });
    // sumwell3's workloads each get their rows; a peer's one workload stands in every row.
    const std::vector<Workload>& ours = subjects[0].workloads;
    for (std::size_t w = 0; w < ours.size(); ++w) {
        auto of = [&, w](std::size_t i) -> const Figures* {
            if (subjects[i].workloads.size() == ours.size()) return &results[i].perWorkload[w];
            return w < 2 ? &results[i].perWorkload[0] : nullptr;
        };
        const std::string& name = ours[w].name;
        add("key to finished update, median us (" + name + ")", "%.0f", [&](std::size_t i) {
            const Figures* f = of(i);
            return f ? percentile(f->keyUs, 0.5) : NAN;
        });
        add("key to finished update, p99 us (" + name + ")", "%.0f", [&](std::size_t i) {
            const Figures* f = of(i);
            return f ? percentile(f->keyUs, 0.99) : NAN;
        });
        add("CPU per key, us (" + name + ")", "%.1f", [&](std::size_t i) {
            const Figures* f = of(i);
            return f ? f->cpuUsPerKey : NAN;
        });
        add("bytes per key (" + name + ")", "%.1f", [&](std::size_t i) {
            const Figures* f = of(i);
            return f ? f->bytesPerKey : NAN;
        });
    }
    add("peak memory VmHWM, MB", "%.2f", [&](std::size_t i) { return results[i].start.peakMb; });
    add("private memory RssAnon, MB", "%.2f",
        [&](std::size_t i) { return results[i].start.privateMb; });
    add("idle CPU, % of a core", "%.4f", [&](std::size_t i) { return results[i].idleCpuPercent; });
    add("idle wake-ups", "%.0f", [&](std::size_t i) { return results[i].idleWakeups; });

    std::size_t floorIndex = subjects.size() - 1;
    std::printf("| figure |");
    for (const Subject& s : subjects) std::printf(" %s |", s.peer.name.c_str());
    std::printf(" sumwell3 / best peer | sumwell3 / floor |\n|---|");
    for (std::size_t i = 0; i < subjects.size() + 2; ++i) std::printf("---|");
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("| %s |", row.figure.c_str());
        for (const std::string& cell : row.cells) std::printf(" %s |", cell.c_str());
        double best = NAN;
        for (std::size_t i = 0; i < floorIndex; ++i)
            if (subjects[i].isPeer && !std::isnan(row.values[i]) &&
                (std::isnan(best) || row.values[i] < best))
                best = row.values[i];
        double ourValue = row.values[0];
        auto ratio = [&](double other) {
            if (std::isnan(other) || std::isnan(ourValue)) return std::string("-");
            if (other == 0) return std::string(ourValue == 0 ? "1.00" : "inf");
            return format("%.2f", ourValue / other);
        };
        std::printf(" %s | %s |\n", ratio(best).c_str(), ratio(row.values[floorIndex]).c_str());
    }
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i];
        std::string value = argv[i + 1];
        if (name == "--keys")
            options.keys = std::max(1, std::stoi(value));
        else if (name == "--runs")
            options.runs = std::max(1, std::stoi(value));
        else if (name == "--idle")
            options.idleSeconds = std::max(1, std::stoi(value));
        else if (name == "--term")
            options.term = value;
        else if (name == "--baseline")
            options.baseline = value;
        else
            throw std::runtime_error("unknown option " + name);
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options options = parse(argc, argv);
        std::random_device rd;
        fs::path workspace =
            fs::temp_directory_path() / ("sumwell-peer-bench-" + std::to_string(rd()));
        fs::create_directories(workspace);
        std::vector<Subject> all = subjects(workspace, options);
        std::vector<Measured> results(all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            results[i].perWorkload.resize(all[i].workloads.size());
        for (int run = 0; run < options.runs; ++run) {
            measureStarts(all, results, options);
            measureKeys(all, results, options);
        }
        measureIdle(all, results, options);
        std::error_code ignored;
        fs::remove_all(workspace, ignored);
        std::printf("TERM=%s, 80 x 25, %d keys per figure, %d runs\n\n", options.term.c_str(),
                    options.keys, options.runs);
        printTable(all, results);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "peer_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
