#include "printing/print_log_file.h"

#include <algorithm>
#include <cstring>

#include "shell/base/error_numbers.h"

namespace {

// A read of this size costs little more than a small one, and a hundred
// runs fit in it.
constexpr std::size_t BlockBytes = std::size_t{1} << 20;

// A record cut short by a crash has no line end; the next one must not
// continue its line.
int endsOpenLine(const ByteFile& file, bool& open) {
    std::int64_t length = 0;
    if (int error = file.length(length)) return error;
    open = false;
    if (length == 0) return 0;
    std::string last;
    if (int error = file.read(length - 1, 1, last)) return error;
    open = last != "\n";
    return 0;
}

// Locked, since another copy's append between the check and this one's
// would otherwise get a line end of its own.
int appendLine(ByteFile& file, const std::string& line) {
    if (int error = file.lock()) return error;
    bool open = false;
    if (int error = endsOpenLine(file, open)) return error;
    std::string bytes;
    bytes.reserve(line.size() + 2);
    if (open) bytes.push_back('\n');
    bytes.append(line);
    bytes.push_back('\n');
    if (int error = file.append(bytes)) return error;
    return file.sync();
}

// The last line end in `bytes`, or npos.
std::size_t lastLineEnd(std::string_view bytes) {
    const void* found = memrchr(bytes.data(), '\n', bytes.size());
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data())
                 : std::string_view::npos;
}

}  // namespace

int appendToPrintLog(FileSystem& files, const PrintRecord& record) {
    ByteFile file;
    if (int error = files.openByteFile(PrintLogFileName, file)) return error;
    int error = appendLine(file, encodePrintRecord(record));
    int closed = file.close();
    return error ? error : closed;
}

int PrintLogLines::open(FileSystem& files, bool& exists) {
    int opened = files.openByteFile(PrintLogFileName, file_, ByteAccess::MustExist);
    // Only ENOENT becomes 53 and resolving a name never answers it, so 53
    // means there is no log; every other refusal stays an error.
    exists = opened != err::FileNotFound;
    if (!exists) return 0;
    if (opened) return opened;
    std::int64_t length = 0;
    if (int error = file_.length(length)) return error;
    end_ = windowStart_ = length;
    window_.clear();
    done_ = false;
    return 0;
}

int PrintLogLines::extendWindow(std::size_t keep) {
    std::int64_t start =
        std::max<std::int64_t>(0, windowStart_ - static_cast<std::int64_t>(BlockBytes));
    if (int error = file_.read(start, static_cast<std::size_t>(windowStart_ - start), block_))
        return error;
    if (block_.size() != static_cast<std::size_t>(windowStart_ - start)) return err::InputPastEnd;
    block_.append(window_, 0, keep);
    window_.swap(block_);
    windowStart_ = start;
    return 0;
}

int PrintLogLines::previous(LogLine& line, bool& done) {
    done = done_;
    if (done) return 0;
    line.tooLong = false;
    std::int64_t start = 0;
    for (;;) {
        auto searched = static_cast<std::size_t>(
            std::min(end_, windowStart_ + static_cast<std::int64_t>(window_.size())) -
            windowStart_);
        std::size_t found = lastLineEnd(std::string_view(window_).substr(0, searched));
        if (found != std::string_view::npos) {
            start = windowStart_ + static_cast<std::int64_t>(found) + 1;
            break;
        }
        if (windowStart_ == 0) break;
        line.tooLong =
            line.tooLong || end_ - windowStart_ > static_cast<std::int64_t>(MostLogLineBytes);
        if (int error = extendWindow(line.tooLong ? 0 : searched)) return error;
    }
    line.offset = start;
    line.text = line.tooLong ? std::string_view()
                             : std::string_view(window_).substr(
                                   static_cast<std::size_t>(start - windowStart_),
                                   static_cast<std::size_t>(end_ - start));
    done_ = start == 0;
    end_ = start - 1;
    return 0;
}

int PrintLogLines::lineNumbers(const std::vector<std::int64_t>& offsets,
                               std::vector<int>& numbers) const {
    numbers.clear();
    std::string block;
    std::int64_t position = 0;
    int lineEnds = 0;
    for (std::int64_t offset : offsets) {
        while (position < offset) {
            std::size_t want =
                static_cast<std::size_t>(std::min<std::int64_t>(offset - position, BlockBytes));
            if (int error = file_.read(position, want, block)) return error;
            if (block.empty()) return err::InputPastEnd;
            lineEnds += static_cast<int>(std::count(block.begin(), block.end(), '\n'));
            position += static_cast<std::int64_t>(block.size());
        }
        numbers.push_back(lineEnds + 1);
    }
    return 0;
}
