/*
 * Gives GoogleTest a stream operator for each of these types, which it uses to print the values of
 * a failed comparison. They are inline because several test sources may include the header.
 */
#pragma once
// Typed codes show their stored number (or their text) in a failed check.
#include <ostream>

#include "printing/page_mode.h"
#include "printing/problem_set.h"
#include "shell/ui/line_editor.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/sideways_exit.h"
#include "worksheet/worksheet_format.h"

inline std::ostream& operator<<(std::ostream& out, Origin origin) {
    // Without the cast this operator would call itself endlessly.
    return out << static_cast<int>(origin);
}
inline std::ostream& operator<<(std::ostream& out, MenuForm form) {
    return out << static_cast<int>(form);
}
inline std::ostream& operator<<(std::ostream& out, MenuResult result) {
    // Indexed by the ending's number, so the texts must keep the order of MenuEnding, with one for
    // each value.
    static const char* const Endings[] = {"Chosen", "Esc", "Left", "Right", "PgUp", "PgDn"};
    out << Endings[static_cast<int>(result.ending)];
    // The entry is printed only for a chosen result.
    return result.ending == MenuEnding::Chosen ? out << ' ' << result.entry : out;
}
inline std::ostream& operator<<(std::ostream& out, EditEnding ending) {
    return out << static_cast<int>(ending);
}
inline std::ostream& operator<<(std::ostream& out, Sign sign) {
    return out << '"' << signText(sign) << '"';
}
inline std::ostream& operator<<(std::ostream& out, Operation operation) {
    return out << (operation == Operation::Unknown ? "Unknown" : operationName(operation));
}
inline std::ostream& operator<<(std::ostream& out, PageMode mode) {
    return out << (mode == PageMode::AllTheSame ? "AllTheSame" : "EachDifferent");
}
inline std::ostream& operator<<(std::ostream& out, SidewaysExit exit) {
    return out << static_cast<int>(exit);
}
