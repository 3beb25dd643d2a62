// The least a program answering keys on a terminal can do, for peer_bench to
// measure the others against: raw mode, one read and one fixed 20-byte write
// per key, and nothing beyond the C library.
#include <termios.h>
#include <unistd.h>

int main() {
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    termios raw = modes;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    constexpr char update[] = "\033[2;8H Worksheets\033[H";
    static_assert(sizeof update - 1 == 20);
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, update, sizeof update - 1);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0)
        written = write(STDOUT_FILENO, update, sizeof update - 1);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    return 0;
}
