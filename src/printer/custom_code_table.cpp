/*
 * Gives the general slot table its printer-name slot and the prompts of the custom code editor.
 */
#include "printer/custom_code_table.h"

#include "shell/base/blanks.h"

void CustomCodeTable::load(const std::vector<std::string>& records) {
    loadRecords(records, customslot::NamePrompt);
}

void CustomCodeTable::step(int delta) {
    advance(delta);
    if (onSpare() && currentSlot() != 1) setCurrent(customslot::NewFunction);
}

bool CustomCodeTable::nameIsPrompt() const {
    return trimBlanks(slot(1)) == customslot::NamePrompt;
}

// The cut is stored in slot 1, so slots() must be read after this call.
int CustomCodeTable::prepareSave() {
    setSlot(1, slot(1).substr(0, customcodes::NameLength));
    return recordsToSave();
}
