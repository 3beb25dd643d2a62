#include "printer/custom_code_table.h"

#include <algorithm>

CustomCodeTable::CustomCodeTable()
    : slots_(customcodes::MaxRecords, std::string(customcodes::RecordLength, ' ')) {}

void CustomCodeTable::load(const std::vector<std::string>& records) {
    std::fill(slots_.begin(), slots_.end(), std::string(customcodes::RecordLength, ' '));
    storedCount_ = std::min(static_cast<int>(records.size()), customcodes::MaxRecords);
    for (int n = 1; n <= storedCount_; ++n) slots_[n - 1] = asPrinterCodeRecord(records[n - 1]);
    if (storedCount_ == 0) slots_[0] = asPrinterCodeRecord(customslot::NamePrompt);
    currentSlot_ = 1;
}

void CustomCodeTable::setCurrent(const std::string& text) {
    slots_[currentSlot_ - 1] = asPrinterCodeRecord(text);
}

void CustomCodeTable::step(int delta) {
    currentSlot_ += delta;
    if (currentSlot_ < 1) currentSlot_ = slotCount();
    if (currentSlot_ > slotCount()) currentSlot_ = 1;
    if (onSpare() && currentSlot_ != 1) setCurrent(customslot::NewFunction);
}

bool CustomCodeTable::nameIsPrompt() const {
    const std::string& name = slots_[0];
    std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    std::size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1) == customslot::NamePrompt;
}

int CustomCodeTable::prepareSave() {
    slots_[0] = asPrinterCodeRecord(slots_[0].substr(0, customcodes::NameLength));
    return hasSpare() && !onSpare() ? slotCount() - 1 : slotCount();
}
