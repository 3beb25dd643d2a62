/*
 * Looks up, closes up and orders the saved formats in slots 1 to formatCount, in memory alone. The
 * searches return the first match in slot order and change nothing. Removal and sorting move whole
 * records, so a slot number held elsewhere, such as currentFormat, may stand for another format
 * afterwards.
 */
#include "formats/format_table.h"

#include <algorithm>
#include <string>
#include <utility>

#include "shell/base/ascii_case.h"

FoundFormat findFormat(const FormatTable& table, std::string_view name) {
    std::string wanted = trimBlanks(name);
    for (int i = 1; i <= table.formatCount; ++i)
        if (table.slot(i).trimmedName() == wanted) return {true, i};
    return {};
}

int locateSlot(const FormatTable& table, std::string_view search) {
    // Two passes, so a name beginning with the text wins over an earlier slot that merely contains
    // it. An empty search matches slot 1 whenever the table holds a format.
    for (int i = 1; i <= table.formatCount; ++i)
        if (table.slot(i).trimmedName().starts_with(search)) return i;
    for (int i = 1; i <= table.formatCount; ++i)
        if (table.slot(i).trimmedName().find(search) != std::string::npos) return i;
    return 0;
}

void removeFormat(FormatTable& table, int slot) {
    if (slot < 1 || slot > table.formatCount) return;
    for (int i = slot; i < table.formatCount; ++i) table.slot(i) = table.slot(i + 1);
    --table.formatCount;
}

namespace {
std::string sortKey(const FormatRecord& record, SortField field) {
    return asciiUpper(field == SortField::Name ? record.trimmedName()
                                               : storedOperationName(record));
}

// Character codes compared as unsigned bytes; a key that begins a longer one
// is the smaller.
bool keyAfter(const std::string& a, const std::string& b) {
    // The ranges go in with b first, so the result is b < a. Equal keys give false and are not
    // exchanged; otherwise the passes in sortTable would not end.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}
}  // namespace

bool sortTable(FormatTable& table, SortField field) {
    // A gap-halving exchange sort: ties keep the order it leaves, which the
    // list shows, so the method itself is part of the behaviour.
    const int n = table.formatCount;
    bool moved = false;
    for (int gap = n / 2; gap > 0; gap /= 2) {
        int limit = n - gap;
        int lastSwap;
        do {
            lastSwap = 0;
            for (int r = 1; r <= limit; ++r) {
                if (keyAfter(sortKey(table.slot(r), field), sortKey(table.slot(r + gap), field))) {
                    std::swap(table.slot(r), table.slot(r + gap));
                    lastSwap = r;
                    moved = true;
                }
            }
            // Pairs past the last exchange are already in order. With gap 2 and a last exchange at
            // 5, the next pass stops at 3; a limit below 1 makes that pass empty and ends this
            // gap.
            limit = lastSwap - gap;
        } while (lastSwap != 0);
    }
    return moved;
}
