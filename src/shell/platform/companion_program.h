#pragma once
// The programs that come with sumwell3 and that it runs (the page renderer,
// the command-line verbs): found beside the running program, as in a build
// tree or an unpacked folder, else in the folder they are installed in.
#include <filesystem>
#include <string_view>

std::filesystem::path companionPath(std::string_view name,
                                    const std::filesystem::path& installedFolder);

// Whether `path` is a file this user may run.
bool isRunnable(const std::filesystem::path& path);

// Replaces this process with the program at `path`, handing it `argv` (ended
// by a null pointer) as it stands. Returns only when that failed, with errno.
int replaceProcessWith(const std::filesystem::path& path, char* const* argv);
