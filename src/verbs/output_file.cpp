/*
 * Turns down an output name by its last path part first, and asks the file system about a folder
 * only when that part is free.
 */
#include "verbs/output_file.h"

#include "shell/base/ascii_case.h"
#include "shell/base/blanks.h"
#include "shell/base/data_files.h"
#include "verbs/file_errors.h"

bool namesOwnFile(std::string_view name) {
    std::string file = trimBlanks(name);
    // A colon ends the folder part too, so "C:NAME" is compared as "NAME".
    std::size_t folderEnd = file.find_last_of("/\\:");
    if (folderEnd != std::string::npos) file.erase(0, folderEnd + 1);
    file = asciiUpper(file);
    for (std::string_view own : OwnFileNames)
        if (file == own) return true;
    return false;
}

std::string outputFileRefusal(const FileSystem& files, std::string_view name) {
    std::string given(name);
    if (namesOwnFile(name))
        return "-o: " + given + " is one of sumwell3's own files; name another file";
    if (isFolder(files, name)) return "-o: " + given + " is a folder";
    return "";
}
