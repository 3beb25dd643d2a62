/*
 * Holds the records as a table of slots numbered from 1 over a vector that counts from 0. Loading
 * and editing both go through setSlot, so each slot keeps exactly the record length.
 */
#include "printer/slot_table.h"

#include <algorithm>

SlotTable::SlotTable(int capacity, int recordLength)
    : slots_(capacity, std::string(recordLength, ' ')),
      capacity_(capacity),
      recordLength_(recordLength) {}

void SlotTable::loadRecords(const std::vector<std::string>& records, std::string_view emptyText) {
    std::fill(slots_.begin(), slots_.end(), std::string(recordLength_, ' '));
    storedCount_ = std::min(static_cast<int>(records.size()), capacity_);
    for (int n = 1; n <= storedCount_; ++n) setSlot(n, records[n - 1]);
    if (storedCount_ == 0) setSlot(1, emptyText);
    currentSlot_ = 1;
}

void SlotTable::setSlot(int n, std::string_view text) {
    slots_[n - 1] = asRecord(text);
}

void SlotTable::advance(int delta) {
    // With 3 of 10 stored, slotCount() is 4: on from the spare gives 5 and wraps to 1, back from 1
    // gives 0 and wraps to 4.
    currentSlot_ += delta;
    if (currentSlot_ < 1) currentSlot_ = slotCount();
    if (currentSlot_ > slotCount()) currentSlot_ = 1;
}

std::string SlotTable::asRecord(std::string_view text) const {
    std::string record(text.substr(0, recordLength_));
    record.resize(recordLength_, ' ');
    return record;
}
