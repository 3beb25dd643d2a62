#pragma once
// The POSIX calls under the file handles and the file system, with EINTR and
// partial transfers dealt with once and errno mapped to the program's numbers.
#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "shell/base/file_stamp.h"

// errno as an error number of the program.
int lastError();

std::pair<std::uint64_t, std::uint64_t> identityOf(const struct stat& st);

// Counts in `written` what got out, also when a write fails part way.
int writeAll(int fd, std::string_view bytes, std::size_t& written);
int writeAll(int fd, std::string_view bytes);

// How long a device or FIFO may take no bytes before it counts as unavailable.
inline constexpr std::chrono::milliseconds DevicePatience{30000};

// writeAll for a device or FIFO opened without waiting: one that is full is
// waited for as long as `patience` allows between bytes taken (or until the
// program is asked to end), then 68; a FIFO whose reader went away answers
// 68 as well instead of ending the program with SIGPIPE.
int writeAllToDevice(int fd, std::string_view bytes, std::size_t& written,
                     std::chrono::milliseconds patience = DevicePatience);

// All of `bytes` from `offset` on, the file position left alone.
int writeAllAt(int fd, std::int64_t offset, std::string_view bytes);

// Up to `count` bytes from `offset`; fewer at the end of the file.
int readAt(int fd, std::int64_t offset, std::size_t count, std::string& out);

// One read of up to `count` bytes at the file position, appended to `out`;
// nothing appended at the end of the file or on an error.
int readSome(int fd, std::size_t count, std::string& out);

int syncDescriptor(int fd);

// An exclusive flock on `fd`, which closing lets go. Every holder keeps it
// only for a few quick calls, never while it waits for a person, so one
// still held after `patience` belongs to a stuck copy: 71, the disk not
// ready.
int lockExclusively(int fd, std::chrono::milliseconds patience);
int syncPath(const std::filesystem::path& path, int flags);

FileStamp stampOf(const struct stat& st);
// The version of the file at `path` now (exists false when there is none),
// following a symbolic link.
FileStamp stampOfPath(const std::filesystem::path& path);
