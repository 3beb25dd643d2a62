#pragma once
// Runs the real sumwell3 binary in a real terminal: a tmux server of its own
// (own socket in a scratch directory, no user configuration, no status line, escape-time 0) with
// one 80 x 25 pane. Tests type keys and wait for the screen they expect; nothing waits a fixed
// time.
//
//     TmuxSession s;                       // sumwell3 in a fresh temporary directory
//     ASSERT_TRUE(s.waitForText(" SUMWELL 3 v2.5 ")) << s.screen();
//     s.sendKeys({"Enter"});               // tmux key names: Enter Escape Up F10 C-h ...
//     s.typeText("y");                     // literal text
//     s.sendHex("1b5b32337e");             // raw bytes, as a terminal would send them
//     ASSERT_TRUE(s.waitForText("Create")) << s.screen();
//     EXPECT_EQ(s.screenLines()[2], ...);  // rows counted from 0
//     ASSERT_TRUE(s.waitForExit());
//     EXPECT_EQ(s.exitStatus(), 0);
//
// The pane stays after the program ends (remain-on-exit), so a test can read
// its exit status and the terminal state it left (paneFormat("#{alternate_on}")).
// The destructor kills the server and removes the temporary directory.
// Tests should GTEST_SKIP() when TmuxSession::available() is false.
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Runs a program outside any terminal (stdin from /dev/null) and waits for it:
// its exit status (-1 when it died by a signal), stdout and stderr in `output`.
int runCommand(const std::vector<std::string>& argv, std::string& output);

struct TmuxOptions {
    // The program and its arguments; empty: the sumwell3 binary under test.
    std::vector<std::string> command;
    // Empty: a fresh temporary directory, removed at the end.
    std::filesystem::path workingDirectory;
    // Added to the pane's environment; LC_ALL=C.UTF-8 unless given here.
    std::map<std::string, std::string> environment;
    int width = 80;
    int height = 25;
    // tmux's name for the terminal type the program sees.
    std::string terminalType = "tmux-256color";
};

class TmuxSession {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds DefaultDeadline{10000};

    // Whether tmux can be run on this machine.
    static bool available();
    // The binary under test: $SUMWELL_BINARY, else the path the build gave.
    static std::filesystem::path binary();
    // The source tree (shipped data files live under data/).
    static std::filesystem::path sourceDirectory();

    explicit TmuxSession(TmuxOptions options = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    const std::filesystem::path& workingDirectory() const { return workingDirectory_; }

    // Keys by tmux name, one after the other.
    void sendKeys(std::initializer_list<std::string_view> keys);
    // Characters typed as they stand.
    void typeText(std::string_view text);
    // Bytes given as hex digits ("1b4f50" is ESC O P), sent unchanged.
    void sendHex(std::string_view hexBytes);
    void resize(int width, int height);

    // The pane's text, one line per row (trailing blanks removed by tmux).
    std::string screen() const;
    std::vector<std::string> screenLines() const;
    // The same with SGR escape sequences for colours and attributes.
    std::string screenWithColours() const;
    // A tmux format expanded for the pane, e.g. "#{cursor_x},#{cursor_y}".
    std::string paneFormat(std::string_view format) const;

    // Polls the screen until `text` appears on it or the deadline passes.
    bool waitForText(std::string_view text, std::chrono::milliseconds deadline = DefaultDeadline);
    // The same on the screen with colours: `text` may hold SGR sequences as
    // tmux writes them ("\x1b[37m\x1b[41mFiles" is Files in white on red).
    bool waitForColouredText(std::string_view text,
                             std::chrono::milliseconds deadline = DefaultDeadline);
    bool waitForNoText(std::string_view text, std::chrono::milliseconds deadline = DefaultDeadline);
    // Polls until the predicate holds for the screen text.
    bool waitUntil(const std::function<bool(const std::string& screen)>& done,
                   std::chrono::milliseconds deadline = DefaultDeadline);
    // Polls until the program in the pane has ended and tmux knows how.
    bool waitForExit(std::chrono::milliseconds deadline = DefaultDeadline);
    bool exited() const;
    // How the ended program ended: its exit status, or -1 when a signal
    // ended it; the signal, or 0 when it exited.
    int exitStatus() const;
    int exitSignal() const;
    // The program's process id while it runs.
    int processId() const;

  private:
    std::string tmux(const std::vector<std::string>& arguments, bool mustSucceed = true) const;

    std::string socket_;
    std::filesystem::path scratch_;
    std::filesystem::path workingDirectory_;
};
