#pragma once
// Writes a file so that it appears whole or not at all: into a temporary file
// beside it, then renamed over the old one.
#include <filesystem>
#include <functional>

// `write` fills the descriptor and answers 0 or an errno value. Answers 0 or
// the errno value of the first step that failed; the temporary file never
// stays behind.
int writeAtomically(const std::filesystem::path& path, const std::function<int(int fd)>& write);
