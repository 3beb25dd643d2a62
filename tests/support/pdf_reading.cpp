/*
 * Turns a PDF into values a test can compare by running pdfinfo and pdftotext through the shell
 * and parsing what they print. Paths go through quoted into a command line, commandOutput collects
 * the standard output, and the public functions pick fields, lines or word boxes out of that text.
 * Error output is thrown away and exit codes are not looked at, so a failed tool shows up as empty
 * text, and from there as -1, an empty string or an empty list.
 */
#include "support/pdf_reading.h"

#include <cstdio>
#include <regex>
#include <sstream>

namespace {

std::string quoted(const std::filesystem::path& path) {
    std::string out = "'";
    // Between single quotes the shell takes everything but the quote itself literally, so a quote
    // closes the string, adds an escaped one and reopens it: a'b becomes 'a'\''b'.
    for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string infoField(const std::filesystem::path& pdf, const std::string& field) {
    std::istringstream info(commandOutput("pdfinfo " + quoted(pdf) + " 2>/dev/null"));
    for (std::string line; std::getline(info, line);)
        if (line.rfind(field + ":", 0) == 0) {
            std::size_t start = line.find_first_not_of(' ', field.size() + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    return {};
}

}  // namespace

bool pdfToolsAvailable() {
    return std::system("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null") == 0;
}

int pdfPageCount(const std::filesystem::path& pdf) {
    std::string pages = infoField(pdf, "Pages");
    return pages.empty() ? -1 : std::stoi(pages);
}

std::string pdfPageSize(const std::filesystem::path& pdf) {
    std::string size = infoField(pdf, "Page size");
    // "612 x 792 pts (letter)" becomes "612 x 792"; without " pts" the value stays whole.
    return size.substr(0, size.find(" pts"));
}

std::string pdfTitle(const std::filesystem::path& pdf) {
    return infoField(pdf, "Title");
}

std::vector<std::vector<std::string>> pdfPageLines(const std::filesystem::path& pdf) {
    std::string text = commandOutput("pdftotext -layout " + quoted(pdf) + " - 2>/dev/null");
    // There is always an open page to add to: "a\nb\f" fills one with two lines and opens an empty
    // one, which is dropped at the end. With no output the list ends up empty.
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (char c : text) {
        if (c == '\f') {
            if (!line.empty()) pages.back().push_back(line);
            line.clear();
            pages.emplace_back();
        } else if (c == '\n') {
            pages.back().push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) pages.back().push_back(line);
    // pdftotext ends the last page with a form feed too.
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

std::vector<PdfWordBox> pdfWordBoxes(const std::filesystem::path& pdf) {
    std::string html = commandOutput("pdftotext -bbox " + quoted(pdf) + " - 2>/dev/null");
    static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWordBox> boxes;
    // Carries the number and size from the latest page tag into the word boxes that follow; it
    // starts at 0, so the first tag makes it page 1.
    PdfWordBox current;
    std::istringstream in(html);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            ++current.page;
            current.pageWidth = std::stod(m[1]);
            current.pageHeight = std::stod(m[2]);
        } else if (std::regex_search(line, m, word)) {
            PdfWordBox box = current;
            box.xMin = std::stod(m[1]);
            box.yMin = std::stod(m[2]);
            box.xMax = std::stod(m[3]);
            box.yMax = std::stod(m[4]);
            box.word = m[5];
            boxes.push_back(box);
        }
    }
    return boxes;
}

std::string wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::string words;
    for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
    return words;
}
