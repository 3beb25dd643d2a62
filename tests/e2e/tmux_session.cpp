/*
 * Drives a private tmux server by starting one tmux client process per request and reading what it
 * printed from a file. The constructor writes a configuration and starts the server with
 * new-session; keys, resizes and screen reads then go through tmux(), which throws when a command
 * that must succeed fails. The waits are polling loops over those reads, with a deadline. The
 * destructor kills the server before it removes the scratch directory, because the socket lies in
 * there.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace {

// A file that cannot be opened gives an empty string, just like an empty file. Binary mode keeps
// CR LF pairs as they are.
std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Our environment without TMUX, so that a test run from inside tmux still
// starts a server of its own.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> environment;
    // The equals sign is part of the comparison, so TMUX_PANE, for instance, is still passed on.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string_view(*entry).substr(0, 5) != "TMUX=") environment.emplace_back(*entry);
    return environment;
}

// The result points into the strings' own buffers: they must outlive it and stay unchanged. The
// null pointer at the end is how exec-style calls find the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Runs a program with stdout and stderr in `output`; its exit status, or -1.
// A file and not a pipe: the tmux server inherits what the first client has.
int run(std::vector<std::string> argv, const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input meets end of file at once instead of waiting for the terminal
    // of the test run.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they were added, so stdout is already the file here. Sharing
    // one open file, the two streams append to each other instead of overwriting.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> environment = childEnvironment();
    std::vector<char*> args = pointers(argv);
    std::vector<char*> env = pointers(environment);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number, not -1 with errno.
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A signal handler can interrupt waitpid, which then returns -1 without a status, so the wait
    // is repeated.
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Puts a blank after each two digits: "1b5b43" becomes "1b 5b 43". An odd digit at the end is
// dropped.
std::string hexPairs(std::string_view hex) {
    std::string spaced;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        if (!spaced.empty()) spaced += ' ';
        spaced += hex.substr(i, 2);
    }
    return spaced;
}

// Makes up a name without creating the file. The process id separates test programs running at
// once, the counter separates calls within one.
std::filesystem::path scratchFile(std::string_view purpose) {
    static std::atomic<int> files{0};
    return std::filesystem::temp_directory_path() /
           ("sumwell-e2e-" + std::string(purpose) + "-" + std::to_string(getpid()) + "-" +
            std::to_string(++files));
}

}  // namespace

int runCommand(const std::vector<std::string>& argv, std::string& output) {
    auto file = scratchFile("output");
    int status = run(argv, file);
    output = readWhole(file);
    // The error_code overload does not throw when the file cannot be removed, so the status still
    // reaches the caller.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return status;
}

// Asking for the version needs no server. A missing tmux cannot be run and so gives a status other
// than 0.
bool TmuxSession::available() {
    std::string version;
    return runCommand({"tmux", "-V"}, version) == 0;
}

std::filesystem::path TmuxSession::binary() {
    // A variable that is set but empty still counts and gives an empty path.
    if (const char* path = std::getenv("SUMWELL_BINARY")) return path;
    return SUMWELL_BINARY_PATH;
}

std::filesystem::path TmuxSession::sourceDirectory() {
    if (const char* path = std::getenv("SUMWELL_SOURCE_DIR")) return path;
    return SUMWELL_SOURCE_PATH;
}

TmuxSession::TmuxSession(TmuxOptions options) {
    static std::atomic<int> sessions{0};
    std::string name = "sumwell-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
    scratch_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(scratch_);
    // The socket lives in the scratch directory and goes with it.
    socket_ = (scratch_ / "tmux.socket").string();
    // A directory given by the caller is used as it stands and outlives the session; the fresh one
    // lies inside scratch_ and is removed with it.
    workingDirectory_ = options.workingDirectory;
    if (workingDirectory_.empty()) {
        workingDirectory_ = scratch_ / "work";
        std::filesystem::create_directories(workingDirectory_);
    }
    // The temporary stream closes at the end of this statement, so the file is complete before
    // tmux reads it. Without a status line the pane gets the full height, 25 rows and not 24.
    std::ofstream(scratch_ / "tmux.conf")
        << "set-option -g status off\n"
        << "set-option -g escape-time 0\n"
        << "set-option -g default-terminal \"" << options.terminalType << "\"\n"
        << "set-option -wg remain-on-exit on\n";

    std::vector<std::string> arguments{"new-session", "-d",
                                       "-x",          std::to_string(options.width),
                                       "-y",          std::to_string(options.height),
                                       "-c",          workingDirectory_.string()};
    options.environment.try_emplace("LC_ALL", "C.UTF-8");
    for (const auto& [variable, value] : options.environment) {
        arguments.push_back("-e");
        arguments.push_back(variable + "=" + value);
    }
    if (options.command.empty()) options.command.push_back(binary().string());
    // Ends the options of new-session, so that a dash argument of the program, such as bash's -i,
    // is not taken for one of tmux's.
    arguments.push_back("--");
    arguments.insert(arguments.end(), options.command.begin(), options.command.end());
    tmux(arguments);
}

TmuxSession::~TmuxSession() {
    // Failure is accepted here, since an exception leaving a destructor would end the whole test
    // program.
    tmux({"kill-server"}, false);
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

// The common socket path ties the separate client processes to one server; the configuration
// matters just for the call that starts it. `arguments` must not be empty, as the error text names
// its first element.
std::string TmuxSession::tmux(const std::vector<std::string>& arguments, bool mustSucceed) const {
    std::vector<std::string> argv{"tmux",  "-u", "-S",
                                  socket_, "-f", (scratch_ / "tmux.conf").string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Each call truncates and reuses this file, so calls on one session must not overlap.
    auto output = scratch_ / "tmux.out";
    int status = run(argv, output);
    std::string text = readWhole(output);
    if (status != 0 && mustSucceed)
        throw std::runtime_error("tmux " + arguments.front() + " failed: " + text);
    return text;
}

// The keys go out in one tmux command with no wait between them. A program that drops keys typed
// ahead needs one call per key and a wait after each.
void TmuxSession::sendKeys(std::initializer_list<std::string_view> keys) {
    std::vector<std::string> arguments{"send-keys"};
    for (std::string_view key : keys) arguments.emplace_back(key);
    tmux(arguments);
}

void TmuxSession::typeText(std::string_view text) {
    tmux({"send-keys", "-l", std::string(text)});
}

// send-keys -H wants each byte as an argument of its own: "1b78" is sent as "1b" and "78".
void TmuxSession::sendHex(std::string_view hexBytes) {
    std::vector<std::string> arguments{"send-keys", "-H"};
    std::istringstream pairs(hexPairs(hexBytes));
    for (std::string pair; pairs >> pair;) arguments.push_back(pair);
    tmux(arguments);
}

void TmuxSession::resize(int width, int height) {
    tmux({"resize-window", "-x", std::to_string(width), "-y", std::to_string(height)});
}

std::string TmuxSession::screen() const {
    return tmux({"capture-pane", "-p"});
}

std::vector<std::string> TmuxSession::screenLines() const {
    std::vector<std::string> lines;
    std::istringstream text(screen());
    // An empty row stays in the list as an empty string, so the index is the row number.
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::string TmuxSession::screenWithColours() const {
    return tmux({"capture-pane", "-p", "-e"});
}

std::string TmuxSession::paneFormat(std::string_view format) const {
    std::string value = tmux({"display-message", "-p", std::string(format)});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

bool TmuxSession::waitUntil(const std::function<bool(const std::string&)>& done,
                            std::chrono::milliseconds deadline) {
    auto end = Clock::now() + deadline;
    for (;;) {
        // The screen is examined before the clock, so even a deadline of zero gets one look.
        if (done(screen())) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool TmuxSession::waitForText(std::string_view text, std::chrono::milliseconds deadline) {
    return waitUntil([&](const std::string& s) { return s.find(text) != std::string::npos; },
                     deadline);
}

// Has its own loop because waitUntil hands its predicate the screen without colours.
bool TmuxSession::waitForColouredText(std::string_view text, std::chrono::milliseconds deadline) {
    auto end = Clock::now() + deadline;
    while (screenWithColours().find(text) == std::string::npos) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Succeeds at once when the text has not appeared yet, so wait for it to appear before waiting for
// it to go.
bool TmuxSession::waitForNoText(std::string_view text, std::chrono::milliseconds deadline) {
    return waitUntil([&](const std::string& s) { return s.find(text) == std::string::npos; },
                     deadline);
}

// tmux marks the pane dead when the terminal closes, and learns the status a
// moment later.
bool TmuxSession::exited() const {
    // A running pane gives at most "0", a dead one of unknown status "1": one character. Exit
    // status 0 gives "10" and SIGTERM "115", so a longer text means the ending is known.
    return paneFormat("#{pane_dead}#{pane_dead_status}#{pane_dead_signal}").size() > 1;
}

bool TmuxSession::waitForExit(std::chrono::milliseconds deadline) {
    auto end = Clock::now() + deadline;
    while (!exited()) {
        if (Clock::now() >= end) return false;
        // Now and then tmux misses the end of the pane's program and leaves
        // it a zombie until another child of the server ends: give it one.
        if (paneFormat("#{pane_dead}") == "1") tmux({"run-shell", "true"}, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The value is also empty while the program runs, so -1 has a meaning only after waitForExit.
int TmuxSession::exitStatus() const {
    std::string status = paneFormat("#{pane_dead_status}");
    return status.empty() ? -1 : std::stoi(status);
}

int TmuxSession::exitSignal() const {
    std::string signal = paneFormat("#{pane_dead_signal}");
    return signal.empty() ? 0 : std::stoi(signal);
}

// This is the process tmux started in the pane: with a shell as the command it is the shell's id,
// not that of a program run from it.
int TmuxSession::processId() const {
    return std::stoi(paneFormat("#{pane_pid}"));
}
