#pragma once
// Why a file could not be read or written, told in words on the command
// line, where the menus' short reports ("DISK PROTECTED") would mislead: a
// folder in the place of a file is refused for being a folder.
#include <string>
#include <string_view>

#include "shell/platform/file_system.h"

// Whether `name` is a folder (a drive's folder included).
bool isFolder(const FileSystem& files, std::string_view name);

// "it is a folder", or the cause of the error number in words, such as
// "permission denied" or "the disk is full".
std::string fileErrorText(const FileSystem& files, std::string_view name, int error);
