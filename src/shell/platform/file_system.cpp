#include "shell/platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "shell/base/ascii_case.h"
#include "shell/base/blanks.h"
#include "shell/base/error_numbers.h"
#include "shell/base/file_block.h"

namespace fs = std::filesystem;

namespace {

int lastError() {
    return errorFromErrno(errno);
}

std::pair<std::uint64_t, std::uint64_t> identityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Control bytes, bytes outside ASCII and the wildcard and device characters
// have no place in a file name.
bool validNameCharacters(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte >= 127 ||
               std::string_view("\"*?<>|:").find(c) != std::string_view::npos;
    });
}

bool isDirectory(const fs::path& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of `dir` spelled like `name` apart from letter case: the exact
// spelling when it exists, else the first such entry in name order, else the
// name as given (a file still to be created).
std::string matchEntry(const fs::path& dir, const std::string& name) {
    struct stat st {};
    if (lstat((dir / name).c_str(), &st) == 0) return name;
    std::string wanted = lowerAscii(name);
    std::vector<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (lowerAscii(entry) == wanted) matches.push_back(entry);
    }
    if (matches.empty()) return name;
    return *std::min_element(matches.begin(), matches.end());
}

// Counts in `written` what got out, also when a write fails part way.
int writeAll(int fd, std::string_view bytes, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return err::DiskFull;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

int writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    return writeAll(fd, bytes, written);
}

// Up to `count` bytes from `offset`; fewer at the end of the file.
int readAt(int fd, std::int64_t offset, std::size_t count, std::string& out) {
    out.clear();
    while (out.size() < count) {
        std::size_t want = std::min(count - out.size(), fileBlockBytes);
        std::size_t had = out.size();
        out.resize(had + want);
        ssize_t n = pread(fd, out.data() + had, want, static_cast<off_t>(offset + had));
        if (n < 0 && errno == EINTR) {
            out.resize(had);
            continue;
        }
        if (n < 0) {
            out.clear();
            return lastError();
        }
        out.resize(had + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    return 0;
}

int syncDescriptor(int fd) {
    return fsync(fd) == 0 ? 0 : lastError();
}

int syncPath(const fs::path& path, int flags) {
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return lastError();
    int result = syncDescriptor(fd);
    close(fd);
    return result;
}

}  // namespace

// ---------------------------------------------------------------- handles

int FileHandle::checkFault() const {
    if (!isOpen()) return err::BadFileNumber;
    return fs_->injectedFault();
}

int FileHandle::close() {
    if (!isOpen()) return 0;
    if (int fault = fs_->injectedFault()) return fault;
    return closeDescriptor();
}

int FileHandle::closeDescriptor() {
    // The descriptor is gone even when close reports an error.
    int result = ::close(fd_) == 0 ? 0 : lastError();
    fs_->release(*this);
    fd_ = -1;
    return result;
}

void FileHandle::discard() {
    if (!isOpen()) return;
    ::close(fd_);
    fs_->release(*this);
    fd_ = -1;
}

int RecordFile::recordCount(int& count) const {
    if (int fault = checkFault()) return fault;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return lastError();
    std::int64_t records = st.st_size / length_;
    count = static_cast<int>(std::min<std::int64_t>(records, 0x7FFFFFFF));
    return 0;
}

int RecordFile::getRecord(int n, std::string& bytes) const {
    if (int fault = checkFault()) return fault;
    if (n < 1) return err::BadRecordNumber;
    if (int error = readAt(fd_, std::int64_t{n - 1} * length_, length_, bytes)) return error;
    bytes.resize(length_, '\0');
    return 0;
}

int RecordFile::putRecord(int n, std::string_view bytes) {
    if (int fault = checkFault()) return fault;
    if (n < 1) return err::BadRecordNumber;
    std::string record(bytes.substr(0, length_));
    record.resize(length_, '\0');
    std::int64_t offset = std::int64_t{n - 1} * length_;
    std::string_view rest(record);
    while (!rest.empty()) {
        ssize_t written = pwrite(fd_, rest.data(), rest.size(),
                                 static_cast<off_t>(offset + (record.size() - rest.size())));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return lastError();
        if (written == 0) return err::DiskFull;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int RecordFile::sync() {
    if (int fault = checkFault()) return fault;
    return syncDescriptor(fd_);
}

void TextInput::reset() {
    buffer_.clear();
    bufferPos_ = 0;
    eof_ = false;
}

int TextInput::fill() const {
    buffer_.erase(0, bufferPos_);
    bufferPos_ = 0;
    std::size_t had = buffer_.size();
    buffer_.resize(had + fileBlockBytes);
    while (true) {
        ssize_t n = read(fd_, buffer_.data() + had, fileBlockBytes);
        if (n < 0 && errno == EINTR) continue;
        buffer_.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0) return lastError();
        if (n == 0) eof_ = true;
        return 0;
    }
}

int TextInput::readLine(std::string& line) {
    if (int fault = checkFault()) return fault;
    std::size_t searchFrom = bufferPos_;
    while (true) {
        std::size_t end = buffer_.find('\n', searchFrom);
        std::size_t pending = (end == std::string::npos ? buffer_.size() : end) - bufferPos_;
        if (pending > kMaxLine) {
            line = buffer_.substr(bufferPos_, kMaxLine);
            bufferPos_ += kMaxLine;
            return 0;
        }
        if (end != std::string::npos || (eof_ && pending > 0)) {
            line = buffer_.substr(bufferPos_, pending);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            bufferPos_ += pending + (end != std::string::npos ? 1 : 0);
            return 0;
        }
        if (eof_) return err::InputPastEnd;
        searchFrom = buffer_.size() - bufferPos_;
        if (int error = fill()) return error;
    }
}

bool TextInput::atEnd() const {
    if (!isOpen()) return true;
    if (bufferPos_ < buffer_.size()) return false;
    if (eof_) return true;
    // A read error is left for readLine to report.
    if (fill() != 0) return false;
    return bufferPos_ == buffer_.size();
}

int TextInput::seekTo(std::int64_t position) {
    if (int fault = checkFault()) return fault;
    if (position < 1) return err::BadRecordNumber;
    if (lseek(fd_, static_cast<off_t>(position - 1), SEEK_SET) < 0) return lastError();
    reset();
    return 0;
}

int TextOutput::printText(std::string_view bytes) {
    if (int fault = checkFault()) return fault;
    std::size_t ownStart = pending_.size();
    pending_ += bytes;
    // A line without end is not held back without bound.
    return pending_.size() < fileBlockBytes ? 0 : writePending(ownStart);
}

int TextOutput::printLine(std::string_view bytes) {
    if (int fault = checkFault()) return fault;
    std::size_t ownStart = pending_.size();
    pending_ += bytes;
    pending_ += "\r\n";
    return writePending(ownStart);
}

int TextOutput::sync() {
    if (int fault = checkFault()) return fault;
    if (int error = writePending(pending_.size())) return error;
    return syncDescriptor(fd_);
}

int TextOutput::close() {
    if (!isOpen()) return 0;
    if (int fault = checkFault()) return fault;
    // Kept open when the last line cannot be written, so that a retry can.
    if (int error = writePending(pending_.size())) return error;
    return closeDescriptor();
}

int TextOutput::writePending(std::size_t ownStart) {
    std::size_t written = 0;
    int error = writeAll(fd_, pending_, written);
    // What earlier calls added and did not get out stays pending; the calling
    // operation's own bytes go, since retrying it adds them again.
    pending_.resize(std::max(ownStart, written));
    pending_.erase(0, written);
    return error;
}

void TextOutput::writeLeftover() {
    if (isOpen() && !pending_.empty()) writeAll(fd_, pending_);
    pending_.clear();
}

int ByteFile::length(std::int64_t& bytes) const {
    if (int fault = checkFault()) return fault;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return lastError();
    bytes = st.st_size;
    return 0;
}

int ByteFile::read(std::int64_t offset, std::size_t count, std::string& out) const {
    if (int fault = checkFault()) return fault;
    if (offset < 0) return err::BadRecordNumber;
    return readAt(fd_, offset, count, out);
}

int ByteFile::append(std::string_view bytes) {
    if (int fault = checkFault()) return fault;
    return writeAll(fd_, bytes);
}

int ByteFile::sync() {
    if (int fault = checkFault()) return fault;
    return syncDescriptor(fd_);
}

// ---------------------------------------------------------------- file system

FileSystem::FileSystem(fs::path currentDirectory, DriveMap drives)
    : currentDirectory_(std::move(currentDirectory)), drives_(std::move(drives)) {}

FileSystem::DriveMap FileSystem::drivesFromEnvironment() {
    DriveMap drives;
    const char* home = std::getenv("HOME");
    for (char letter = 'A'; letter <= 'K'; ++letter) {
        std::string variable = std::string("SUMWELL_DRIVE_") + letter;
        const char* setting = std::getenv(variable.c_str());
        if (setting && *setting)
            drives[letter] = setting;
        else if (home && *home)
            drives[letter] = fs::path(home) / "sumwell3" / (std::string("drive-") + letter);
    }
    return drives;
}

int FileSystem::resolve(std::string_view name, fs::path& path) const {
    return resolveName(name, false, path);
}

int FileSystem::resolveName(std::string_view name, bool matchCase, fs::path& path) const {
    std::string text(trimBlanks(name));
    std::replace(text.begin(), text.end(), '\\', '/');
    fs::path base = currentDirectory_;
    if (text.size() >= 2 && text[1] == ':') {
        char letter = asciiUpper(text[0]);
        if (letter < 'A' || letter > 'Z') return err::BadFileName;
        if (letter > 'K') return err::DeviceUnavailable;
        auto drive = drives_.find(letter);
        if (drive == drives_.end() || !isDirectory(drive->second)) return err::DiskNotReady;
        base = drive->second;
        text.erase(0, text.find_first_not_of('/', 2));
    } else if (!text.empty() && text[0] == '/') {
        base = "/";
    }
    if (text.empty() || text.back() == '/' || !validNameCharacters(text)) return err::BadFileName;

    std::size_t slash = text.rfind('/');
    std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
    if (last == "." || last == "..") return err::BadFileName;
    fs::path dir = base;
    if (slash != std::string::npos) {
        dir = base / text.substr(0, slash);
        if (!isDirectory(dir)) return err::PathNotFound;
    }
    path = dir / (matchCase ? last : matchEntry(dir, last));
    return 0;
}

int FileSystem::injectedFault() const {
    if (faultsLeft_ <= 0) return 0;
    if (--operationsUntilFault_ > 0) return 0;
    --faultsLeft_;
    return faultError_;
}

void FileSystem::failOperation(int nth, int error, int times) {
    operationsUntilFault_ = nth;
    faultsLeft_ = times;
    faultError_ = error;
}

bool FileSystem::isOpenInProgram(const fs::path& path) const {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && openFiles_.count(identityOf(st)) > 0;
}

// The check before opening keeps a second open for output from emptying a
// file that is already open; the check after it closes the race with a file
// that appeared meanwhile.
int FileSystem::openHandle(const fs::path& path, int flags, FileHandle& handle,
                           bool readOnlyFallback) {
    handle.discard();
    if (isOpenInProgram(path)) return err::FileAlreadyOpen;
    int fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0 && readOnlyFallback && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        int savedErrno = errno;
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) errno = savedErrno;
    }
    if (fd < 0) return lastError();
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        int error = lastError();
        ::close(fd);
        return error;
    }
    int refusal = S_ISDIR(st.st_mode)                ? err::PermissionDenied
                  : openFiles_.count(identityOf(st)) ? err::FileAlreadyOpen
                                                     : 0;
    if (refusal) {
        ::close(fd);
        return refusal;
    }
    openFiles_.insert(identityOf(st));
    handle.fs_ = this;
    handle.fd_ = fd;
    handle.identity_ = identityOf(st);
    return 0;
}

void FileSystem::release(const FileHandle& handle) {
    openFiles_.erase(handle.identity_);
}

int FileSystem::openRecordFile(std::string_view name, int recordLength, RecordFile& file) {
    if (int fault = injectedFault()) return fault;
    if (recordLength < 1 || recordLength > 32767) return err::IllegalFunctionCall;
    fs::path path;
    if (int error = resolve(name, path)) return error;
    if (int error = openHandle(path, O_RDWR | O_CREAT, file, true)) return error;
    file.length_ = recordLength;
    return 0;
}

int FileSystem::openTextInput(std::string_view name, TextInput& file) {
    if (int fault = injectedFault()) return fault;
    fs::path path;
    if (int error = resolve(name, path)) return error;
    file.reset();
    return openHandle(path, O_RDONLY, file);
}

int FileSystem::openTextOutput(std::string_view name, TextOutput& file) {
    if (int fault = injectedFault()) return fault;
    file.writeLeftover();
    fs::path path;
    if (int error = resolve(name, path)) return error;
    return openHandle(path, O_WRONLY | O_CREAT | O_TRUNC, file);
}

int FileSystem::openTextAppend(std::string_view name, TextOutput& file) {
    if (int fault = injectedFault()) return fault;
    file.writeLeftover();
    fs::path path;
    if (int error = resolve(name, path)) return error;
    return openHandle(path, O_WRONLY | O_CREAT | O_APPEND, file);
}

// A file that may only be read still opens, so that it can be copied from;
// appending to it then answers 70.
int FileSystem::openByteFile(std::string_view name, ByteFile& file, ByteAccess access) {
    if (int fault = injectedFault()) return fault;
    fs::path path;
    if (int error = resolve(name, path)) return error;
    int flags = O_RDWR | O_APPEND | (access == ByteAccess::CreateIfMissing ? O_CREAT : 0);
    return openHandle(path, flags, file, true);
}

int FileSystem::deleteFile(std::string_view name) {
    if (int fault = injectedFault()) return fault;
    fs::path path;
    if (int error = resolve(name, path)) return error;
    if (isOpenInProgram(path)) return err::FileAlreadyOpen;
    return unlink(path.c_str()) == 0 ? 0 : lastError();
}

int FileSystem::renameFile(std::string_view from, std::string_view to) {
    if (int fault = injectedFault()) return fault;
    fs::path source, target;
    if (int error = resolve(from, source)) return error;
    if (int error = resolve(to, target)) return error;
    struct stat sourceStat {
    }, targetStat{};
    if (lstat(source.c_str(), &sourceStat) != 0) return lastError();
    if (lstat(target.c_str(), &targetStat) == 0) {
        if (identityOf(sourceStat) != identityOf(targetStat)) return err::FileExists;
        // The same file under another spelling: a change of letter case.
        if (int error = resolveName(to, true, target)) return error;
    }
    return rename(source.c_str(), target.c_str()) == 0 ? 0 : lastError();
}

int FileSystem::replaceFile(std::string_view from, std::string_view to) {
    if (int fault = injectedFault()) return fault;
    fs::path source, target;
    if (int error = resolve(from, source)) return error;
    if (int error = resolve(to, target)) return error;
    if (isOpenInProgram(source) || isOpenInProgram(target)) return err::FileAlreadyOpen;
    if (int error = syncPath(source, O_RDONLY)) return error;
    if (rename(source.c_str(), target.c_str()) != 0) return lastError();
    return syncPath(target.parent_path(), O_RDONLY | O_DIRECTORY);
}

int FileSystem::fileExists(std::string_view name, bool& exists) const {
    if (int fault = injectedFault()) return fault;
    fs::path path;
    if (int error = resolve(name, path)) return error;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        exists = true;
        return 0;
    }
    if (errno != ENOENT) return lastError();
    exists = false;
    return 0;
}

std::optional<fs::path> FileSystem::findShippedFile(std::string_view name) const {
    std::vector<fs::path> places{currentDirectory_};
    std::error_code ec;
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        places.push_back(executable.parent_path());
        // An installed tree keeps its data beside bin/, wherever the package put it.
        places.push_back(executable.parent_path().parent_path() / "share" / "sumwell3");
    }
    places.emplace_back(SUMWELL_DATA_DIR);
    std::string wanted(trimBlanks(name));
    if (wanted.empty() || wanted.find('/') != std::string::npos) return std::nullopt;
    for (const fs::path& dir : places) {
        fs::path candidate = dir / matchEntry(dir, wanted);
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return candidate;
    }
    return std::nullopt;
}
