#pragma once
// The header file SUMWELL3.HDR: records of 70 bytes, each one heading line
// padded with blanks; record 1 is the active header. An empty heading is
// stored as " Blank header". Also the table the header editor keeps of it.
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "printer/header_record.h"
#include "printer/record_store.h"
#include "printer/slot_table.h"
#include "shell/base/data_files.h"

// Reads records 1 to at most 20; a missing file is created empty. False when
// the user abandoned a step.
bool readHeaderFile(App& app, StoredRecords& stored);

// Writes slots[0 .. count-1] as records 1 to count; the records past them
// keep their bytes. The file is replaced whole, never half written. A file
// another copy saved since `base` was read is merged with, as
// replaceRecords says.
Replaced writeHeaderFile(App& app, const StoredRecords& base, const std::vector<std::string>& slots,
                         int count);

// Deletes the file; one that is already gone counts as deleted. False when
// the user abandoned the delete.
bool deleteHeaderFile(App& app);

// Twenty slots; below twenty stored headers the spare slot after them is
// where a new header is typed, and it shows " Blank header" on arrival.
class HeaderTable : public SlotTable {
  public:
    HeaderTable() : SlotTable(headerfile::MaxRecords, headerfile::RecordLength) {}

    // Slot 1 becomes current; it holds " Blank header" when nothing was stored.
    void load(const std::vector<std::string>& records);

    // One slot back or on (delta -1 or +1), wrapping round.
    void step(int delta);
    // The spare, when it is current, shows " Blank header" again.
    void resetSpare();

    // Stores what Enter handed back; a line of blanks becomes " Blank header".
    void storeLine(std::string_view text);

    // Exchanges the current slot with slot 1; false (and nothing changes)
    // when slot 1 is current.
    bool makeActive();

    // The only slot holds " Blank header" (blanks either side allowed).
    bool nothingToErase() const;
};
