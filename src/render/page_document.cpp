/*
 * Writes a page document as one line of JSON and reads it back under strict bounds. Encoding goes
 * down from parts to pages, rows, lines, cells and pieces; decoding follows the same path, and the
 * first bad value throws, which decodePageDocument turns into a reason and no document. Page texts
 * are converted from code page 437 to UTF-8 on the way out and stay UTF-8 when read, so a decoded
 * document must not be encoded again: its accented letters would be converted twice. A field added
 * to a writer needs its reader changed too.
 */
#include "render/page_document.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "shell/base/cp437.h"

namespace {

using json = nlohmann::ordered_json;

// The reader accepts exactly this number, so raising it makes documents written before unreadable.
constexpr int DocumentVersion = 1;

// Bounds far beyond any run, against documents that would take the
// typesetter for ever.
constexpr std::size_t MostParts = 100;
constexpr std::size_t MostPages = 1000;  // a class run: 200 pupils, 5 pages each
constexpr std::size_t MostRows = 100;
constexpr std::size_t MostLines = 20;
constexpr std::size_t MostCells = 50;
constexpr std::size_t MostPieces = 20;
// Counts UTF-8 bytes, not characters: a box-drawing character takes 3, so 133 of them (399 bytes)
// pass and 134 do not.
constexpr std::size_t MostText = 400;
constexpr int MostColumn = 1000;
constexpr int MostBlankLines = 200;
// Paper is measured in points, 72 to the inch: 3 x 72 = 216 and 200 x 72 = 14400.
constexpr double LeastPaper = 216;   // three inches
constexpr double MostPaper = 14400;  // 200 inches, PDF's own limit
constexpr double MostTypeSize = 100;

// Paired with pieceKinds by position, so a new kind goes at the same place in both. The names are
// part of the document format: renaming one makes pieceOf refuse documents that hold the old name.
constexpr std::array<const char*, 7> pieceNames{"blank", "number",  "sign",  "rule",
                                                "bar",   "bracket", "answer"};
constexpr std::array<PieceKind, 7> pieceKinds{
    PieceKind::Blank, PieceKind::Number,  PieceKind::Sign,  PieceKind::Rule,
    PieceKind::Bar,   PieceKind::Bracket, PieceKind::Answer};

const char* nameOf(PieceKind kind) {
    for (std::size_t i = 0; i < pieceKinds.size(); ++i)
        if (pieceKinds[i] == kind) return pieceNames[i];
    // A kind missing from the table is written as "blank".
    return pieceNames[0];
}

json cellJson(const PageCell& cell) {
    // Started as an array on purpose: a plain json value is null until filled, and list() would
    // refuse that for a cell without pieces.
    json pieces = json::array();
    for (const Piece& piece : cell.pieces)
        pieces.push_back(json::array({nameOf(piece.kind), cp437ToUtf8(piece.text)}));
    return {{"column", cell.column}, {"pieces", std::move(pieces)}};
}

json rowJson(const ProblemRow& row) {
    json lines = json::array();
    for (const PageLine& line : row.lines) {
        json cells = json::array();
        for (const PageCell& cell : line.cells) cells.push_back(cellJson(cell));
        // A line is a bare array of cells without a key, which is why rowOf checks its size itself
        // instead of calling list().
        lines.push_back(std::move(cells));
    }
    return {{"lines", std::move(lines)}, {"blankLinesAfter", row.blankLinesAfter}};
}

json pageJson(const PrintedPage& page) {
    json rows = json::array();
    for (const ProblemRow& row : page.rows) rows.push_back(rowJson(row));
    return {{"kind", page.kind == PageKind::Answer ? "answer" : "worksheet"},
            {"number", page.number},
            {"code", cp437ToUtf8(page.code)},
            {"heading", cp437ToUtf8(page.heading)},
            {"rows", std::move(rows)},
            {"blankLinesAfter", page.blankLinesAfter}};
}

json partJson(const PageModel& part) {
    json pages = json::array();
    for (const PrintedPage& page : part.pages) pages.push_back(pageJson(page));
    return {{"operation", part.operation}, {"pages", std::move(pages)}};
}

// Readers that throw json's own exceptions for a missing field or a wrong
// type, and out_of_range for a value beyond its bounds.
const json& list(const json& object, const char* key, std::size_t most) {
    const json& values = object.at(key);
    // The size is checked before an element is read, so an overlong list costs no work. The answer
    // refers into `object`, which must outlive it.
    if (!values.is_array() || values.size() > most) throw std::out_of_range(key);
    return values;
}

int whole(const json& object, const char* key, int low, int high) {
    const json& value = object.at(key);
    // 3.0 and "3" are refused here; the number has to be written as an integer.
    if (!value.is_number_integer()) throw std::out_of_range(key);
    // Read wide and compared before narrowing: 4294967297 cut to 32 bits would pass as 1.
    auto number = value.get<long long>();
    if (number < low || number > high) throw std::out_of_range(key);
    return static_cast<int>(number);
}

double real(const json& object, const char* key, double low, double high) {
    auto number = object.at(key).get<double>();
    // NaN compares false with both bounds and would slip through them, hence the finite test.
    // Integers such as 612 are accepted as well.
    if (!std::isfinite(number) || number < low || number > high) throw std::out_of_range(key);
    return number;
}

std::string text(const json& value) {
    auto string = value.get<std::string>();
    if (string.size() > MostText) throw std::out_of_range("text");
    return string;
}

Piece pieceOf(const json& value) {
    // A piece is a pair such as ["number", "45"]: the kind's name, then its text.
    if (!value.is_array() || value.size() != 2) throw std::out_of_range("piece");
    auto name = value[0].get<std::string>();
    for (std::size_t i = 0; i < pieceNames.size(); ++i)
        if (name == pieceNames[i]) return {pieceKinds[i], text(value[1])};
    throw std::out_of_range("piece kind");
}

PageCell cellOf(const json& object) {
    PageCell cell{whole(object, "column", 0, MostColumn), {}};
    for (const json& piece : list(object, "pieces", MostPieces))
        cell.pieces.push_back(pieceOf(piece));
    return cell;
}

ProblemRow rowOf(const json& object) {
    ProblemRow row;
    for (const json& cells : list(object, "lines", MostLines)) {
        if (!cells.is_array() || cells.size() > MostCells) throw std::out_of_range("cells");
        PageLine line;
        for (const json& cell : cells) line.cells.push_back(cellOf(cell));
        row.lines.push_back(std::move(line));
    }
    row.blankLinesAfter = whole(object, "blankLinesAfter", 0, MostBlankLines);
    return row;
}

PrintedPage pageOf(const json& object) {
    PrintedPage page;
    auto kind = object.at("kind").get<std::string>();
    // Checked before the choice below, which would otherwise take an unknown kind for a worksheet.
    if (kind != "worksheet" && kind != "answer") throw std::out_of_range("kind");
    page.kind = kind == "answer" ? PageKind::Answer : PageKind::Worksheet;
    page.number = whole(object, "number", 0, 99);
    page.code = text(object.at("code"));
    page.heading = text(object.at("heading"));
    for (const json& row : list(object, "rows", MostRows)) page.rows.push_back(rowOf(row));
    page.blankLinesAfter = whole(object, "blankLinesAfter", 0, MostBlankLines);
    return page;
}

PageDocument documentOf(const json& object) {
    // Read first, so a document of another version is refused for that and not for a field that
    // has changed.
    if (whole(object, "v", 0, 1000) != DocumentVersion) throw std::out_of_range("v");
    PageDocument document;
    const json& paper = object.at("paper");
    document.paper = {text(paper.at("name")), real(paper, "width", LeastPaper, MostPaper),
                      real(paper, "height", LeastPaper, MostPaper)};
    document.minimumTypeSize = real(object, "minimumTypeSize", 0, MostTypeSize);
    document.title = text(object.at("title"));
    for (const json& part : list(object, "parts", MostParts)) {
        PageModel model{text(part.at("operation")), {}};
        for (const json& page : list(part, "pages", MostPages)) model.pages.push_back(pageOf(page));
        document.parts.push_back(std::move(model));
    }
    return document;
}

}  // namespace

std::string encodePageDocument(const PageDocument& document) {
    json parts = json::array();
    for (const PageModel& part : document.parts) parts.push_back(partJson(part));
    json object = {
        {"v", DocumentVersion},
        {"paper",
         {{"name", document.paper.name},
          {"width", document.paper.width},
          {"height", document.paper.height}}},
        {"minimumTypeSize", document.minimumTypeSize},
        {"title", cp437ToUtf8(document.title)},
        {"parts", std::move(parts)},
    };
    // No indent keeps the document on one line. Bytes that are not valid UTF-8 become replacement
    // characters instead of an exception, which matters for the operation and the paper name,
    // written without conversion.
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<PageDocument> decodePageDocument(std::string_view text, std::string& why) {
    // Parsing without exceptions: broken text comes back as a discarded value, tested next.
    json object = json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        why = "not JSON";
        return std::nullopt;
    }
    try {
        return documentOf(object);
    } catch (const json::exception& e) {
        // Missing fields and wrong types end here with the library's own message. `why` is left
        // untouched on success.
        why = e.what();
    } catch (const std::out_of_range& e) {
        // The readers throw the field's name, so a bad column reads "a value out of range:
        // column".
        why = std::string("a value out of range: ") + e.what();
    }
    return std::nullopt;
}
