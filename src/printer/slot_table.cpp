/*
 * Keeps an editor's records in fixed-length slots numbered from 1; loading resets the table, and
 * stepping then wraps over the stored slots and the spare.
 */
#include "printer/slot_table.h"

#include <algorithm>

#include "shell/base/blanks.h"

SlotTable::SlotTable(int capacity, int recordLength)
    : slots_(static_cast<std::size_t>(capacity), blanks(recordLength)),
      capacity_(capacity),
      recordLength_(recordLength) {}

void SlotTable::loadRecords(const std::vector<std::string>& records, std::string_view emptyText) {
    // Blanking first clears what an earlier, longer load left behind, so the spare starts out
    // blank.
    std::fill(slots_.begin(), slots_.end(), blanks(recordLength_));
    storedCount_ = std::min(static_cast<int>(records.size()), capacity_);
    for (int n = 1; n <= storedCount_; ++n) setSlot(n, records[static_cast<std::size_t>(n - 1)]);
    if (storedCount_ == 0) setSlot(1, emptyText);
    currentSlot_ = 1;
}

void SlotTable::setSlot(int n, std::string_view text) {
    slots_[static_cast<std::size_t>(n - 1)] = asRecord(text);
}

void SlotTable::advance(int delta) {
    // With 5 stored and room left there are 6 slots: 6 + 1 gives 7 and wraps to 1, 1 - 1 gives 0
    // and wraps to 6.
    currentSlot_ += delta;
    if (currentSlot_ < 1) currentSlot_ = slotCount();
    if (currentSlot_ > slotCount()) currentSlot_ = 1;
}

std::string SlotTable::asRecord(std::string_view text) const {
    const auto length = static_cast<std::size_t>(recordLength_);
    std::string record(text.substr(0, length));
    record.resize(length, ' ');
    return record;
}
