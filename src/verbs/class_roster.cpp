/*
 * Turns the text of a class file into a list of pupils, or into one refusal that stops the run.
 * readRoster fetches the bytes, rules out unreadable, oversized and empty files, and passes the
 * text to rosterOf. That walks the lines, with pupilOf splitting each at its TAB and lineFault
 * judging the parts, and ends at the first fault. Repeated names are looked for only in a roster
 * that was not refused, and they lead to warnings, not to a refusal.
 */
#include "verbs/class_roster.h"

#include <map>

#include "shell/base/blanks.h"
#include "shell/base/error_numbers.h"
#include "shell/base/utf8_text.h"
#include "verbs/file_errors.h"

namespace {

// Far more than 200 lines of names: a larger file is no class list.
constexpr std::int64_t MostClassFileBytes = 1 << 20;

bool hasControlCharacter(std::string_view text) {
    while (!text.empty()) {
        char32_t codePoint = 0;
        std::size_t length = utf8Sequence(text, codePoint);
        if (length > 0 && isControlCharacter(codePoint)) return true;
        // Where no sequence can be read the step is one byte, which keeps the loop moving and
        // still finds a control character behind broken bytes.
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return false;
}

std::string lineName(std::string_view fileName, int line) {
    return std::string(fileName) + " line " + std::to_string(line);
}

// What is wrong with the text of a pupil's line, "" for nothing.
std::string lineFault(std::string_view name, std::string_view formatName) {
    for (std::string_view part : {name, formatName}) {
        // Tested before the UTF-8 check, so that a part with both faults is reported for its
        // control character.
        if (hasControlCharacter(part)) return "holds a control character";
        if (!isPrintableUtf8(part)) return "is not UTF-8 text";
    }
    if (name.empty()) return "has no name before its TAB";
    return "";
}

// One line without its line end; false when it holds no pupil.
bool pupilOf(std::string_view text, RosterPupil& pupil, std::string& fault) {
    if (text.ends_with('\r')) text.remove_suffix(1);
    // On a line of blanks only, find_first_not_of gives npos, which min turns into the text's
    // size, so the result is empty rather than an exception. This trimmed view serves only the
    // test for blank and '#' lines. The name is cut from the whole text, so that a line starting
    // with a TAB before a format name is seen to have no name.
    std::string_view start = text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
    if (start.empty() || start.starts_with('#')) return false;
    std::size_t tab = text.find('\t');
    std::string_view name = text.substr(0, tab);
    std::string_view format = tab == std::string_view::npos ? "" : text.substr(tab + 1);
    pupil.name = trimBlanks(name);
    pupil.formatName = trimBlanks(format);
    fault = lineFault(pupil.name, pupil.formatName);
    return true;
}

void warnOfDuplicates(Roster& roster, std::string_view fileName) {
    std::map<std::string, int> firstLine;
    for (const RosterPupil& pupil : roster.pupils) {
        auto [first, added] = firstLine.emplace(pupil.name, pupil.line);
        if (!added)
            roster.warnings.push_back(lineName(fileName, pupil.line) + ": '" + pupil.name +
                                      "' is also on line " + std::to_string(first->second) +
                                      "; both are printed");
    }
}

}  // namespace

Roster rosterOf(std::string_view text, std::string_view fileName) {
    Roster roster;
    int number = 0;
    while (!text.empty() && roster.refusal.empty()) {
        std::size_t end = std::min(text.find('\n'), text.size());
        RosterPupil pupil;
        // Skipped lines are counted too, so the number matches what a text editor shows.
        pupil.line = ++number;
        std::string fault;
        if (pupilOf(text.substr(0, end), pupil, fault)) {
            if (!fault.empty()) roster.refusal = lineName(fileName, number) + " " + fault;
            roster.pupils.push_back(std::move(pupil));
        }
        // The last line may lack its line end; min then stops the step at the end of the text.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    int count = static_cast<int>(roster.pupils.size());
    if (roster.refusal.empty() && count == 0)
        roster.refusal = std::string(fileName) + " names no pupil";
    // Checked after the loop, so the message can give the full number of pupils, and a faulty line
    // is reported ahead of an overlong list.
    if (roster.refusal.empty() && count > MostPupils)
        roster.refusal = std::string(fileName) + " names " + std::to_string(count) +
                         " pupils; a class run prints for " + std::to_string(MostPupils) +
                         " at most";
    if (roster.refusal.empty()) warnOfDuplicates(roster, fileName);
    return roster;
}

namespace {

// The file's bytes; 0 or the error number.
int classFileText(FileSystem& files, const std::string& name, std::string& text, bool& tooLarge) {
    ByteFile file;
    std::int64_t length = 0;
    int error = files.openByteFile(name, file, ByteAccess::MustExist);
    if (error == 0) error = file.length(length);
    tooLarge = error == 0 && length > MostClassFileBytes;
    if (error == 0 && !tooLarge) error = file.read(0, static_cast<std::size_t>(length), text);
    int closed = file.close();
    return error != 0 ? error : closed;
}

}  // namespace

bool readRoster(const VerbContext& context, const std::string& fileName, Roster& roster) {
    std::string text;
    bool tooLarge = false;
    FileSystem& files = context.services.files;
    if (int error = classFileText(files, fileName, text, tooLarge)) {
        context.failed("cannot read the class file " + fileName + ": " +
                       fileErrorText(files, fileName, error));
        return false;
    }
    // Must come before the test for an empty file, because the text of an oversized file was never
    // read and is empty too.
    if (tooLarge) {
        context.failed("the class file " + fileName + " is too large for a class list");
        return false;
    }
    if (text.empty()) {
        context.failed("the class file " + fileName + " is empty");
        return false;
    }
    roster = rosterOf(text, fileName);
    for (const std::string& warning : roster.warnings) context.warn(warning);
    if (roster.refusal.empty()) return true;
    context.failed(roster.refusal);
    return false;
}
