#include "printing/print_log.h"

#include <cstdint>
#include <stdexcept>

#include "printing/logged_problems.h"
#include "printing/print_log_fields.h"

namespace {

using json = LogJson;

// Version 1 kept every problem as an array of numbers: twice the bytes of a
// page written as text, and twenty times the reading.
constexpr int FirstVersion = 1;
constexpr int LogVersion = 2;
// Whole parts are at most 9999; the fraction stays below 1.
constexpr double NumberLimit = 10000;

constexpr std::string_view PagesOpening = ",\"pages\":[\"";
constexpr std::string_view PagesEnd = "\"]}";
constexpr std::string_view PagesBetween = "\",\"";

int pageCountOf(const json& pages) {
    if (!pages.is_array() || pages.empty() || pages.size() > ProblemSet::MaxPages)
        throw std::out_of_range("pages");
    return static_cast<int>(pages.size());
}

std::string codeOf(const json& value) {
    auto code = value.get<std::string>();
    if (!isPageCode(code)) throw std::out_of_range("code");
    return code;
}

// Version 1: each page an object of its code and its rows of problems, each
// problem [top, middle, bottom, sign].
Problem firstVersionProblem(const json& value, const WorksheetFormat& format) {
    if (!value.is_array() || value.size() != 4) throw std::out_of_range("problem");
    Problem problem;
    double* numbers[] = {&problem.top, &problem.middle, &problem.bottom};
    for (std::size_t i = 0; i < 3; ++i) {
        *numbers[i] = value[i].get<double>();
        if (!(*numbers[i] >= 0 && *numbers[i] < NumberLimit)) throw std::out_of_range("number");
    }
    const auto& sign = value[3].get_ref<const std::string&>();
    for (Sign s : {Sign::Plus, Sign::Minus, Sign::Times, Sign::Divide})
        if (signText(s) == sign) problem.sign = s;
    if (!problemFitsFormat(problem, format)) throw std::out_of_range("problem");
    return problem;
}

void readFirstVersionPages(const json& pages, PrintRecord& record) {
    record.pageCount = pageCountOf(pages);
    const WorksheetFormat& f = record.format;
    for (int page = 1; page <= record.pageCount; ++page) {
        const json& entry = pages[pageSlot(page)];
        record.codes[pageSlot(page)] = codeOf(entry.at("code"));
        const json& rows = entry.at("problems");
        if (!rows.is_array() || static_cast<int>(rows.size()) != f.problemsDown)
            throw std::out_of_range("rows");
        for (int row = 1; row <= f.problemsDown; ++row) {
            const json& columns = rows[static_cast<std::size_t>(row - 1)];
            if (!columns.is_array() || static_cast<int>(columns.size()) != f.problemsAcross)
                throw std::out_of_range("columns");
            for (int column = 1; column <= f.problemsAcross; ++column)
                record.problems.at(page, row, column) =
                    firstVersionProblem(columns[static_cast<std::size_t>(column - 1)], f);
        }
    }
}

// Version 2: the codes first, and each page's problems as one text.
struct PageTexts {
    std::array<std::string_view, ProblemSet::MaxPages> texts;
    int count = 0;
};

PageTexts pageTextsOf(const json& pages) {
    PageTexts texts;
    texts.count = pageCountOf(pages);
    for (int page = 1; page <= texts.count; ++page)
        texts.texts[pageSlot(page)] = pages[pageSlot(page)].get_ref<const std::string&>();
    return texts;
}

void readPages(const json& codes, const PageTexts& pages, PrintRecord& record) {
    record.pageCount = pageCountOf(codes);
    if (pages.count != record.pageCount) throw std::out_of_range("pages");
    for (int page = 1; page <= record.pageCount; ++page) {
        record.codes[pageSlot(page)] = codeOf(codes[pageSlot(page)]);
        if (!readLoggedPage(pages.texts[pageSlot(page)], record.format, page, record.problems))
            throw std::out_of_range("problems");
    }
}

// A line as the encoder writes it ends with the page texts, which hold no
// character JSON escapes: they are taken from the line as they stand, and
// JSON is parsed only for the rest. Inside a JSON string every quote is
// escaped, so the pages' opening cannot stand in one, and the rest with a
// closing brace is the whole record but its pages. A page text that holds
// anything but digits, points, signs and blanks is refused when it is read.
bool splitPageTexts(std::string_view line, std::string_view& rest, PageTexts& pages) {
    std::size_t at = line.find(PagesOpening);
    // The opening's last quote may also be the end's first: `,"pages":["]}`.
    if (at == std::string_view::npos || !line.ends_with(PagesEnd) ||
        line.size() - at < PagesOpening.size() + PagesEnd.size())
        return false;
    rest = line.substr(0, at);
    std::string_view texts = line.substr(at + PagesOpening.size());
    texts.remove_suffix(PagesEnd.size());
    pages.count = 0;
    for (;;) {
        std::size_t end = texts.find('"');
        if (pages.count == ProblemSet::MaxPages) return false;
        std::string_view text = texts.substr(0, end);
        pages.texts[pageSlot(++pages.count)] = text;
        if (end == std::string_view::npos) return true;
        if (texts.substr(end, PagesBetween.size()) != PagesBetween) return false;
        texts.remove_prefix(end + PagesBetween.size());
    }
}

// Fills the record in place: a reader of the whole log decodes thousands
// into the one it holds.
void readRecord(const json& object, const PageTexts* splitPages, PrintRecord& record) {
    if (!object.is_object()) throw std::out_of_range("record");
    record.codes = {};
    int version = logWord(object.at("v"), 0, INT16_MAX);
    readRecordFields(object, record);
    if (version == FirstVersion && !splitPages) {
        readFirstVersionPages(object.at("pages"), record);
    } else if (version == LogVersion) {
        if (splitPages && object.contains("pages")) throw std::out_of_range("pages");
        readPages(object.at("codes"), splitPages ? *splitPages : pageTextsOf(object.at("pages")),
                  record);
    } else {
        throw std::out_of_range("v");
    }
}

void parseRecord(std::string_view line, PrintRecord& record) {
    std::string_view rest;
    PageTexts pages;
    if (splitPageTexts(line, rest, pages)) {
        std::string envelope(rest);
        envelope += '}';
        readRecord(json::parse(envelope), &pages, record);
    } else {
        readRecord(json::parse(line), nullptr, record);
    }
}

bool agreesWithOpening(const PrintRecord& record, const RecordOpening& opening) {
    if (opening.date != record.date || opening.time != record.time ||
        opening.pageCount != record.pageCount)
        return false;
    for (int page = 1; page <= record.pageCount; ++page)
        if (opening.codes[pageSlot(page)] != record.codes[pageSlot(page)]) return false;
    return true;
}

// Takes `expected` off the front of `text`.
bool opensWith(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

bool takeField(std::string_view& text, std::size_t length, std::string_view& field) {
    if (text.size() < length) return false;
    field = text.substr(0, length);
    text.remove_prefix(length);
    return true;
}

}  // namespace

std::string isoDate(const std::string& clockDate) {
    if (clockDate.size() != 10) return clockDate;
    // Moves the last four characters to the front: ab-cd-wxyz becomes wxyz-ab-cd. A text of
    // another length is handed back unchanged, and recordOf would refuse it on reading.
    return clockDate.substr(6, 4) + "-" + clockDate.substr(0, 2) + "-" + clockDate.substr(3, 2);
}

std::string encodePrintRecord(const PrintRecord& record) {
    json codes = json::array();
    for (int page = 1; page <= record.pageCount; ++page)
        codes.push_back(record.codes[pageSlot(page)]);
    json object = {
        {"v", LogVersion},
        {"date", record.date},
        {"time", record.time},
        {"codes", std::move(codes)},
    };
    writeRecordFields(record, object);
    // Every text is UTF-8 by construction; a stray byte must still never
    // throw out of a print run.
    std::string line = object.dump(-1, ' ', false, json::error_handler_t::replace);
    line.pop_back();
    for (int page = 1; page <= record.pageCount; ++page) {
        line += page == 1 ? PagesOpening : PagesBetween;
        line += loggedPageText(record.problems, record.format, page);
    }
    line += PagesEnd;
    return line;
}

bool decodePrintRecord(std::string_view line, PrintRecord& record) {
    try {
        parseRecord(line, record);
    } catch (const json::exception&) {
        return false;
    } catch (const std::out_of_range&) {
        return false;
    }
    std::optional<RecordOpening> opening = recordOpening(line);
    return !opening || agreesWithOpening(record, *opening);
}

std::optional<RecordOpening> recordOpening(std::string_view line) {
    RecordOpening opening;
    if (!opensWith(line, "{\"v\":2,\"date\":\"") || !takeField(line, 10, opening.date) ||
        !opensWith(line, "\",\"time\":\"") || !takeField(line, 8, opening.time) ||
        !opensWith(line, "\",\"codes\":["))
        return std::nullopt;
    for (;;) {
        if (opening.pageCount == ProblemSet::MaxPages) return std::nullopt;
        std::string_view& code = opening.codes[pageSlot(++opening.pageCount)];
        if (!opensWith(line, "\"") || !takeField(line, 3, code) || !opensWith(line, "\""))
            return std::nullopt;
        if (opensWith(line, "]")) return opening;
        if (!opensWith(line, ",")) return std::nullopt;
    }
}
