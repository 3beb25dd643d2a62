#include "printing/print_log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "printer/header_record.h"
#include "printing/problem_generator.h"
#include "shell/base/cp437.h"

namespace {

using json = nlohmann::ordered_json;

constexpr int LogVersion = 1;
// No Set Page function of a printer comes near this many bytes.
constexpr std::size_t MostSetPageBytes = 1000;
// Whole parts are at most 9999; the fraction stays below 1.
constexpr double NumberLimit = 10000;

// The heading travels as readable UTF-8, each byte as its PC glyph; reading
// it back takes the glyphs one by one. Byte 0 shares the blank's glyph and a
// printed heading never holds it, so the blank wins.
std::optional<std::string> cp437FromUtf8(std::string_view text) {
    static const std::map<std::string, char, std::less<>> bytesOfGlyphs = [] {
        std::map<std::string, char, std::less<>> table;
        for (int byte = 255; byte >= 1; --byte)
            table[cp437ToUtf8(std::string(1, static_cast<char>(byte)))] = static_cast<char>(byte);
        return table;
    }();
    std::string bytes;
    while (!text.empty()) {
        bool found = false;
        for (std::size_t length = 1; length <= 4 && length <= text.size() && !found; ++length) {
            auto glyph = bytesOfGlyphs.find(text.substr(0, length));
            if (glyph == bytesOfGlyphs.end()) continue;
            bytes += glyph->second;
            text.remove_prefix(length);
            found = true;
        }
        if (!found) return std::nullopt;
    }
    return bytes;
}

json problemJson(const Problem& problem) {
    return json::array({problem.top, problem.middle, problem.bottom, signText(problem.sign)});
}

json pageJson(const PrintRecord& record, int page) {
    json rows = json::array();
    for (int row = 1; row <= record.format.problemsDown; ++row) {
        json problems = json::array();
        for (int column = 1; column <= record.format.problemsAcross; ++column)
            problems.push_back(problemJson(record.problems.at(page, row, column)));
        rows.push_back(std::move(problems));
    }
    return {{"code", record.codes[page - 1]}, {"problems", std::move(rows)}};
}

json formatJson(const WorksheetFormat& f) {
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

// Readers that refuse what the program could not have written. Each throws
// json's own exceptions for a missing field or a wrong type.
std::int16_t word(const json& value, int low, int high) {
    if (!value.is_number_integer()) throw std::out_of_range("word");
    auto number = value.get<std::int64_t>();
    if (number < low || number > high) throw std::out_of_range("word");
    return static_cast<std::int16_t>(number);
}

std::int16_t word(const json& object, const char* key, int low, int high) {
    return word(object.at(key), low, high);
}

void readRanges(const json& object, const char* key, std::array<std::int16_t, 4>& range) {
    const json& values = object.at(key);
    if (!values.is_array() || values.size() != 3) throw std::out_of_range(key);
    for (int i = 1; i <= 3; ++i) range[i] = word(values[i - 1], 0, 9999);
}

WorksheetFormat formatOf(const json& object) {
    WorksheetFormat f;
    f.operation = operationNamed(object.at("operation").get<std::string>());
    if (f.operation == Operation::Unknown) throw std::out_of_range("operation");
    f.problemsAcross = word(object, "problemsAcross", 1, ProblemSet::MaxColumns);
    f.problemsDown = word(object, "problemsDown", 1, ProblemSet::MaxRows);
    f.topDigits = word(object, "topDigits", INT16_MIN, INT16_MAX);
    f.middleDigits = word(object, "middleDigits", INT16_MIN, INT16_MAX);
    f.bottomDigits = word(object, "bottomDigits", INT16_MIN, INT16_MAX);
    f.topDecimals = word(object, "topDecimals", INT16_MIN, INT16_MAX);
    f.middleDecimals = word(object, "middleDecimals", INT16_MIN, INT16_MAX);
    f.bottomDecimals = word(object, "bottomDecimals", INT16_MIN, INT16_MAX);
    readRanges(object, "rangeMin", f.rangeMin);
    readRanges(object, "rangeMax", f.rangeMax);
    if (!generationRefusal(f).empty()) throw std::out_of_range("format");
    f.answerDecimals = word(object, "answerDecimals", 0, answerDecimalsLimit(f));
    return f;
}

PrintSettings settingsOf(const json& object) {
    PrintSettings s;
    int line = word(object, "lineType", 0, 255);
    if (line != 45 && line != 95 && line != 196 && line != 176) throw std::out_of_range("lineType");
    s.lineType = static_cast<LineType>(line);
    s.divisionLayout = word(object, "divisionLayout", 1, 6);
    s.numberPosition = static_cast<NumberPosition>(word(object, "numberPosition", 1, 4));
    return s;
}

Sign signNamed(const std::string& text) {
    for (Sign sign : {Sign::Plus, Sign::Minus, Sign::Times, Sign::Divide})
        if (signText(sign) == text) return sign;
    return Sign::None;
}

bool signFits(Sign sign, Operation operation) {
    switch (operation) {
        case Operation::Variety:
            return sign == Sign::Plus || sign == Sign::Minus || sign == Sign::Times;
        case Operation::Addition:
            return sign == Sign::Plus;
        case Operation::Subtraction:
            return sign == Sign::Minus;
        case Operation::Multiplication:
            return sign == Sign::Times;
        case Operation::Division:
            return sign == Sign::Divide;
        case Operation::Unknown:
            break;
    }
    return false;
}

double numberOf(const json& value) {
    auto number = value.get<double>();
    if (!std::isfinite(number) || number < 0 || number >= NumberLimit)
        throw std::out_of_range("number");
    return number;
}

Problem problemOf(const json& value, const WorksheetFormat& format) {
    if (!value.is_array() || value.size() != 4) throw std::out_of_range("problem");
    Problem problem{numberOf(value[0]), numberOf(value[1]), numberOf(value[2]),
                    signNamed(value[3].get<std::string>())};
    if (!signFits(problem.sign, format.operation)) throw std::out_of_range("sign");
    return problem;
}

std::string codeOf(const json& page) {
    auto code = page.at("code").get<std::string>();
    if (code.size() != 3 || code < "100" || code > "999") throw std::out_of_range("code");
    return code;
}

void readPages(const json& pages, PrintRecord& record) {
    if (!pages.is_array() || pages.empty() || pages.size() > ProblemSet::MaxPages)
        throw std::out_of_range("pages");
    record.pageCount = static_cast<int>(pages.size());
    const WorksheetFormat& f = record.format;
    for (int page = 1; page <= record.pageCount; ++page) {
        const json& entry = pages[page - 1];
        record.codes[page - 1] = codeOf(entry);
        const json& rows = entry.at("problems");
        if (!rows.is_array() || static_cast<int>(rows.size()) != f.problemsDown)
            throw std::out_of_range("rows");
        for (int row = 1; row <= f.problemsDown; ++row) {
            const json& columns = rows[row - 1];
            if (!columns.is_array() || static_cast<int>(columns.size()) != f.problemsAcross)
                throw std::out_of_range("columns");
            for (int column = 1; column <= f.problemsAcross; ++column)
                record.problems.at(page, row, column) = problemOf(columns[column - 1], f);
        }
    }
}

std::string setPageOf(const json& values) {
    if (!values.is_array() || values.size() > MostSetPageBytes) throw std::out_of_range("setPage");
    std::string bytes;
    for (const json& value : values) bytes += static_cast<char>(word(value, 0, 255));
    return bytes;
}

json setPageJson(std::string_view bytes) {
    json values = json::array();
    for (char byte : bytes) values.push_back(static_cast<unsigned char>(byte));
    return values;
}

bool digitsAt(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool digitWanted = pattern[i] == '9';
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (digitWanted ? !digit : text[i] != pattern[i]) return false;
    }
    return true;
}

PrintRecord recordOf(const json& object) {
    if (word(object, "v", 0, INT16_MAX) != LogVersion) throw std::out_of_range("v");
    PrintRecord record;
    record.date = object.at("date").get<std::string>();
    record.time = object.at("time").get<std::string>();
    if (!digitsAt(record.date, "9999-99-99") || !digitsAt(record.time, "99:99:99"))
        throw std::out_of_range("date");
    auto to = object.at("to").get<std::string>();
    if (to != "file" && to != "printer") throw std::out_of_range("to");
    record.destination = to == "file" ? Destination::File : Destination::Printer;
    record.format = formatOf(object.at("format"));
    record.settings = settingsOf(object.at("print"));
    std::optional<std::string> heading = cp437FromUtf8(object.at("heading").get<std::string>());
    if (!heading || heading->size() > static_cast<std::size_t>(headerfile::RecordLength))
        throw std::out_of_range("heading");
    record.heading = *heading;
    record.setPageCodes = setPageOf(object.at("setPage"));
    readPages(object.at("pages"), record);
    return record;
}

}  // namespace

std::string isoDate(const std::string& clockDate) {
    if (clockDate.size() != 10) return clockDate;
    return clockDate.substr(6, 4) + "-" + clockDate.substr(0, 2) + "-" + clockDate.substr(3, 2);
}

std::string encodePrintRecord(const PrintRecord& record) {
    json pages = json::array();
    for (int page = 1; page <= record.pageCount; ++page) pages.push_back(pageJson(record, page));
    json object = {
        {"v", LogVersion},
        {"date", record.date},
        {"time", record.time},
        {"to", record.destination == Destination::File ? "file" : "printer"},
        {"format", formatJson(record.format)},
        {"print",
         {{"lineType", static_cast<int>(record.settings.lineType)},
          {"divisionLayout", record.settings.divisionLayout},
          {"numberPosition", static_cast<int>(record.settings.numberPosition)}}},
        {"heading", cp437ToUtf8(record.heading)},
        {"setPage", setPageJson(record.setPageCodes)},
        {"pages", std::move(pages)},
    };
    // Every text is UTF-8 by construction; a stray byte must still never
    // throw out of a print run.
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool decodePrintRecord(std::string_view line, PrintRecord& record) {
    json object = json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return false;
    try {
        record = recordOf(object);
        return true;
    } catch (const json::exception&) {
        return false;
    } catch (const std::out_of_range&) {
        return false;
    }
}

PrintLog readPrintLog(std::string_view text) {
    PrintLog log;
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        LoggedRun run;
        run.line = number;
        if (decodePrintRecord(line, run.record))
            log.runs.push_back(std::move(run));
        else
            log.damagedLines.push_back(number);
    }
    return log;
}
