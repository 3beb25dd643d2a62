#pragma once
// The custom code file in memory while its editor runs: eleven slots of one
// record each, the records read, and the slot being edited. Below eleven
// records one more slot is offered as the place for a new function.
#include <string>
#include <vector>

#include "printer/custom_codes.h"
#include "printer/slot_table.h"

namespace customslot {
inline const std::string NamePrompt = "Printer name";
inline const std::string NewFunction = "Add new function and codes";
}  // namespace customslot

class CustomCodeTable : public SlotTable {
  public:
    CustomCodeTable() : SlotTable(customcodes::MaxRecords, customcodes::RecordLength) {}

    // Takes the records read (at most eleven); slot 1 becomes current, and
    // shows "Printer name" when nothing was stored.
    void load(const std::vector<std::string>& records);

    // One slot back or on (delta -1 or +1), wrapping round; arriving on the
    // spare slot (other than the name slot) shows the new-function prompt.
    void step(int delta);

    // The name slot shows the prompt, not a name (F1 then has nothing to erase).
    bool nameIsPrompt() const;

    // Cuts the name to 15 characters and answers how many records saving the
    // current slot writes: the spare only when it is the slot saved.
    int prepareSave();
};
