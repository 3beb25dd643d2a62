#include "printer/record_store.h"

#include <algorithm>
#include <cstdint>

#include "shell/base/error_numbers.h"
#include "shell/base/file_block.h"
#include "shell/error_trap.h"
#include "shell/platform/file_system.h"

namespace {

int deleteIfPresent(FileSystem& files, std::string_view name) {
    int error = files.deleteFile(name);
    return error == err::FileNotFound ? 0 : error;
}

// One attempt at the whole temporary file, starting from nothing, so that a
// retry after a failure halfway never appends to what the failed try left.
int writeTemporary(FileSystem& files, std::string_view tempName, std::string_view head,
                   const ByteFile& original) {
    if (int error = deleteIfPresent(files, tempName)) return error;
    ByteFile out;
    if (int error = files.openByteFile(tempName, out)) return error;
    if (int error = out.append(head)) return error;
    std::string block;
    for (auto offset = static_cast<std::int64_t>(head.size());;
         offset += static_cast<std::int64_t>(block.size())) {
        if (int error = original.read(offset, fileBlockBytes, block)) return error;
        if (block.empty()) break;
        if (int error = out.append(block)) return error;
    }
    if (int error = out.sync()) return error;
    return out.close();
}

}  // namespace

bool readRecords(App& app, std::string_view name, int recordLength, int maxRecords,
                 std::vector<std::string>& records) {
    records.clear();
    RecordFile file;
    if (!guarded(app, [&] { return app.files.openRecordFile(name, recordLength, file); }))
        return false;
    int count = 0;
    if (!guarded(app, [&] { return file.recordCount(count); })) return false;
    count = std::min(count, maxRecords);
    for (int n = 1; n <= count; ++n) {
        std::string record;
        if (!guarded(app, [&] { return file.getRecord(n, record); })) return false;
        records.push_back(record);
    }
    return guarded(app, [&] { return file.close(); });
}

bool replaceRecords(App& app, std::string_view name, std::string_view tempName, int recordLength,
                    const std::vector<std::string>& records, int count) {
    count = std::clamp(count, 0, static_cast<int>(records.size()));
    std::string head;
    for (int n = 0; n < count; ++n) {
        std::string record = records[n].substr(0, recordLength);
        record.resize(recordLength, ' ');
        head += record;
    }
    ByteFile original;
    if (!guarded(app, [&] { return app.files.openByteFile(name, original); })) return false;
    if (guarded(app, [&] { return writeTemporary(app.files, tempName, head, original); }) &&
        guarded(app, [&] { return original.close(); }) &&
        guarded(app, [&] { return app.files.replaceFile(tempName, name); }))
        return true;
    // Only tidying after the step the user abandoned, which was reported.
    [[maybe_unused]] int ignored = app.files.deleteFile(tempName);
    return false;
}
