#include "utilities/file_copy.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/error_trap.h"
#include "app/guarded_replacement.h"

namespace {

// A retried append writes only what the failed attempt left unwritten, so a
// write that failed halfway never doubles bytes in the copy.
int appendRest(ByteFile& out, std::int64_t offset, const std::string& block) {
    std::int64_t have = 0;
    if (int error = out.length(have)) return error;
    auto written = static_cast<std::size_t>(
        std::clamp<std::int64_t>(have - offset, 0, static_cast<std::int64_t>(block.size())));
    return out.append(std::string_view(block).substr(written));
}

bool copyInto(App& app, const std::string& source, FileReplacement& replacement) {
    FileSystem& files = app.files;
    ByteFile in, out;
    if (!guarded(app, [&] { return files.openByteFile(source, in, ByteAccess::MustExist); }))
        return false;
    if (!guarded(app, [&] { return replacement.openTemporary(out); })) return false;
    std::string block;
    for (std::int64_t offset = 0;; offset += static_cast<std::int64_t>(block.size())) {
        if (!guarded(app, [&] { return in.read(offset, FileBlockBytes, block); })) return false;
        if (block.empty()) break;
        if (!guarded(app, [&] { return appendRest(out, offset, block); })) return false;
    }
    return guarded(app, [&] { return in.close(); }) && guarded(app, [&] { return out.close(); });
}

}  // namespace

// The user has said the destination may be overwritten: whatever version is
// there is replaced.
bool copyFileSafely(App& app, const std::string& source, const std::string& destination) {
    auto write = [&](FileReplacement& replacement) { return copyInto(app, source, replacement); };
    return replaceGuarded(app, destination, std::nullopt, write) == Replaced::Done;
}
