#include "utilities/file_copy.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "shell/base/error_numbers.h"
#include "shell/error_trap.h"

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

bool copyInto(App& app, const std::string& source, const std::string& temporary) {
    FileSystem& files = app.files;
    ByteFile in, out;
    if (!guarded(app, [&] { return files.openByteFile(source, in, ByteAccess::MustExist); }))
        return false;
    // A temporary file left by an interrupted run must not be appended to.
    if (!guarded(app, [&] {
            int error = files.deleteFile(temporary);
            return error == err::FileNotFound ? 0 : error;
        }))
        return false;
    if (!guarded(app, [&] { return files.openByteFile(temporary, out); })) return false;
    std::string block;
    for (std::int64_t offset = 0;; offset += static_cast<std::int64_t>(block.size())) {
        if (!guarded(app, [&] { return in.read(offset, fileBlockBytes, block); })) return false;
        if (block.empty()) break;
        if (!guarded(app, [&] { return appendRest(out, offset, block); })) return false;
    }
    return guarded(app, [&] { return in.close(); }) && guarded(app, [&] { return out.close(); });
}

}  // namespace

std::string temporaryCopyName(const std::string& destination) {
    return destination + "~";
}

bool copyFileSafely(App& app, const std::string& source, const std::string& destination) {
    const std::string temporary = temporaryCopyName(destination);
    if (copyInto(app, source, temporary) &&
        guarded(app, [&] { return app.files.replaceFile(temporary, destination); }))
        return true;
    // Only tidying after the step the user abandoned, which was reported.
    [[maybe_unused]] int ignored = app.files.deleteFile(temporary);
    return false;
}
