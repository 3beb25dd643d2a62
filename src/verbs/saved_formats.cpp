/*
 * Loads the formats table for the verbs, telling on stderr why when it cannot.
 */
#include "verbs/saved_formats.h"

#include <string>

#include "formats/formats_reader.h"
#include "shell/base/data_files.h"
#include "shell/base/error_numbers.h"

std::string noSavedFormat(const std::string& name) {
    return "no saved format matches '" + name + "'; sumwell3 list shows them";
}

bool loadSavedFormats(const VerbContext& context, FormatTable& table) {
    bool exists = false;
    std::string name(FormatsFileName);
    FileSystem& files = context.services.files;
    // Asked before readFormats is called; an existence check that itself fails is told in the same
    // words as a missing file.
    if (files.fileExists(FormatsFileName, exists) != 0 || !exists) {
        context.failed("no saved formats: " + name + " is not in " +
                       files.currentDirectory().string());
        return false;
    }
    // Any number but 0 is an error, and errorCause puts it in words.
    if (int error = readFormats(files, table)) {
        context.failed("cannot read " + name + ": " + errorCause(error));
        return false;
    }
    return true;
}
