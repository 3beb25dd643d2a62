// The reliability drive: the real program in a real terminal, each kind of
// save with each file call failing once in turn (a preloaded shim, armed just
// before the save's last key) and then retried, and a table of bad data files
// opened by every screen that reads them. Prints the figures it measured.
//
//   reliability_drive SHIM_LIBRARY [SECONDS]
//
// SUMWELL_BINARY names the program (an ASan build in tools/reliability.sh).
// Exits 1 when a data file was neither the old nor the new version, a retried
// save did not complete, a temporary file was left, or the program did not
// end cleanly; the time budget bounds the run.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "teacher_steps.h"
#include "tmux_session.h"

namespace fs = std::filesystem;
using e2e::Teacher;

namespace {

using SteadyClock = std::chrono::steady_clock;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

bool temporaryLeft(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.front() == '.' && name.size() > 4 && name.ends_with(".new")) return true;
    }
    return false;
}

// A folder of its own for one run: the working folder and drive A.
fs::path freshRoot() {
    static int counter = 0;
    return fs::temp_directory_path() /
           ("sumwell-reliability-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
}

struct Room {
    Room() {
        fs::create_directories(work);
        fs::create_directories(driveA);
    }
    ~Room() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root = freshRoot();
    fs::path work = root / "work";
    fs::path driveA = root / "drive-a";
};

// One kind of save: the files it starts from, the keys up to its last one,
// that last key, and how its end shows.
struct SaveFlow {
    const char* name;
    std::string checkedFile;  // relative to the room's root
    std::function<void(const Room&)> prepare;
    std::function<void(Teacher&)> toLastKey;
    std::string lastKey;
    // True on the screen that shows the save ended.
    std::function<bool(const std::string&)> ended;
    // Back to the main bar from where the save left the program.
    std::function<void(Teacher&)> leave;
};

void waitForMainBar(Teacher& t) {
    t.waitForMainBar();
}

bool has(const std::string& screen, std::string_view text) {
    return screen.find(text) != std::string::npos;
}

const std::string mainBarHelp = "<Esc> - exit            Arrow keys";

void leaveEditor(Teacher& t) {
    t.press("Escape", "Register");
    t.waitForMainBar();
}

std::vector<SaveFlow> saveFlows() {
    const e2e::WorksheetPlan addition{"Addition", {2, 0, 2}, {1, 2}, 4, 5};
    return {
        {"formats", "work/SUMWELL3.DAT", [](const Room&) {},
         [addition](Teacher& t) {
             t.createWorksheet(addition);
             t.press("F10", "Format name ?");
             t.replaceField("Week 1");
             t.press("Enter", "Format name will be <Week 1> Y/N");
         },
         "y",
         [](const std::string& screen) {
             return has(screen, "<F10> - save format") && !has(screen, "Format name will be");
         },
         [addition](Teacher& t) { t.leaveSetUp(addition); }},
        {"headings", "work/SUMWELL3.HDR",
         [](const Room& r) { writeFile(r.work / "SUMWELL3.HDR", padded("Old heading", 70)); },
         [](Teacher& t) {
             t.openTitle("Utilitys", "Headers");
             t.press("h", "Edit/Create Header");
             t.waitFor(" 1  of  2");
             t.press("Down", " 2  of  2");
             t.replaceField("Room 12");
         },
         "Enter", [](const std::string& screen) { return has(screen, " 1  of  3"); }, leaveEditor},
        {"custom printer", "work/SUMWELL3.PRC",
         [](const Room& r) { writeFile(r.work / "SUMWELL3.PRC", padded("Old printer", 70)); },
         [](Teacher& t) {
             t.openTitle("Utilitys", "Headers");
             t.press("e", " Edit/Create Custom Printer ");
             t.waitFor(" 1  of  2");
             t.press("Down", " 2  of  2");
             t.replaceField("Set Page,27,69");
         },
         "Enter", [](const std::string& screen) { return has(screen, " 1  of  3"); }, leaveEditor},
        {"installed printer", "work/SUMWELL3.PRN",
         [](const Room& r) {
             writeFile(r.work / "SUMWELL3.PDB", "* Laser\r\nSet Page,27,69\r\n* Dot\r\n");
             writeFile(r.work / "SUMWELL3.PRN", "Old\r\n");
         },
         [](Teacher& t) {
             t.openTitle("Utilitys", "Headers");
             t.press("i", "Select Printer");
         },
         "Enter",
         [](const std::string& screen) {
             return has(screen, mainBarHelp) && !has(screen, "Select Printer");
         },
         waitForMainBar},
        {"Backup", "drive-a/SUMWELL3.HDR",
         [](const Room& r) {
             writeFile(r.work / "SUMWELL3.HDR", padded("Heading to back up", 70));
             writeFile(r.driveA / "SUMWELL3.HDR", padded("Old backup", 70));
         },
         [](Teacher& t) {
             t.openTitle("Files", "Backup");
             t.press("b", "File type");
             t.press("h", "Backup SUMWELL3.HDR to which drive ?");
             t.press("a", "SUMWELL3.HDR will be copied to drive A: Y/N");
             t.press("y", "exists on drive A: Overwrite Y/N");
         },
         "y", [](const std::string& screen) { return has(screen, mainBarHelp); }, waitForMainBar},
        {"Load", "work/SUMWELL3.HDR",
         [](const Room& r) {
             writeFile(r.work / "SUMWELL3.HDR", padded("Old heading", 70));
             writeFile(r.driveA / "SUMWELL3.HDR", padded("Heading from A", 70));
         },
         [](Teacher& t) {
             t.openTitle("Files", "Backup");
             t.press("l", "File type");
             t.press("h", "Load SUMWELL3.HDR from which drive ?");
             t.press("a", "SUMWELL3.HDR will be copied from drive A: Y/N");
             t.press("y", "already exists - Overwrite Y/N");
         },
         "y", [](const std::string& screen) { return has(screen, mainBarHelp); }, waitForMainBar},
    };
}

struct Figures {
    void add(const Figures& other) {
        savesTried += other.savesTried;
        faultsHit += other.faultsHit;
        retriesCompleted += other.retriesCompleted;
        badFiles += other.badFiles;
        keys += other.keys;
        lost += other.lost;
        for (const auto& [call, count] : other.callsFailed) callsFailed[call] += count;
    }
    int savesTried = 0;
    int faultsHit = 0;
    int retriesCompleted = 0;
    int badFiles = 0;
    int keys = 0;
    int lost = 0;  // a data file neither old nor new, a save not completed, a stray file
    std::map<std::string, int> callsFailed;
};

TmuxOptions optionsFor(const Room& room, const std::string& shim, const std::string& fault) {
    TmuxOptions options;
    options.workingDirectory = room.work;
    options.environment = {{"SUMWELL_DRIVE_A", room.driveA.string()},
                           {"SUMWELL_PRINTER", (room.root / "printer.out").string()},
                           {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}};
    // The sanitizers' settings of the run reach the program (tools/reliability.sh).
    for (const char* setting : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(setting)) options.environment[setting] = value;
    if (!fault.empty()) {
        options.environment["LD_PRELOAD"] = shim;
        options.environment["SUMWELL_FAULT"] = fault;
    }
    return options;
}

bool endsCleanly(TmuxSession& s, Teacher& t) {
    t.exitProgram();
    return s.waitForExit() && s.exitStatus() == 0;
}

// One save with the fault given (none for the reference run). Answers the
// file the save left; `hit` tells whether the fault came.
std::string runSave(const SaveFlow& flow, const std::string& shim, const std::string& fault,
                    const std::string& old, const std::string& expected, bool& hit,
                    Figures& figures) {
    Room room;
    flow.prepare(room);
    const fs::path checked = room.root / flow.checkedFile;
    TmuxSession s(optionsFor(room, shim, fault));
    Teacher t(s);
    t.waitForMainBar();
    flow.toLastKey(t);
    if (!fault.empty()) kill(s.processId(), SIGUSR2);
    s.sendKeys({flow.lastKey});
    const std::string trap = "correct problem - any key to continue";
    hit = false;
    if (!fault.empty()) {
        // Either the trap or the end of the save shows first.
        std::string seen;
        s.waitUntil([&](const std::string& screen) {
            seen = screen;
            return has(screen, trap) || flow.ended(screen);
        });
        hit = has(seen, trap);
        if (hit) {
            std::string during = readFile(checked);
            if (during != old && during != expected) {
                std::cerr << flow.name << ", " << fault << ": half a file while the trap shows\n";
                ++figures.lost;
            }
            s.sendKeys({"Enter"});
            ++figures.keys;
        }
    }
    if (!s.waitUntil(flow.ended))
        throw e2e::StepFailed(std::string(flow.name) + ", " + (fault.empty() ? "no fault" : fault) +
                              ": the save never ended\n" + s.screen());
    figures.keys += 1;
    std::string after = readFile(checked);
    bool clean = !temporaryLeft(room.work) && !temporaryLeft(room.driveA);
    flow.leave(t);
    if (!endsCleanly(s, t) || !clean) {
        std::cerr << flow.name << ", " << (fault.empty() ? "no fault" : fault)
                  << ": the program did not end cleanly or left a temporary file\n";
        ++figures.lost;
    }
    return after;
}

const std::vector<std::string> faultedCalls{"open",  "write", "pwrite", "pread",
                                            "fsync", "close", "rename", "unlink"};

// Each call of one kind in the save failing once in turn, until the save
// makes no more such calls.
void driveCall(const SaveFlow& flow, const std::string& call, const std::string& shim,
               const std::string& old, const std::string& expected, SteadyClock::time_point giveUp,
               Figures& figures) {
    for (int nth = 1; nth <= 40 && SteadyClock::now() < giveUp; ++nth) {
        std::string fault = call + ":" + std::to_string(nth) + ":5";  // EIO
        bool hit = false;
        std::string after = runSave(flow, shim, fault, old, expected, hit, figures);
        ++figures.savesTried;
        if (!hit) break;
        ++figures.faultsHit;
        ++figures.callsFailed[call];
        if (after == expected) {
            ++figures.retriesCompleted;
        } else {
            std::cerr << flow.name << ", " << fault
                      << ": the retried save did not leave the new file\n";
            ++figures.lost;
        }
    }
}

// Bad data files: each opened by the screens that read it, then the program
// left with its keys; it must answer and end normally (under ASan: without a
// report, which would end it otherwise).
struct BadFile {
    std::string name;
    std::function<void(const fs::path&)> make;
};

std::vector<BadFile> badFiles() {
    std::vector<BadFile> table;
    const char* names[] = {"SUMWELL3.DAT", "SUMWELL3.HDR", "SUMWELL3.PRC",
                           "SUMWELL3.PRN", "SUMWELL3.PDB", "SUMWELL3.HLP"};
    for (const char* name : names) {
        std::string n = name;
        table.push_back({n + " random", [n](const fs::path& dir) {
                             std::string bytes(5000, '\0');
                             unsigned state = 12345;
                             for (char& c : bytes)
                                 c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
                             writeFile(dir / n, bytes);
                         }});
        table.push_back({n + " escapes and long lines", [n](const fs::path& dir) {
                             writeFile(dir / n, "*\x1b" + std::string(300, 'W') + "\r\n\x1b[2J" +
                                                    std::string(40000, '9') + "\r\n^\x1b\r\n");
                         }});
        table.push_back(
            {n + " FIFO", [n](const fs::path& dir) { mkfifo((dir / n).c_str(), 0644); }});
        table.push_back(
            {n + " directory", [n](const fs::path& dir) { fs::create_directory(dir / n); }});
        table.push_back({n + " symlink loop", [n](const fs::path& dir) {
                             fs::create_symlink(dir / (n + ".b"), dir / n);
                             fs::create_symlink(dir / n, dir / (n + ".b"));
                         }});
        table.push_back({n + " read-only", [n](const fs::path& dir) {
                             writeFile(dir / n, "Laser\r\nSet Page,27,69\r\n");
                             fs::permissions(dir / n, fs::perms::owner_read);
                         }});
    }
    return table;
}

// The main bar with no menu open below it.
bool onClosedMainBar(const std::string& screen) {
    std::size_t third = screen.find('\n', screen.find('\n') + 1);
    std::string row3 = screen.substr(third + 1, screen.find('\n', third + 1) - third - 1);
    return has(screen, mainBarHelp) && row3.find_first_not_of(' ') == std::string::npos;
}

// Esc until the main bar stands alone again.
bool backToMainBar(TmuxSession& s, Figures& figures) {
    for (int presses = 0; presses < 10; ++presses) {
        if (s.waitUntil(onClosedMainBar, std::chrono::milliseconds(400))) return true;
        s.sendKeys({"Escape"});
        ++figures.keys;
    }
    return s.waitUntil(onClosedMainBar, std::chrono::milliseconds(400));
}

void driveBadFile(const BadFile& bad, Figures& figures) {
    // Every screen that reads a data file: the title, what shows when it is
    // open, and the keys that then reach the screen.
    struct Visit {
        std::string title, expect;
        std::vector<std::string> keys;
    };
    const std::vector<Visit> visits{
        {"Worksheets", "Recall", {"r", "v"}},    {"Utilitys", "Headers", {"h"}},
        {"Utilitys", "Headers", {"e"}},          {"Utilitys", "Headers", {"i", "Enter"}},
        {"Utilitys", "Headers", {"p", "Enter"}}, {"Help", "", {"Enter", "PageDown"}}};
    {
        Room room;
        bad.make(room.work);
        TmuxSession s(optionsFor(room, "", ""));
        Teacher t(s);
        ++figures.badFiles;
        try {
            t.waitForMainBar();
            for (const Visit& visit : visits) {
                t.openTitle(visit.title, visit.expect);
                for (const std::string& key : visit.keys) {
                    std::string before = s.screen();
                    s.sendKeys({key});
                    s.waitUntil([&](const std::string& now) { return now != before; },
                                std::chrono::milliseconds(500));
                }
                figures.keys += 2 + static_cast<int>(visit.keys.size());
                if (!backToMainBar(s, figures))
                    throw e2e::StepFailed("no way back to the main bar from " + visit.title);
            }
            if (!endsCleanly(s, t)) throw e2e::StepFailed("did not end cleanly");
        } catch (const e2e::StepFailed& failed) {
            std::cerr << bad.name << ": " << failed.what() << "\n" << s.screen() << "\n";
            ++figures.lost;
        }
    }
}

}  // namespace

namespace {

// Runs the jobs on a few workers at once (each in its own tmux server) and
// adds up their figures.
void runJobs(const std::vector<std::function<void(Figures&)>>& jobs, int workers,
             Figures& figures) {
    std::mutex lock;
    std::size_t next = 0;
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (;;) {
                std::size_t mine;
                {
                    std::lock_guard<std::mutex> guard(lock);
                    if (next == jobs.size()) return;
                    mine = next++;
                }
                Figures own;
                try {
                    jobs[mine](own);
                } catch (const std::exception& failed) {
                    std::cerr << failed.what() << "\n";
                    ++own.lost;
                }
                std::lock_guard<std::mutex> guard(lock);
                figures.add(own);
            }
        });
    for (std::thread& worker : pool) worker.join();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: reliability_drive SHIM_LIBRARY [SECONDS]\n";
        return 2;
    }
    if (!TmuxSession::available()) {
        std::cout << "reliability drive skipped: tmux is not installed\n";
        return 0;
    }
    const std::string shim = fs::absolute(argv[1]).string();
    const int seconds = argc > 2 ? std::stoi(argv[2]) : 120;
    auto giveUp = SteadyClock::now() + std::chrono::seconds(seconds);
    Figures figures;
    const int workers = 6;
    const std::vector<SaveFlow> flows = saveFlows();
    // The file each save leaves when nothing fails.
    std::vector<std::string> olds(flows.size()), expected(flows.size());
    std::vector<std::function<void(Figures&)>> references;
    for (std::size_t f = 0; f < flows.size(); ++f)
        references.push_back([&, f](Figures& own) {
            Room probe;
            flows[f].prepare(probe);
            olds[f] = readFile(probe.root / flows[f].checkedFile);
            bool hit = false;
            expected[f] = runSave(flows[f], shim, "", olds[f], "", hit, own);
            ++own.savesTried;
        });
    runJobs(references, workers, figures);
    std::vector<std::function<void(Figures&)>> jobs;
    for (std::size_t f = 0; f < flows.size(); ++f)
        for (const std::string& call : faultedCalls)
            jobs.push_back([&, f, call](Figures& own) {
                driveCall(flows[f], call, shim, olds[f], expected[f], giveUp, own);
            });
    for (const BadFile& bad : badFiles())
        jobs.push_back([&, bad](Figures& own) {
            if (SteadyClock::now() < giveUp) driveBadFile(bad, own);
        });
    runJobs(jobs, workers, figures);
    std::cout << "saves tried " << figures.savesTried << ", faults hit " << figures.faultsHit
              << ", retried saves completed " << figures.retriesCompleted << ", bad files "
              << figures.badFiles << ", keys " << figures.keys << ", lost " << figures.lost << "\n";
    std::cout << "calls failed once:";
    for (const auto& [call, count] : figures.callsFailed) std::cout << " " << call << " " << count;
    std::cout << "\n";
    if (SteadyClock::now() > giveUp) std::cout << "(the time budget ended the run)\n";
    return figures.lost == 0 ? 0 : 1;
}
