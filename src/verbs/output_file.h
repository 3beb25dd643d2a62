#pragma once
// The file a verb is to write its pages to (-o FILE), checked before any
// work: never one of the program's own files, in any letter case, which a
// worksheet would replace, and never a folder.
#include <string>
#include <string_view>

#include "shell/platform/file_system.h"

// Whether the name, in whatever folder or on whatever drive, is that of one
// of the program's own files.
bool namesOwnFile(std::string_view name);

// The one line that refuses FILE, or "" when the pages may go to it.
std::string outputFileRefusal(const FileSystem& files, std::string_view name);
