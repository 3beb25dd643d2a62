#pragma once
// Writes a file so that it appears whole or not at all: into a temporary file
// beside it, then renamed over the old one.
#include <filesystem>
#include <functional>
#include <string_view>

// `write` fills the descriptor and answers 0 or an errno value. Answers 0 or
// the errno value of the first step that failed; the temporary file never
// stays behind.
int writeAtomically(const std::filesystem::path& path, const std::function<int(int fd)>& write);

// Writes all of `bytes` to `fd`, going on after interruptions and short
// writes, for such a `write`. Answers 0 or the errno value (EIO when the
// descriptor takes nothing).
int writeFully(int fd, std::string_view bytes);
