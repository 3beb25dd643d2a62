/*
 * Carries the fields of a log record between PrintRecord and JSON, one helper per group of fields
 * in each direction. Reading runs from readRecordFields through the helpers, and whole numbers are
 * checked by logWord on the way. The first bad value throws, so a record may be left half filled
 * and must not be used after an exception. Writing checks nothing and leaves optional fields out
 * when they are unset, which the readers take as unset again. A change to a written name or range
 * therefore needs the same change in its reader.
 */
#include "printing/print_log_fields.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "printer/header_record.h"
#include "printing/problem_generator.h"
#include "shell/base/calendar_days.h"
#include "shell/base/cp437.h"
#include "shell/base/utf8_text.h"

namespace {

// No Set Page function of a printer comes near this many bytes.
constexpr std::size_t MostSetPageBytes = 1000;
constexpr int MostDigits = 4;

// A missing key throws json's own exception from at(), which is no std::out_of_range, so a caller
// has to catch both kinds.
std::int16_t word(const LogJson& object, const char* key, int low, int high) {
    return logWord(object.at(key), low, high);
}

// Takes an unsigned byte because a UTF-8 byte from 128 up would be negative as a signed char and
// count as below 32.
bool isControl(unsigned char byte) {
    return byte < 32 || byte == 127;
}

// The heading travels as readable UTF-8, each byte as its PC glyph. Only
// the glyphs of printable bytes are taken back: a heading of the control
// bytes' glyphs would reach the printer as codes, and a printed heading
// never holds byte 0, so a blank is always 32.
std::string headingOf(const LogJson& value) {
    std::string bytes = utf8ToCp437(value.get_ref<const std::string&>(), '\0');
    // The length is taken after the conversion, when each glyph is one byte; the UTF-8 text of
    // accented letters is longer than what prints.
    if (bytes.find('\0') != std::string::npos ||
        bytes.size() > static_cast<std::size_t>(headerfile::RecordLength))
        throw std::out_of_range("heading");
    return bytes;
}

LogJson formatJson(const WorksheetFormat& f) {
    return {{"operation", operationName(f.operation)},
            {"problemsAcross", f.problemsAcross},
            {"problemsDown", f.problemsDown},
            {"topDigits", f.topDigits},
            {"middleDigits", f.middleDigits},
            {"bottomDigits", f.bottomDigits},
            {"topDecimals", f.topDecimals},
            {"middleDecimals", f.middleDecimals},
            {"bottomDecimals", f.bottomDecimals},
            {"answerDecimals", f.answerDecimals},
            {"rangeMin", {f.rangeMin[1], f.rangeMin[2], f.rangeMin[3]}},
            {"rangeMax", {f.rangeMax[1], f.rangeMax[2], f.rangeMax[3]}}};
}

// The JSON list counts from 0 and the range from 1: [5, 6, 7] fills range[1] to range[3], and
// range[0] keeps what it held.
void readRanges(const LogJson& object, const char* key, std::array<std::int16_t, 4>& range) {
    const LogJson& values = object.at(key);
    if (!values.is_array() || values.size() != 3) throw std::out_of_range(key);
    for (std::size_t i = 1; i <= 3; ++i) range[i] = logWord(values[i - 1], 0, 9999);
}

// The digit counts set the width of a printed problem: one to four digits,
// and a middle word that is a digit count, a rule or a mix, none above 4.
WorksheetFormat formatOf(const LogJson& object) {
    WorksheetFormat f;
    f.operation = operationNamed(object.at("operation").get_ref<const std::string&>());
    if (f.operation == Operation::Unknown) throw std::out_of_range("operation");
    f.problemsAcross = word(object, "problemsAcross", 1, ProblemSet::MaxColumns);
    f.problemsDown = word(object, "problemsDown", 1, ProblemSet::MaxRows);
    f.topDigits = word(object, "topDigits", 1, MostDigits);
    f.middleDigits = word(object, "middleDigits", 0, MostDigits);
    f.bottomDigits = word(object, "bottomDigits", 1, MostDigits);
    // These limits only keep the value within 16 bits; no narrower range is set at this point.
    f.topDecimals = word(object, "topDecimals", INT16_MIN, INT16_MAX);
    f.middleDecimals = word(object, "middleDecimals", INT16_MIN, INT16_MAX);
    f.bottomDecimals = word(object, "bottomDecimals", INT16_MIN, INT16_MAX);
    readRanges(object, "rangeMin", f.rangeMin);
    readRanges(object, "rangeMax", f.rangeMax);
    // Runs once the fields above are filled, since it judges them together. The limit for
    // answerDecimals is worked out from the same fields, so that one is read last.
    if (!generationRefusal(f).empty()) throw std::out_of_range("format");
    f.answerDecimals = word(object, "answerDecimals", 0, answerDecimalsLimit(f));
    return f;
}

PrintSettings settingsOf(const LogJson& object) {
    PrintSettings s;
    int line = word(object, "lineType", 0, 255);
    // The cast below checks nothing, and the four values are no unbroken run: a test from 45 to
    // 196 would let 46 through.
    if (line != 45 && line != 95 && line != 196 && line != 176) throw std::out_of_range("lineType");
    s.lineType = static_cast<LineType>(line);
    s.divisionLayout = word(object, "divisionLayout", 1, 6);
    s.numberPosition = static_cast<NumberPosition>(word(object, "numberPosition", 1, 4));
    // Written only when a run had them; older records have neither.
    if (object.contains("decimalMark")) {
        const auto& mark = object.at("decimalMark").get_ref<const std::string&>();
        // Comparing the whole text also refuses an empty one, so front() has a character to give.
        if (mark != "." && mark != ",") throw std::out_of_range("decimalMark");
        s.decimalMark = mark.front();
    }
    if (object.contains("typeSize")) {
        auto size = object.at("typeSize").get<double>();
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        if (!(size >= LeastTypeSize && size <= MostTypeSize)) throw std::out_of_range("typeSize");
        s.typeSize = size;
    }
    return s;
}

LogJson settingsJson(const PrintSettings& settings) {
    LogJson object = {{"lineType", static_cast<int>(settings.lineType)},
                      {"divisionLayout", settings.divisionLayout},
                      {"numberPosition", static_cast<int>(settings.numberPosition)}};
    // A point is left out, and settingsOf then keeps the mark that a new PrintSettings starts
    // with. The type size below works the same way when it is not above 0.
    if (settings.decimalMark != '.') object["decimalMark"] = std::string(1, settings.decimalMark);
    if (settings.typeSize > 0) object["typeSize"] = settings.typeSize;
    return object;
}

std::string setPageOf(const LogJson& values) {
    // The count is checked before the loop, so an overlong list is refused without building its
    // bytes.
    if (!values.is_array() || values.size() > MostSetPageBytes) throw std::out_of_range("setPage");
    std::string bytes;
    for (const LogJson& value : values) bytes += static_cast<char>(logWord(value, 0, 255));
    return bytes;
}

LogJson setPageJson(std::string_view bytes) {
    LogJson values = LogJson::array();
    // Without the cast a byte of 200 would be written as -56 where char is signed, and setPageOf
    // would refuse the line.
    for (char byte : bytes) values.push_back(static_cast<unsigned char>(byte));
    return values;
}

// Digits where `pattern` has a 9, its own character elsewhere.
bool shaped(std::string_view text, std::string_view pattern) {
    // Equal lengths keep the index inside both texts and let callers use fixed positions
    // afterwards: "9:15:02" fails here against "99:99:99".
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) return false;
    }
    return true;
}

// The value of `count` digits from `from`.
int digitsAt(std::string_view text, std::size_t from, std::size_t count) {
    // Checks neither bounds nor characters, so the text must have passed shaped first. "417" goes
    // 4, 41, 417.
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// One table serves both directions, so a name that is written can be read back. Changing a text
// here makes lines already logged with the old one unreadable.
constexpr std::array<std::pair<RunOutcome, std::string_view>, 3> OutcomeNames{
    {{RunOutcome::Printed, "printed"},
     {RunOutcome::GivenUp, "given up"},
     {RunOutcome::Failed, "failed"}}};

RunOutcome outcomeNamed(const std::string& name) {
    for (const auto& [outcome, text] : OutcomeNames)
        if (text == name) return outcome;
    // An unknown name refuses the record; it is not taken as an unset outcome.
    throw std::out_of_range("outcome");
}

std::string_view outcomeName(RunOutcome outcome) {
    for (const auto& [value, text] : OutcomeNames)
        if (value == outcome) return text;
    return "";
}

// The fields a record need not have: how the run ended, written by the
// runs that tell it.
void readOutcome(const LogJson& object, PrintRecord& record) {
    // Cleared first because the caller's record may still hold another line's values, which an
    // absent field would leave standing.
    record.outcome.reset();
    record.failure.clear();
    record.answersPrinted.reset();
    if (object.contains("outcome"))
        record.outcome = outcomeNamed(object.at("outcome").get_ref<const std::string&>());
    if (object.contains("failure")) {
        record.failure = object.at("failure").get<std::string>();
        for (char c : record.failure)
            if (isControl(static_cast<unsigned char>(c))) throw std::out_of_range("failure");
    }
    if (object.contains("answersPrinted"))
        record.answersPrinted = object.at("answersPrinted").get<bool>();
}

void writeOutcome(const PrintRecord& record, LogJson& object) {
    if (record.outcome) object["outcome"] = outcomeName(*record.outcome);
    if (!record.failure.empty()) object["failure"] = record.failure;
    // Tests whether the answer is known, not whether it is true: a false is written as well.
    if (record.answersPrinted) object["answersPrinted"] = *record.answersPrinted;
}

// A pupil's name and a class file's name come from the teacher; a name
// far longer than a line of a page was never typed for one.
constexpr std::size_t MostPupilTextBytes = 4096;

std::string pupilText(const LogJson& object, const char* key) {
    auto text = object.at(key).get<std::string>();
    if (text.empty() || text.size() > MostPupilTextBytes || !isPrintableUtf8(text))
        throw std::out_of_range(key);
    return text;
}

void readPupil(const LogJson& object, PrintRecord& record) {
    record.pupil.reset();
    if (!object.contains("pupil")) return;
    const LogJson& pupil = object.at("pupil");
    // A pupil that is present needs all three texts; one missing or empty refuses the record.
    PupilOfRun read{pupilText(pupil, "name"), pupilText(pupil, "class"), pupilText(pupil, "run")};
    std::string_view run = read.classRun;
    // Twelve characters are eight of time, a blank and three of code, as in "09:15:02 417". The
    // size is tested first, since run[8] and substr(9) rely on it.
    if (run.size() != 12 || !isRealLogTime(run.substr(0, 8)) || run[8] != ' ' ||
        !isPageCode(run.substr(9)))
        throw std::out_of_range("run");
    // Set only after every check, so a refused run leaves the record without a pupil.
    record.pupil = std::move(read);
}

void writePupil(const PrintRecord& record, LogJson& object) {
    if (!record.pupil) return;
    object["pupil"] = {{"name", record.pupil->name},
                       {"class", record.pupil->classFile},
                       {"run", record.pupil->classRun}};
}

}  // namespace

std::int16_t logWord(const LogJson& value, int low, int high) {
    if (!value.is_number_integer()) throw std::out_of_range("word");
    // Read as 64 bits and checked before narrowing: 70000 cast straight to 16 bits would become
    // 4464 and pass a range of 0 to 9999. The limits given must themselves fit 16 bits. A number
    // written as 4.0 is no integer to json and is refused above.
    auto number = value.get<std::int64_t>();
    if (number < low || number > high) throw std::out_of_range("word");
    return static_cast<std::int16_t>(number);
}

bool isRealLogDate(std::string_view date) {
    // The shape comes first in the chain, because digitsAt relies on digits standing at these
    // positions.
    return shaped(date, "9999-99-99") &&
           isRealDate(digitsAt(date, 0, 4), digitsAt(date, 5, 2), digitsAt(date, 8, 2));
}

bool isRealLogTime(std::string_view time) {
    return shaped(time, "99:99:99") && digitsAt(time, 0, 2) < 24 && digitsAt(time, 3, 2) < 60 &&
           digitsAt(time, 6, 2) < 60;
}

bool isPageCode(std::string_view code) {
    // Comparing as text agrees with comparing as numbers here, since both sides are three digits:
    // "099" is refused, "100" passes.
    return shaped(code, "999") && code >= "100";
}

void readRecordFields(const LogJson& object, PrintRecord& record) {
    record.date = object.at("date").get<std::string>();
    record.time = object.at("time").get<std::string>();
    if (!isRealLogDate(record.date) || !isRealLogTime(record.time)) throw std::out_of_range("date");
    const auto& to = object.at("to").get_ref<const std::string&>();
    if (to != "file" && to != "printer") throw std::out_of_range("to");
    // After the check above, anything but "file" can only be "printer".
    record.destination = to == "file" ? Destination::File : Destination::Printer;
    record.format = formatOf(object.at("format"));
    record.settings = settingsOf(object.at("print"));
    record.heading = headingOf(object.at("heading"));
    record.setPageCodes = setPageOf(object.at("setPage"));
    readOutcome(object, record);
    readPupil(object, record);
}

// LogJson keeps its keys in the order they are added, so what the caller put in the object before
// this call stays at the front of the line.
void writeRecordFields(const PrintRecord& record, LogJson& object) {
    object["to"] = record.destination == Destination::File ? "file" : "printer";
    object["format"] = formatJson(record.format);
    object["print"] = settingsJson(record.settings);
    // A byte above 127 of the PC character set is not valid UTF-8 by itself, and json would throw
    // on it when the line is written out.
    object["heading"] = cp437ToUtf8(record.heading);
    object["setPage"] = setPageJson(record.setPageCodes);
    writeOutcome(record, object);
    writePupil(record, object);
}
