/*
 * Fills a TerminalCapabilities by asking terminfo for each capability by name, which needs a
 * terminal already set up. A string the terminal lacks comes out empty and a flag it lacks comes
 * out false, so users of the result test for emptiness and never meet terminfo's null or -1
 * pointers. withParameters later expands the parameterised strings; their padding is already gone
 * by then.
 */
#include "shell/platform/terminal_capabilities.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <utility>

// Last: its capability macros (lines, columns, ...) would clash with other headers.
#include <term.h>

namespace {

// Without its padding ("$<5>"): the terminal emulators of today need none,
// and the bytes go out as they are.
std::string stringCapability(const char* name) {
    const char* value = tigetstr(name);
    // terminfo answers (char*)-1 for a name that is not a string capability.
    if (value == nullptr ||
        value == reinterpret_cast<char*>(-1))  // NOLINT(performance-no-int-to-ptr)
        return {};
    std::string text = value;
    // With "ab$<5>c" the mark is found at 2 and its end at 5, so four characters go and "abc" is
    // left. The search resumes at the same place because the rest has moved up. A "$<" that is
    // never closed stays in the text.
    for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
        std::size_t end = text.find('>', at);
        if (end == std::string::npos) break;
        text.erase(at, end - at + 1);
    }
    return text;
}

bool flagCapability(const char* name) {
    // tigetflag answers 0 for an absent flag and -1 for a name that is no flag; both count as
    // false.
    return tigetflag(name) > 0;
}

// Order matters where a terminal gives two names the same string: KeySequences::match replaces a
// match only by a longer one, so the earlier entry wins.
const std::pair<const char*, int> keyCapabilities[] = {
    {"kcuu1", KEY_UP},      {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT},
    {"khome", KEY_HOME},    {"kend", KEY_END},   {"kfnd", KEY_FIND},  {"kslt", KEY_SELECT},
    {"ka1", KEY_A1},        {"kc1", KEY_C1},     {"ka3", KEY_A3},     {"kc3", KEY_C3},
    {"kpp", KEY_PPAGE},     {"knp", KEY_NPAGE},  {"kdch1", KEY_DC},   {"kent", KEY_ENTER},
    {"kbs", KEY_BACKSPACE}, {"kf1", KEY_F(1)},   {"kf2", KEY_F(2)},   {"kf3", KEY_F(3)},
    {"kf4", KEY_F(4)},      {"kf5", KEY_F(5)},   {"kf6", KEY_F(6)},   {"kf7", KEY_F(7)},
    {"kf8", KEY_F(8)},      {"kf9", KEY_F(9)},   {"kf10", KEY_F(10)},
};

}  // namespace

TerminalCapabilities loadTerminalCapabilities() {
    TerminalCapabilities caps;
    caps.cursorAddress = stringCapability("cup");
    caps.columnAddress = stringCapability("hpa");
    caps.cursorRight = stringCapability("cuf");
    caps.cursorLeft = stringCapability("cub");
    caps.cursorDown = stringCapability("cud1");
    caps.carriageReturn = stringCapability("cr");
    caps.eraseCharacters = stringCapability("ech");
    caps.setForeground = stringCapability("setaf");
    caps.setBackground = stringCapability("setab");
    caps.clearToEndOfLine = stringCapability("el");
    caps.clearScreen = stringCapability("clear");
    caps.attributesOff = stringCapability("sgr0");
    caps.bold = stringCapability("bold");
    caps.reverse = stringCapability("rev");
    caps.alternateOn = stringCapability("smacs");
    caps.alternateOff = stringCapability("rmacs");
    caps.enableAlternate = stringCapability("enacs");
    caps.cursorHidden = stringCapability("civis");
    caps.cursorNormal = stringCapability("cnorm");
    caps.cursorVeryVisible = stringCapability("cvvis");
    caps.enterScreen = stringCapability("smcup");
    caps.leaveScreen = stringCapability("rmcup");
    caps.keypadOn = stringCapability("smkx");
    caps.keypadOff = stringCapability("rmkx");
    caps.backColourErase = flagCapability("bce");
    caps.wrapsAtOnce = flagCapability("am") && !flagCapability("xenl");
    // Negative when the description gives no number, which hasColours() then reads as no colours.
    caps.colours = tigetnum("colors");
    std::string pairs = stringCapability("acsc");
    // The string is a run of pairs, letter then character: "+>q-" stores '>' under '+' and '-'
    // under 'q'. An odd character at the end is ignored, and a letter of 128 or more would fall
    // outside the array.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        auto letter = static_cast<unsigned char>(pairs[i]);
        if (letter < caps.lineDrawing.size()) caps.lineDrawing[letter] = pairs[i + 1];
    }
    for (const auto& [name, code] : keyCapabilities)
        if (std::string bytes = stringCapability(name); !bytes.empty())
            caps.keys.push_back({bytes, code});
    return caps;
}

std::string withParameters(const std::string& capability, int first, int second) {
    if (capability.empty()) return {};
    // The result lies in a buffer that the next call reuses, so it is copied at once. A cup of
    // "\033[%i%p1%d;%p2%dH" with 4 and 9 gives "\033[5;10H", as %i makes both count from 1.
    const char* text = tiparm(capability.c_str(), first, second);
    return text == nullptr ? std::string() : std::string(text);
}
