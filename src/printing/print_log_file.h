#pragma once
// The print log on the disk, in the current directory: records appended one
// line each and forced to the disk, and read back from the newest, a block
// at a time, so that a reader holds one block and one line however long the
// log has grown, and one that stops early has read only what it used.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_log.h"
#include "shell/platform/file_system.h"

// Appends the record on a line of its own, even after a line that a crash
// cut short, and syncs it. 0 or the error number; nothing is reported here,
// since a run never fails for its log.
int appendToPrintLog(FileSystem& files, const PrintRecord& record);

// No record comes near this long (five pages of 100 problems of the widest
// numbers are 16 kB); a longer line is damage, and is skipped unread.
inline constexpr std::size_t MostLogLineBytes = std::size_t{256} * 1024;

struct LogLine {
    std::string_view text;    // without its line end; empty when too long
    std::int64_t offset = 0;  // of its first byte in the log
    bool tooLong = false;
};

class PrintLogLines {
  public:
    // 0 with `exists` false when there is no log yet.
    [[nodiscard]] int open(FileSystem& files, bool& exists);
    // The line before the one given last, the last line first; `done` once
    // the first line was given. The text lasts until the next call.
    [[nodiscard]] int previous(LogLine& line, bool& done);
    // The line numbers (counted from 1) of lines that start at `offsets`,
    // which are in ascending order; reads the log up to the last of them.
    [[nodiscard]] int lineNumbers(const std::vector<std::int64_t>& offsets,
                                  std::vector<int>& numbers) const;
    [[nodiscard]] int close() { return file_.close(); }

  private:
    // Reads the block before the window, keeping `keep` bytes of the window.
    [[nodiscard]] int extendWindow(std::size_t keep);

    ByteFile file_;
    // Lines not given yet lie in [0, end_); window_ holds the bytes from
    // windowStart_ on.
    std::int64_t end_ = 0;
    bool done_ = true;
    std::int64_t windowStart_ = 0;
    std::string window_;
    std::string block_;
};
