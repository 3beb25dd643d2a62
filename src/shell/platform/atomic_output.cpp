#include "shell/platform/atomic_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

int writeAtomically(const std::filesystem::path& path, const std::function<int(int fd)>& write) {
    // A directory by that name is refused up front: renaming over it would
    // fail only after the whole document was made.
    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return EISDIR;
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // A missing folder is a path not found, not a missing file.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return ENOTDIR;
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(temp.data());
    if (fd < 0) return errno;
    // The new file gets the usual permissions, not mkstemp's private ones.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    int error = write(fd);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) unlink(temp.c_str());
    return error;
}

int writeFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}
