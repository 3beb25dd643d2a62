#include "printing/print_log_file.h"

#include <cstdint>

#include "shell/base/error_numbers.h"

namespace {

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

int appendLine(ByteFile& file, const std::string& line) {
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

}  // namespace

int appendToPrintLog(FileSystem& files, const PrintRecord& record) {
    ByteFile file;
    if (int error = files.openByteFile(PrintLogFileName, file)) return error;
    int error = appendLine(file, encodePrintRecord(record));
    int closed = file.close();
    return error ? error : closed;
}

int readPrintLogFile(FileSystem& files, std::string& text, bool& exists) {
    text.clear();
    ByteFile file;
    int opened = files.openByteFile(PrintLogFileName, file, ByteAccess::MustExist);
    // Only ENOENT becomes 53 and resolving a name never answers it, so 53
    // means there is no log; every other refusal stays an error.
    exists = opened != err::FileNotFound;
    if (!exists) return 0;
    if (opened) return opened;
    std::int64_t length = 0;
    int error = file.length(length);
    if (!error && length > 0) error = file.read(0, static_cast<std::size_t>(length), text);
    int closed = file.close();
    return error ? error : closed;
}
