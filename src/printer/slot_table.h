#pragma once
// A record file held in memory while its editor runs: up to `capacity` slots
// of one record each, the records read, and the slot being edited. Below
// capacity one more slot follows the stored ones, the spare, in which a new
// record is typed.
#include <string>
#include <string_view>
#include <vector>

class SlotTable {
  public:
    SlotTable(int capacity, int recordLength);

    // Takes the records read (those past capacity are dropped); slot 1
    // becomes current, and holds `emptyText` when nothing was stored.
    void loadRecords(const std::vector<std::string>& records, std::string_view emptyText);

    int storedCount() const { return storedCount_; }
    int slotCount() const { return hasSpare() ? storedCount_ + 1 : storedCount_; }
    bool hasSpare() const { return storedCount_ < capacity_; }
    bool onSpare() const { return hasSpare() && currentSlot_ == storedCount_ + 1; }
    int currentSlot() const { return currentSlot_; }

    const std::string& slot(int n) const { return slots_[static_cast<std::size_t>(n - 1)]; }
    const std::string& current() const { return slot(currentSlot_); }
    // The text padded with blanks, or cut, to one record.
    void setSlot(int n, std::string_view text);
    void setCurrent(std::string_view text) { setSlot(currentSlot_, text); }
    void goToFirst() { currentSlot_ = 1; }

    // One slot back or on (delta -1 or +1), wrapping round at either end.
    void advance(int delta);

    // How many records saving the current slot writes: the spare only when it
    // is the slot saved, which is how a record is added at the end.
    int recordsToSave() const { return hasSpare() && !onSpare() ? slotCount() - 1 : slotCount(); }
    const std::vector<std::string>& slots() const { return slots_; }

  private:
    std::string asRecord(std::string_view text) const;

    std::vector<std::string> slots_;
    int capacity_;
    int recordLength_;
    int storedCount_ = 0;
    int currentSlot_ = 1;
};
