#pragma once
// The custom code file in memory while its editor runs: eleven slots of one
// record each, the records read, and the slot being edited. Below eleven
// records one more slot is offered as the place for a new function.
#include <string>
#include <vector>

#include "printer/custom_codes.h"

namespace customslot {
inline const std::string NamePrompt = "Printer name";
inline const std::string NewFunction = "Add new function and codes";
}  // namespace customslot

class CustomCodeTable {
  public:
    CustomCodeTable();

    // Takes the records read (at most eleven); slot 1 becomes current, and
    // shows "Printer name" when nothing was stored.
    void load(const std::vector<std::string>& records);

    int storedCount() const { return storedCount_; }
    int slotCount() const { return hasSpare() ? storedCount_ + 1 : storedCount_; }
    bool hasSpare() const { return storedCount_ < customcodes::MaxRecords; }
    bool onSpare() const { return hasSpare() && currentSlot_ == storedCount_ + 1; }
    int currentSlot() const { return currentSlot_; }

    const std::string& slot(int n) const { return slots_[n - 1]; }
    const std::string& current() const { return slot(currentSlot_); }
    void setCurrent(const std::string& text);

    // One slot back or on (delta -1 or +1), wrapping round; arriving on the
    // spare slot (other than the name slot) shows the new-function prompt.
    void step(int delta);

    // The name slot shows the prompt, not a name (F1 then has nothing to erase).
    bool nameIsPrompt() const;

    // Cuts the name to 15 characters and answers how many records saving the
    // current slot writes: the spare only when it is the slot saved.
    int prepareSave();
    const std::vector<std::string>& slots() const { return slots_; }

  private:
    std::vector<std::string> slots_;
    int storedCount_ = 0;
    int currentSlot_ = 1;
};
