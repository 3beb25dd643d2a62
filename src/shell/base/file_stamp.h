#pragma once
// One version of a file on the disk. A file replaced by renaming gets another
// inode; one written in place another size or modification time. Two copies
// of the program sharing a folder tell by it whether the other has saved.
#include <cstdint>

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};
