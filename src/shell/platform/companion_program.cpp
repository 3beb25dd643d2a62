/*
 * Looks for a companion program beside the running executable first and falls back to the
 * installed folder, whose path is returned without checking that the program exists.
 */
#include "shell/platform/companion_program.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

bool isRunnable(const std::filesystem::path& path) {
    // Directories with search permission pass access with X_OK too, so they are ruled out
    // separately.
    return access(path.c_str(), X_OK) == 0 && !std::filesystem::is_directory(path);
}

std::filesystem::path companionPath(std::string_view name,
                                    const std::filesystem::path& installedFolder) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = self.parent_path() / name;
        if (isRunnable(beside)) return beside;
    }
    return installedFolder / name;
}

int replaceProcessWith(const std::filesystem::path& path, char* const* argv) {
    execv(path.c_str(), argv);
    return errno;
}
