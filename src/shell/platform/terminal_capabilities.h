#pragma once
// What the terminal description says about the strings and habits of the
// user's terminal, as far as drawing the screen and reading keys needs it.
// Loaded once from terminfo; a test can fill one by hand.
#include <array>
#include <string>
#include <vector>

#include "shell/platform/terminal_keys.h"

struct TerminalCapabilities {
    // Parameterised strings, in terminfo's own notation.
    std::string cursorAddress;    // cup: row, column from 0
    std::string columnAddress;    // hpa: column from 0
    std::string cursorRight;      // cuf: columns
    std::string cursorLeft;       // cub: columns
    std::string eraseCharacters;  // ech: columns
    std::string setForeground;    // setaf: colour
    std::string setBackground;    // setab: colour
    // Plain strings.
    std::string cursorDown;         // cud1
    std::string carriageReturn;     // cr
    std::string clearToEndOfLine;   // el
    std::string clearScreen;        // clear
    std::string attributesOff;      // sgr0
    std::string bold;               // bold
    std::string reverse;            // rev
    std::string alternateOn;        // smacs
    std::string alternateOff;       // rmacs
    std::string enableAlternate;    // enacs
    std::string cursorHidden;       // civis
    std::string cursorNormal;       // cnorm
    std::string cursorVeryVisible;  // cvvis
    std::string enterScreen;        // smcup
    std::string leaveScreen;        // rmcup
    std::string keypadOn;           // smkx
    std::string keypadOff;          // rmkx
    // Erasing fills with the current background colour (bce).
    bool backColourErase = false;
    // Writing the last column wraps at once (am without xenl), so the
    // bottom right cell cannot be written without scrolling.
    bool wrapsAtOnce = false;
    int colours = 0;
    // The character that draws each VT100 line-drawing letter in the
    // alternate character set (acsc); 0 where the terminal has none.
    std::array<char, 128> lineDrawing{};

    // The key strings of the description (kcuu1, kf1, kbs, ...) with the
    // curses key code each stands for.
    std::vector<KeyString> keys;

    // Whether the terminal can be used at all: it must move the cursor.
    bool canAddressCursor() const { return !cursorAddress.empty(); }
    bool hasColours() const {
        return colours >= 8 && !setForeground.empty() && !setBackground.empty();
    }
};

// The capabilities of the terminal set up by setupterm.
TerminalCapabilities loadTerminalCapabilities();

// A parameterised string with its parameters filled in.
std::string withParameters(const std::string& capability, int first, int second = 0);
