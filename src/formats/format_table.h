#pragma once
// The saved formats while the program runs: slots 1 to 100 that follow the
// records of the formats file, and the table operations that need no screen.
#include <array>
#include <string_view>

#include "formats/format_record.h"
#include "shell/base/file_stamp.h"

enum class ChangeMark { Unchanged, ChangedBySave, ChangedInList };

constexpr int MaxFormats = 100;

struct FormatTable {
    // Index 0 is unused so that slot i is record i of the file. A slot keeps
    // its bytes when the format in it goes away, so a later save into it
    // takes over the reserved words it held.
    std::array<FormatRecord, MaxFormats + 1> slots{};
    int formatCount = 0;
    bool formatsLoaded = false;
    int currentFormat = 0;
    ChangeMark changeMark = ChangeMark::Unchanged;
    // The version of the formats file the slots were loaded from or last
    // written to: a save by another copy since then shows as a difference.
    FileStamp loadedStamp;

    FormatRecord& slot(int i) { return slots.at(static_cast<std::size_t>(i)); }
    const FormatRecord& slot(int i) const { return slots.at(static_cast<std::size_t>(i)); }
};

struct FoundFormat {
    bool found = false;
    int slot = 0;
};

// The first slot whose trimmed name equals the trimmed `name`, letter case
// counting.
FoundFormat findFormat(const FormatTable& table, std::string_view name);

// The first slot whose trimmed name begins with `search`, or failing that the
// first that contains it; 0 when none does. `search` is taken as it stands.
int locateSlot(const FormatTable& table, std::string_view search);

// Moves every format after `slot` down one place; the last slot keeps its bytes.
void removeFormat(FormatTable& table, int slot);

enum class SortField { Name, Type };

// Orders slots 1 to formatCount by the trimmed, upper-cased field. True when
// anything moved.
bool sortTable(FormatTable& table, SortField field);
