#include "printer/custom_code_table.h"

void CustomCodeTable::load(const std::vector<std::string>& records) {
    loadRecords(records, customslot::NamePrompt);
}

void CustomCodeTable::step(int delta) {
    advance(delta);
    if (onSpare() && currentSlot() != 1) setCurrent(customslot::NewFunction);
}

bool CustomCodeTable::nameIsPrompt() const {
    const std::string& name = slot(1);
    std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    std::size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1) == customslot::NamePrompt;
}

int CustomCodeTable::prepareSave() {
    setSlot(1, slot(1).substr(0, customcodes::NameLength));
    return recordsToSave();
}
