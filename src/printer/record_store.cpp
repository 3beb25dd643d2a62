#include "printer/record_store.h"

#include <algorithm>
#include <cstdint>

#include "app/error_trap.h"
#include "shell/base/error_numbers.h"
#include "shell/base/file_block.h"
#include "shell/platform/file_system.h"

namespace {

// One attempt at the whole temporary file, starting from nothing, so that a
// retry after a failure halfway never appends to what the failed try left.
int writeTemporary(FileReplacement& replacement, std::string_view head, const ByteFile& original) {
    ByteFile out;
    if (int error = replacement.openTemporary(out)) return error;
    if (int error = out.append(head)) return error;
    std::string block;
    for (auto offset = static_cast<std::int64_t>(head.size());;
         offset += static_cast<std::int64_t>(block.size())) {
        if (int error = original.read(offset, FileBlockBytes, block)) return error;
        if (block.empty()) break;
        if (int error = out.append(block)) return error;
    }
    return out.close();
}

std::string asRecord(std::string_view text, int recordLength) {
    const auto length = static_cast<std::size_t>(recordLength);
    std::string record(text.substr(0, length));
    record.resize(length, ' ');
    return record;
}

// One replacement of the file by `head` and the file's bytes past it.
Replaced replaceOnce(App& app, std::string_view name, const StoredRecords& base,
                     const std::string& head) {
    ByteFile original;
    if (!guarded(app, [&] { return app.files.openByteFile(name, original); }))
        return Replaced::Abandoned;
    // The bytes past the records are those of the version being replaced.
    if (base.stamp.exists && original.stamp() != base.stamp) return Replaced::ChangedMeanwhile;
    return replaceGuarded(app, name, base.stamp, [&](FileReplacement& replacement) {
        return guarded(app, [&] { return writeTemporary(replacement, head, original); }) &&
               guarded(app, [&] { return original.close(); });
    });
}

// Merges `ours` (records 1 to ours.size(), changed from `base`) into `theirs`
// (the file as another copy left it). False when a record was changed by
// both, or `theirs` holds fewer records than `base`.
bool mergeRecords(const std::vector<std::string>& base, const std::vector<std::string>& ours,
                  std::vector<std::string>& theirs) {
    if (theirs.size() < base.size()) return false;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const std::string* was = i < base.size() ? &base[i] : nullptr;
        bool oursChanged = !was || ours[i] != *was;
        if (!oursChanged) continue;
        if (i >= theirs.size()) {
            // Added by this copy after the records the other left.
            if (i != theirs.size()) return false;
            theirs.push_back(ours[i]);
            continue;
        }
        bool theirsChanged = !was || theirs[i] != *was;
        if (theirsChanged && theirs[i] != ours[i]) return false;
        theirs[i] = ours[i];
    }
    return true;
}

}  // namespace

bool readRecords(App& app, std::string_view name, int recordLength, int maxRecords,
                 StoredRecords& stored) {
    stored.records.clear();
    RecordFile file;
    if (!guarded(app, [&] { return app.files.openRecordFile(name, recordLength, file); }))
        return false;
    stored.stamp = file.stamp();
    int count = 0;
    if (!guarded(app, [&] { return file.recordCount(count); })) return false;
    count = std::min(count, maxRecords);
    for (int n = 1; n <= count; ++n) {
        std::string record;
        if (!guarded(app, [&] { return file.getRecord(n, record); })) return false;
        stored.records.push_back(record);
    }
    return guarded(app, [&] { return file.close(); });
}

Replaced replaceRecords(App& app, std::string_view name, int recordLength, int maxRecords,
                        const StoredRecords& base, const std::vector<std::string>& records,
                        int count) {
    count = std::clamp(count, 0, static_cast<int>(records.size()));
    std::vector<std::string> ours;
    ours.reserve(static_cast<std::size_t>(count));
    for (std::size_t n = 0; n < static_cast<std::size_t>(count); ++n)
        ours.push_back(asRecord(records[n], recordLength));
    StoredRecords version = base;
    for (;;) {
        std::string head;
        for (const std::string& record : ours) head += record;
        Replaced result = replaceOnce(app, name, version, head);
        if (result != Replaced::ChangedMeanwhile) return result;
        StoredRecords theirs;
        if (!readRecords(app, name, recordLength, maxRecords, theirs)) return Replaced::Abandoned;
        // Written again: what the other copy changed, and ours on top. The
        // file as read now is the base of any further merge.
        std::vector<std::string> merged = theirs.records;
        if (!mergeRecords(version.records, ours, merged)) return Replaced::ChangedMeanwhile;
        ours = std::move(merged);
        version = std::move(theirs);
    }
}
