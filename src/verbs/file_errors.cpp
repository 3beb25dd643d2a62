/*
 * Puts a file error into words, looking first whether the name is a folder and using the error
 * number only if not.
 */
#include "verbs/file_errors.h"

#include <filesystem>

#include "shell/base/error_numbers.h"

bool isFolder(const FileSystem& files, std::string_view name) {
    std::filesystem::path path;
    std::error_code ignored;
    // A name that does not resolve, or a lookup that fails, counts as no folder.
    return files.resolve(name, path) == 0 && std::filesystem::is_directory(path, ignored);
}

std::string fileErrorText(const FileSystem& files, std::string_view name, int error) {
    return isFolder(files, name) ? "it is a folder" : errorCause(error);
}
