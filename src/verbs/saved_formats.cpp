/*
 * Fills the format table for a verb, testing for the file before the loader runs and turning a
 * raised abort flag into a message and a false result.
 */
#include "verbs/saved_formats.h"

#include <string>

#include "formats/formats_file.h"

bool loadSavedFormats(const VerbContext& context, FormatTable& table) {
    bool exists = false;
    std::string name(FormatsFileName);
    if (context.app.files.fileExists(FormatsFileName, exists) != 0 || !exists) {
        context.failed("no saved formats: " + name + " is not in " +
                       context.app.files.currentDirectory().string());
        return false;
    }
    ErrorGroupScope scope(context.app, ErrorGroup::Formats);
    // An earlier report has to go first, or a failure below could quote it.
    context.face.forgetReport();
    loadFormats(context.app, table);
    if (context.app.abortFlag != 0) {
        context.failed("cannot read " + name + ": " + context.report());
        return false;
    }
    return true;
}
