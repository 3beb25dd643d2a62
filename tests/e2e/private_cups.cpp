/*
 * Runs a CUPS scheduler of its own for tests, with its configuration, spool, logs and single queue
 * q inside a fresh folder under /tmp. The constructor makes the folder, writes the configuration,
 * starts cupsd, waits until it answers and then sets up the queue; a step that fails leaves its
 * reason in failure_. Queries either run the command-line tools through client, over the private
 * socket, or read the spool and page log in dir_. The destructor stops the scheduler before it
 * removes the folder, so paths handed out earlier end with the object.
 */
#include "private_cups.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tmux_session.h"

namespace fs = std::filesystem;

namespace {

constexpr auto PollInterval = std::chrono::milliseconds(50);

// Passes every document through to the file device unchanged: a queue
// without a driver would write nothing there.
constexpr const char* KeepPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KEEP.PPD"
*Manufacturer: "Test"
*Product: "(Keep)"
*ModelName: "Keep"
*ShortNickName: "Keep"
*NickName: "Keep"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-raw 0 gziptoany"
*cupsFilter2: "text/plain application/vnd.cups-raw 0 gziptoany"
*cupsFilter2: "application/octet-stream application/vnd.cups-raw 0 gziptoany"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
)ppd";

// Port 0 means no network listener, which leaves the socket as the one way in. Other methods lean
// on these settings: jobDocument needs PreserveJobFiles, and completedJobs needs
// PreserveJobHistory to find jobs that are done. With DefaultAuthType None and Allow all, the
// set-up commands run without a password.
std::string cupsdConf(const fs::path& d, int port) {
    std::string network = port ? "Listen 127.0.0.1:" + std::to_string(port) + "\n" : "";
    return network + "Listen " + (d / "cups.sock").string() + R"(
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobs 0
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
)";
}

std::string cupsFilesConf(const fs::path& d) {
    const std::string s = d.string();
    return "ServerRoot " + s + "/conf\nRequestRoot " + s + "/spool\nTempDir " + s +
           "/spool/tmp\nCacheDir " + s + "/cache\nStateDir " + s + "/state\nAccessLog " + s +
           "/log/access_log\nErrorLog " + s + "/log/error_log\nPageLog " + s +
           "/log/page_log\nFileDevice Yes\nLogFileGroup root\nSystemGroup root\n";
}

// A file that cannot be opened gives an empty string, so logs may be asked for before the
// scheduler has written them.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A port of the loopback network that no one listens on now.
int freePort() {
    // Binding to port 0 lets the kernel pick a free port, and getsockname tells which one it was.
    // If a step fails the result stays 0, which the constructor takes as failure.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) close(fd);
    return port;
}

bool onPath(const std::string& program) {
    std::string out;
    return runCommand({"/bin/sh", "-c", "command -v " + program}, out) == 0;
}

}  // namespace

// /usr/sbin is tried as well because it is often missing from an ordinary user's PATH.
// runScheduler and client add it to theirs for the same reason.
bool PrivateCups::available() {
    for (const char* tool : {"cupsd", "lpadmin", "lp", "lpstat", "cupsaccept", "cupsreject"})
        if (!onPath(tool) && !fs::exists(std::string("/usr/sbin/") + tool)) return false;
    return true;
}

// Problems are reported through failure_ rather than thrown here. A failed start stops the
// scheduler at once but keeps the folder, with its logs, until the destructor.
PrivateCups::PrivateCups(Reach reach) {
    if (reach == Reach::Network && (port_ = freePort()) == 0) {
        failure_ = "no free port";
        return;
    }
    // A short path: the socket's name may not pass 107 bytes.
    std::string pattern = "/tmp/cupsXXXXXX";
    // mkdtemp writes the chosen name over the six X's in place, hence the mutable data(). The
    // socket's path then comes to 25 characters: 15 for the folder and 10 for "/cups.sock".
    if (!mkdtemp(pattern.data())) {
        failure_ = "no temporary folder";
        return;
    }
    dir_ = pattern;
    if (!start()) stop();
}

// The scheduler must be gone first, or it could write into the folder while it is being removed.
// dir_ is empty if the constructor gave up before making one, and the error_code keeps a failed
// removal from throwing out of a destructor.
PrivateCups::~PrivateCups() {
    stop();
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

bool PrivateCups::start() {
    // Filters run as another user and must read the spool.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"conf", "spool/tmp", "cache", "state", "log", "home", "device"})
        fs::create_directories(dir_ / sub);
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // cupsd and lpadmin read them.
    std::ofstream(dir_ / "conf" / "cupsd.conf") << cupsdConf(dir_, port_);
    std::ofstream(dir_ / "conf" / "cups-files.conf") << cupsFilesConf(dir_);
    std::ofstream(dir_ / "keep.ppd") << KeepPpd;
    if (!runScheduler()) return false;
    const std::string device = "file://" + (dir_ / "device" / "job-out").string();
    const std::vector<std::vector<std::string>> setUp = {
        {"lpadmin", "-p", "q", "-E", "-v", device, "-P", (dir_ / "keep.ppd").string()},
        {"lpadmin", "-d", "q"},
        {"cupsenable", "q"},
        {"cupsaccept", "q"}};
    // Needs the running scheduler, and runs in order because the later commands name the queue
    // that the first one creates. The first failure ends the set-up, with the tool's own output
    // kept as the reason.
    for (const auto& step : setUp) {
        std::string out;
        if (client(step, &out) != 0) {
            failure_ = step[0] + " failed: " + out;
            return false;
        }
    }
    return true;
}

bool PrivateCups::runScheduler() {
    const std::string conf = (dir_ / "conf" / "cupsd.conf").string();
    const std::string files = (dir_ / "conf" / "cups-files.conf").string();
    const std::string log = (dir_ / "log" / "cupsd.out").string();
    // -f keeps cupsd in the foreground, so the forked process stays the scheduler and pid_ is the
    // one that stop() must signal and reap.
    pid_ = fork();
    if (pid_ == 0) {
        // Without its log a scheduler that fails could not say why.
        if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr))
            _exit(126);
        setenv("PATH", (std::string(getenv("PATH") ? getenv("PATH") : "") + ":/usr/sbin").c_str(),
               1);
        execlp("cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
               static_cast<char*>(nullptr));
        // _exit, not exit: the child must not run the test program's exit handlers or flush its
        // copied buffers. The parent notices the early end through waitpid.
        _exit(127);
    }
    if (pid_ < 0) {
        failure_ = "fork failed";
        return false;
    }
    // The scheduler answers within a fraction of a second once it listens.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Both the exit status and the text must agree. "scheduler is not running" does not contain
    // "is running", so it counts as not ready yet.
    for (std::string out;
         client({"lpstat", "-r"}, &out) != 0 || out.find("is running") == std::string::npos;) {
        // With WNOHANG, waitpid returns 0 while the child lives. Any other result means that cupsd
        // has ended, so there is no point in waiting out the 20 seconds.
        if (std::chrono::steady_clock::now() > deadline || waitpid(pid_, nullptr, WNOHANG) != 0) {
            failure_ = "cupsd did not start: " + readWhole(log) + errorLog();
            return false;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    failure_.clear();
    return true;
}

void PrivateCups::stop() {
    // Makes a second call harmless, as when the constructor has already stopped a failed start. It
    // also matters for kill: 0 would signal the whole process group, and -1 every process the user
    // may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop ends once waitpid has reaped the child. After 10 seconds SIGKILL forces the end,
    // and the blocking waitpid then collects it so that no zombie stays.
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    pid_ = -1;
}

// CUPS takes a server name that starts with a slash as a socket path. The private HOME keeps the
// user's own CUPS settings, such as a default queue, out of the tests.
std::map<std::string, std::string> PrivateCups::clientEnvironment() const {
    return {{"CUPS_SERVER", (dir_ / "cups.sock").string()}, {"HOME", (dir_ / "home").string()}};
}

// Of use just with Reach::Network, since the scheduler listens on no port otherwise.
std::map<std::string, std::string> PrivateCups::networkEnvironment() const {
    return {{"CUPS_SERVER", "127.0.0.1:" + std::to_string(port_)},
            {"HOME", (dir_ / "home").string()}};
}

// Asks for the job's media attribute with an ipptool request file, rewritten on each call. The
// tool's exit status is not looked at: the answer is taken from its output, and an empty string
// means that no media was reported.
std::string PrivateCups::jobMedia(int id) const {
    const fs::path test = dir_ / "media.test";
    std::ofstream(test) << "{\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
                           " ATTR charset attributes-charset utf-8\n"
                           " ATTR naturalLanguage attributes-natural-language en\n"
                           " ATTR uri printer-uri $uri\n ATTR integer job-id "
                        << id << "\n ATTR keyword requested-attributes media\n}\n";
    // The socket's path takes the place of the host in the address, so its slashes must be
    // escaped: /tmp/x/cups.sock becomes %2Ftmp%2Fx%2Fcups.sock.
    std::string host;
    for (char c : (dir_ / "cups.sock").string())
        host += c == '/' ? std::string("%2F") : std::string(1, c);
    std::string out;
    client({"ipptool", "-tv", "ipp://" + host + "/printers/q", test.string()}, &out);
    // From a line such as "media (keyword) = A4" this captures "A4", whatever type stands in the
    // brackets.
    static const std::regex media(R"re(media \([^)]*\) = (\S+))re");
    std::smatch m;
    return std::regex_search(out, m, media) ? std::string(m[1]) : std::string();
}

// Uses the socket even when the scheduler also listens on the network. The caller's PATH comes
// before /usr/sbin, `output` may be null, and the tool's exit status is returned.
int PrivateCups::client(const std::vector<std::string>& argv, std::string* output) const {
    // No LPDEST or PRINTER of the user's may pick a queue this scheduler lacks.
    std::vector<std::string> command{"env", "-u", "LPDEST", "-u", "PRINTER"};
    for (const auto& [name, value] : clientEnvironment()) command.push_back(name + "=" + value);
    command.push_back("PATH=" + std::string(getenv("PATH") ? getenv("PATH") : "") + ":/usr/sbin");
    command.insert(command.end(), argv.begin(), argv.end());
    std::string out;
    int status = runCommand(command, out);
    if (output) *output = out;
    return status;
}

// Counts lines that start with a job name, such as "q-1". A failed lpstat gives -1, which callers
// can tell from no jobs at all.
int PrivateCups::completedJobs() const {
    std::string out;
    if (client({"lpstat", "-W", "completed", "-o", "q"}, &out) != 0) return -1;
    std::istringstream lines(out);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("q-", 0) == 0) ++count;
    return count;
}

// `count` is the total since the scheduler started, not the number of new jobs. A failed query,
// being -1, is simply tried again until the deadline.
bool PrivateCups::waitForCompletedJobs(int count, std::chrono::milliseconds deadline) const {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (completedJobs() < count) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(PollInterval);
    }
    return true;
}

// Job 7 gives "d00007-001", the job's first document in the spool. The path is built without
// checking that the file exists.
fs::path PrivateCups::jobDocument(int id) const {
    char name[32];
    std::snprintf(name, sizeof name, "d%05d-001", id);
    return dir_ / "spool" / name;
}

std::vector<std::string> PrivateCups::jobTitles() const {
    // "q root 1 [24/Dec/2026:02:59:05 +0000] total 0 - localhost TITLE - -"
    static const std::regex entry(R"re(^q \S+ \d+ \[[^\]]*\] total \d+ \S+ \S+ (.*) \S+ \S+$)re");
    std::vector<std::string> titles;
    std::istringstream lines(readWhole(dir_ / "log" / "page_log"));
    // The title may hold blanks: it is whatever lies between the host and the last two fields, so
    // "localhost Week 1 - -" yields "Week 1". Lines of another shape are skipped, and titles keep
    // the log's order.
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, entry)) titles.push_back(m[1]);
    }
    return titles;
}

// Also ends the message when cupsd does not start, where the log may still be missing and adds
// nothing.
std::string PrivateCups::errorLog() const {
    return readWhole(dir_ / "log" / "error_log");
}
