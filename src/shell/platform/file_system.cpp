#include "shell/platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "shell/base/error_numbers.h"
#include "shell/platform/descriptor_io.h"

namespace fs = std::filesystem;

namespace {

// Neither a regular file nor a folder: a device, a FIFO or a socket.
bool isSpecialFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_other(fs::status(path, ec));
}

}  // namespace

FileSystem::FileSystem(fs::path currentDirectory, DriveMap drives)
    : currentDirectory_(std::move(currentDirectory)), drives_(std::move(drives)) {}

// After failOperation(3, e, 2) the counter goes 3, 2, 1 over two calls that answer 0; the third
// and fourth calls answer e, which uses up faultsLeft_, and the fifth answers 0 again.
int FileSystem::injectedFault() const {
    if (faultsLeft_ <= 0) return 0;
    if (--operationsUntilFault_ > 0) return 0;
    --faultsLeft_;
    return faultError_;
}

int FileSystem::startOperation(std::string_view name, fs::path& path) const {
    if (int fault = injectedFault()) return fault;
    return resolve(name, path);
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
// that appeared meanwhile. Opening does not wait: a FIFO or a device in a data
// file's place is refused at once, never waited on.
int FileSystem::openHandle(const fs::path& path, int flags, FileHandle& handle,
                           bool readOnlyFallback) {
    handle.discard();
    if (isOpenInProgram(path)) return err::FileAlreadyOpen;
    if (isSpecialFile(path)) return err::DeviceUnavailable;
    int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0 && readOnlyFallback && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        int savedErrno = errno;
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) errno = savedErrno;
    }
    if (fd < 0) return lastError();
    return adopt(fd, handle, false);
}

// Only character devices (a printer port, /dev/null) and FIFOs take pages;
// a block device, which holds a disk, never. Without waiting also here: a
// FIFO that no one reads refuses to be opened for writing (ENXIO, 68)
// instead of waiting for a reader, and the descriptor stays non-blocking, so
// that a device that takes nothing is waited for only so long.
int FileSystem::openDevice(const fs::path& path, int access, FileHandle& handle) {
    handle.discard();
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::is_character_file(status) && !fs::is_fifo(status)) return err::DeviceUnavailable;
    if (isOpenInProgram(path)) return err::FileAlreadyOpen;
    int fd = open(path.c_str(), access | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return lastError();
    return adopt(fd, handle, true);
}

int FileSystem::adopt(int fd, FileHandle& handle, bool deviceAllowed) {
    struct stat st {};
    int refusal = fstat(fd, &st) != 0 ? lastError() : 0;
    const bool regular = S_ISREG(st.st_mode);
    const bool device = S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode);
    if (refusal == 0 && S_ISDIR(st.st_mode)) refusal = err::PermissionDenied;
    if (refusal == 0 && !regular && !(deviceAllowed && device)) refusal = err::DeviceUnavailable;
    if (refusal == 0 && openFiles_.count(identityOf(st))) refusal = err::FileAlreadyOpen;
    if (refusal) {
        ::close(fd);
        return refusal;
    }
    if (regular) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    openFiles_.insert(identityOf(st));
    handle.fs_ = this;
    handle.fd_ = fd;
    handle.device_ = !regular;
    handle.identity_ = identityOf(st);
    return 0;
}

void FileSystem::release(const FileHandle& handle) {
    // One erase is enough, since openHandle never lets the same identity in twice.
    openFiles_.erase(handle.identity_);
}

int FileSystem::openRecordFile(std::string_view name, int recordLength, RecordFile& file) {
    fs::path path;
    if (int error = startOperation(name, path)) return error;
    return openRecordPath(path, recordLength, file);
}

int FileSystem::openRecordPath(const fs::path& path, int recordLength, RecordFile& file) {
    // Checked before the open, so that a bad length does not leave a newly created file behind.
    if (recordLength < 1 || recordLength > 32767) return err::IllegalFunctionCall;
    if (int error = openHandle(path, O_RDWR | O_CREAT, file, true)) return error;
    file.length_ = recordLength;
    return 0;
}

int FileSystem::openTextInput(std::string_view name, TextInput& file) {
    fs::path path;
    if (int error = startOperation(name, path)) return error;
    file.reset();
    return openHandle(path, O_RDONLY, file);
}

int FileSystem::openTextOutput(std::string_view name, TextOutput& file) {
    fs::path path;
    if (int error = startOperation(name, path)) return error;
    file.endUncommitted();
    if (isSpecialFile(path)) return openDevice(path, O_WRONLY, file);
    return openReplacingOutput(path, file);
}

// The old file is left alone until the commit; one already open in the
// program is refused as it would be by opening it.
int FileSystem::openReplacingOutput(const fs::path& path, TextOutput& file) {
    if (isOpenInProgram(path)) return err::FileAlreadyOpen;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return err::PermissionDenied;
    auto replacement = std::make_unique<FileReplacement>(*this);
    if (int error = replacement->beginAt(path)) return error;
    if (int error = openTextPath(replacement->temporary_, O_WRONLY | O_TRUNC, file)) return error;
    file.replacement_ = std::move(replacement);
    return 0;
}

int FileSystem::openTextAppend(std::string_view name, TextOutput& file) {
    fs::path path;
    if (int error = startOperation(name, path)) return error;
    file.endUncommitted();
    return openHandle(path, O_WRONLY | O_CREAT | O_APPEND, file, true);
}

int FileSystem::openTextPath(const fs::path& path, int flags, TextOutput& file) {
    file.endUncommitted();
    return openHandle(path, flags, file);
}

// A file that may only be read still opens, so that it can be copied from;
// appending to it then answers 70.
int FileSystem::openByteFile(std::string_view name, ByteFile& file, ByteAccess access) {
    fs::path path;
    if (int error = startOperation(name, path)) return error;
    // Read, not written: a FIFO's reader sees no writer come and go.
    if (access == ByteAccess::Destination && isSpecialFile(path))
        return openDevice(path, O_RDONLY, file);
    return openBytePath(path, O_RDWR | O_APPEND | (access == ByteAccess::MustExist ? 0 : O_CREAT),
                        file);
}

int FileSystem::openBytePath(const fs::path& path, int flags, ByteFile& file) {
    return openHandle(path, flags, file, true);
}

int FileSystem::deleteFile(std::string_view name) {
    fs::path path;
    if (int error = startOperation(name, path)) return error;
    // The system would unlink an open file without complaint, so the refusal has to come from
    // here.
    if (isOpenInProgram(path)) return err::FileAlreadyOpen;
    return unlink(path.c_str()) == 0 ? 0 : lastError();
}

int FileSystem::renameFile(std::string_view from, std::string_view to) {
    fs::path source, target;
    if (int error = startOperation(from, source)) return error;
    // Plain resolve, not startOperation, so that a rename counts as one operation for injection.
    if (int error = resolve(to, target)) return error;
    struct stat sourceStat {
    }, targetStat{};
    if (lstat(source.c_str(), &sourceStat) != 0) return lastError();
    if (lstat(target.c_str(), &targetStat) == 0) {
        // Renaming data.txt to DATA.TXT gets here with both paths leading to one file, because
        // resolve matches without regard to letter case.
        if (identityOf(sourceStat) != identityOf(targetStat)) return err::FileExists;
        // The same file under another spelling: a change of letter case.
        if (int error = resolveName(to, true, target)) return error;
    }
    return rename(source.c_str(), target.c_str()) == 0 ? 0 : lastError();
}

int FileSystem::stampOf(std::string_view name, FileStamp& stamp) const {
    fs::path path;
    if (int error = resolve(name, path)) return error;
    stamp = stampOfPath(path);
    return 0;
}

int FileSystem::fileExists(std::string_view name, bool& exists) const {
    fs::path path;
    if (int error = startOperation(name, path)) return error;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        exists = true;
        return 0;
    }
    // Only ENOENT proves absence; after another failure, such as a folder that may not be
    // searched, `exists` is left untouched.
    if (errno != ENOENT) return lastError();
    exists = false;
    return 0;
}
