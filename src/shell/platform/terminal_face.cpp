#include "shell/platform/terminal_face.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace {

// How long an Esc waits for the rest of a key sequence before it counts as
// the Esc key, unless ESCDELAY says otherwise: a terminal sends a key's
// sequence all at once, so a short wait keeps the Esc key quick.
constexpr int DefaultEscapeDelayMs = 25;

int escapeDelay() {
    const char* text = std::getenv("ESCDELAY");
    if (text == nullptr || *text == '\0') return DefaultEscapeDelayMs;
    return std::clamp(std::atoi(text), 0, 10000);
}

std::string tooSmallMessage(int columns, int rows) {
    return "SUMWELL 3 needs a terminal of at least 80 x 25 - now " + std::to_string(columns) + "x" +
           std::to_string(rows);
}

}  // namespace

TerminalFace::TerminalFace(TerminalSession& session)
    : session_(session),
      painter_(session.capabilities(), terminalGlyphs(session.capabilities())),
      sequences_(session.capabilities().keys),
      escapeDelayMs_(escapeDelay()) {
    fitToTerminal();
}

void TerminalFace::present(const ScreenBuffer& screen) {
    ScreenBuffer previous = std::exchange(shown_, screen);
    bool wasPresented = std::exchange(presented_, true);
    if (tooSmall_) return;
    output_.clear();
    // Until then the terminal shows nothing of ours: the first screen is
    // drawn whole, in the same write that clears.
    painter_.paint(wasPresented ? &previous : nullptr, shown_, output_);
    if (!output_.empty()) session_.send(output_);
}

void TerminalFace::redrawAll() {
    // What the terminal shows is unknown after a resize or a stop.
    painter_.forget();
    output_.clear();
    if (tooSmall_) {
        std::string message = tooSmallMessage(columns_, rows_);
        int length = static_cast<int>(message.size());
        bool fits = length <= columns_;
        painter_.paintMessage(fits ? rows_ / 2 + 1 : 1, fits ? (columns_ - length) / 2 + 1 : 1,
                              message, output_);
    } else if (presented_) {
        painter_.paint(nullptr, shown_, output_);
    }
    if (!output_.empty()) session_.send(output_);
}

void TerminalFace::fitToTerminal() {
    // Keys typed while the terminal was too small are not the program's, even
    // when they are read only after it has grown.
    if (tooSmall_) discardTypeAhead();
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        columns_ = size.ws_col;
    } else if (rows_ == 0) {
        rows_ = ScreenBuffer::Rows;
        columns_ = ScreenBuffer::Columns;
    }
    tooSmall_ = rows_ < ScreenBuffer::Rows || columns_ < ScreenBuffer::Columns;
    redrawAll();
}

void TerminalFace::suspend() {
    session_.suspend();
    fitToTerminal();
}

void TerminalFace::serviceSignals() {
    TerminalSession::Events events = session_.takeEvents();
    if (events.suspend) suspend();
    if (events.continued) session_.takeModesAgain();
    if (events.resized || events.continued) fitToTerminal();
}

bool TerminalFace::waitForKey(int timeoutMs) {
    if (!pending_.empty()) return true;
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (takeKey(false)) return true;
        // The start of a key sequence: its rest comes at once or not at all.
        if (!input_.empty()) {
            if (waitForInput(escapeDelayMs_)) {
                readInput();
            } else if (takeKey(true)) {
                return true;
            }
            continue;
        }
        int left = -1;
        if (timeoutMs >= 0) {
            auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            left = std::max(0, timeoutMs - static_cast<int>(elapsed.count()));
        }
        if (waitForInput(left)) {
            readInput();
        } else if (left == 0) {
            return false;
        }
    }
}

// Takes keys from what has been read until one of the program's turns up;
// false when the input runs out or holds only the start of a key sequence.
bool TerminalFace::takeKey(bool final) {
    while (!input_.empty()) {
        DecodedKey decoded = decodeKey(sequences_, input_, final);
        if (decoded.incomplete) return false;
        input_.erase(0, decoded.length);
        if (decoded.suspend) {
            suspend();
            continue;
        }
        if (decoded.key.empty() || tooSmall_) continue;
        pending_ = decoded.key;
        return true;
    }
    return false;
}

bool TerminalFace::waitForInput(int timeoutMs) {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {session_.wakeDescriptor(), POLLIN, 0}};
    int ready = poll(watched, 2, timeoutMs);
    if (ready <= 0) return false;  // timed out, or a signal that the pipe shows next time
    if (watched[1].revents & POLLIN) serviceSignals();
    if (watched[0].revents & POLLIN) return true;
    if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw TerminalClosed{};
    return false;
}

void TerminalFace::readInput() {
    char bytes[256];
    ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // The end of the input, or a terminal that has gone away.
    if (got <= 0) throw TerminalClosed{};
    input_.append(bytes, static_cast<std::size_t>(got));
}

Key TerminalFace::readKey() {
    return std::exchange(pending_, Key{});
}

void TerminalFace::discardTypeAhead() {
    pending_.clear();
    input_.clear();
    session_.discardInput();
}
