#pragma once
// Runs a check with a folder on a disk that is all but full: a tmpfs of a
// few kilobytes mounted over it in a child process with a mount namespace of
// its own, so that the mount ends with the child whatever the check does.
// What the check writes there is gone afterwards; it looks at it itself.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

// The check answers "" when it held, or what went wrong. `skipReason` is set
// when no such disk could be had (a mount needs the superuser).
std::string failureOnASmallDisk(const std::filesystem::path& folder, std::size_t bytes,
                                const std::function<std::string()>& check, std::string& skipReason);
