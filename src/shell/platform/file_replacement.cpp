#include "shell/platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include "shell/base/error_numbers.h"
#include "shell/platform/descriptor_io.h"
#include "shell/platform/file_system.h"

namespace fs = std::filesystem;

namespace {

// Another copy holds the lock only between its check and its rename.
constexpr auto lockPatience = std::chrono::seconds(5);

// An exclusive lock on a folder, taken by every copy of the program before it
// replaces a file in it.
class FolderLock {
  public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
    }
    int take(const fs::path& folder) {
        fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return lastError();
        return lockExclusively(fd_, lockPatience);
    }

  private:
    int fd_ = -1;
};

// A name that no user's file and no other copy's temporary file has: a
// leading dot, the process and a counter; created exclusively, so an existing
// file of that name is never touched.
int createTemporary(const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = target.parent_path() /
                             ("." + target.filename().string() + "." + std::to_string(getpid()) +
                              "-" + std::to_string(counter.fetch_add(1)) + ".new");
        int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            temporary = candidate;
            return 0;
        }
        if (errno != EEXIST) return lastError();
    }
    return err::FileAccessError;
}

bool mayBeWritten(const fs::path& path, const struct stat& st) {
    // A file without any write permission is read-only also for the superuser.
    return (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

// The file's mode and owner go to the new version; a user who may not give
// a file away keeps the owner the system allows.
void keepModeAndOwner(const fs::path& target, const fs::path& temporary) {
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) return;
    if (chown(temporary.c_str(), st.st_uid, st.st_gid) != 0)
        (void)!chown(temporary.c_str(), static_cast<uid_t>(-1), st.st_gid);
    (void)!chmod(temporary.c_str(), st.st_mode & 07777);
}

}  // namespace

FileReplacement::~FileReplacement() {
    removeTemporary();
}

void FileReplacement::removeTemporary() {
    if (stage_ == Stage::Begun) unlink(temporary_.c_str());
    stage_ = Stage::Idle;
}

int FileReplacement::begin(std::string_view name) {
    if (int fault = files_.injectedFault()) return fault;
    removeTemporary();
    fs::path path;
    if (int error = files_.resolve(name, path)) return error;
    return beginAt(path);
}

int FileReplacement::beginAt(fs::path path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::error_code ec;
        path = fs::weakly_canonical(path, ec);
        if (ec) return errorFromErrno(ec.value());
    }
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return err::DeviceUnavailable;
        if (!mayBeWritten(path, st)) return err::PermissionDenied;
    } else if (errno != ENOENT) {
        return lastError();
    }
    if (int error = createTemporary(path, temporary_)) return error;
    target_ = path;
    newStamp_ = {};
    stage_ = Stage::Begun;
    return 0;
}

int FileReplacement::openTemporary(RecordFile& file, int recordLength) {
    if (int fault = files_.injectedFault()) return fault;
    if (stage_ != Stage::Begun) return err::BadFileNumber;
    return files_.openRecordPath(temporary_, recordLength, file);
}

int FileReplacement::openTemporary(TextOutput& file) {
    if (int fault = files_.injectedFault()) return fault;
    if (stage_ != Stage::Begun) return err::BadFileNumber;
    return files_.openTextPath(temporary_, O_WRONLY | O_TRUNC, file);
}

int FileReplacement::openTemporary(ByteFile& file) {
    if (int fault = files_.injectedFault()) return fault;
    if (stage_ != Stage::Begun) return err::BadFileNumber;
    return files_.openBytePath(temporary_, O_RDWR | O_APPEND | O_TRUNC, file);
}

int FileReplacement::putInPlace(const std::optional<FileStamp>& expected, Outcome& outcome) {
    if (files_.isOpenInProgram(target_)) return err::FileAlreadyOpen;
    if (int error = syncPath(temporary_, O_RDONLY)) return error;
    FolderLock lock;
    if (int error = lock.take(target_.parent_path())) return error;
    if (expected && stampOfPath(target_) != *expected) {
        outcome = Outcome::ChangedMeanwhile;
        return 0;
    }
    keepModeAndOwner(target_, temporary_);
    if (rename(temporary_.c_str(), target_.c_str()) != 0) return lastError();
    newStamp_ = stampOfPath(target_);
    stage_ = Stage::Renamed;
    return 0;
}

int FileReplacement::commit(const std::optional<FileStamp>& expected, Outcome& outcome) {
    outcome = Outcome::Replaced;
    if (stage_ == Stage::Idle) return err::BadFileNumber;
    if (stage_ == Stage::Begun) {
        if (int fault = files_.injectedFault()) return fault;
        if (int error = putInPlace(expected, outcome)) return error;
        if (outcome == Outcome::ChangedMeanwhile) return 0;
    }
    if (stage_ == Stage::Renamed) {
        // Only the folder's record of the rename is left to make durable.
        if (int fault = files_.injectedFault()) return fault;
        if (int error = syncPath(target_.parent_path(), O_RDONLY | O_DIRECTORY)) return error;
        stage_ = Stage::Done;
    }
    return 0;
}
