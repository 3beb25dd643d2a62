// sumwell3-pdf: a text file of printed pages (or a print job on standard
// input) as a PDF, one page of 66 lines to a sheet; or, with --document, a
// page document of the worksheet program typeset to its sheets.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

#include "render/page_document.h"
#include "render/paper_size.h"
#include "render/pdf_canvas.h"
#include "render/pdf_pages.h"
#include "render/sheet_text.h"
#include "render/typeset_pdf.h"
#include "shell/base/error_numbers.h"
#include "shell/platform/atomic_output.h"

namespace {

// The exit status says what kind of fault ended the run; a fault of the
// output file is the worksheet program's error number for it, so that the
// program that runs this one can report it as its own.
namespace exitstatus {
constexpr int Input = 1;   // not read, or neither text of pages nor a page document
constexpr int Paper = 2;   // an unknown paper size
constexpr int Font = 3;    // no monospaced font
constexpr int Failed = 4;  // the libraries failed (no memory, a broken font cache)
}  // namespace exitstatus

int failWith(int status, const std::string& message) {
    std::fprintf(stderr, "sumwell3-pdf: %s\n", message.c_str());
    return status;
}

bool readAll(std::FILE* in, std::string& bytes) {
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, n);
    return std::ferror(in) == 0;
}

bool readInput(const std::string& name, std::string& bytes, int& error) {
    std::FILE* in = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
    if (!in) {
        error = errno;
        return false;
    }
    bool read = readAll(in, bytes);
    if (!read) error = errno ? errno : EIO;
    if (in != stdin) std::fclose(in);
    return read;
}

// A missing file is the input's fault; for the output it means its folder
// went missing.
int outputError(int errnoValue) {
    int error = errorFromErrno(errnoValue);
    return error == err::FileNotFound ? err::PathNotFound : error;
}

using Render = std::function<PdfOutcome(int fd)>;

int writeOutput(const std::string& output, const Render& render) {
    bool noFont = false;
    auto write = [&](int fd) {
        PdfOutcome outcome = render(fd);
        noFont = outcome.failure == PdfFailure::NoFont;
        if (noFont) return EINVAL;
        return outcome.failure == PdfFailure::Write ? outcome.errnoValue : 0;
    };
    int error = output == "-" ? write(STDOUT_FILENO) : writeAtomically(output, write);
    if (noFont)
        return failWith(exitstatus::Font, std::string("no monospaced font ") + pageFontFamily +
                                              " (fonts-dejavu-core)");
    if (error != 0) return failWith(outputError(error), output + ": " + std::strerror(error));
    return 0;
}

struct Options {
    std::string input = "-";
    std::string output = "-";
    std::string paperName;
    std::string title;
    bool document = false;
};

int renderText(const Options& options, const std::string& bytes) {
    if (std::optional<std::string> why = notTextBecause(bytes))
        return failWith(exitstatus::Input, options.input + ": " + *why);
    std::string paperName = options.paperName;
    if (paperName.empty())
        if (const char* setting = std::getenv("SUMWELL_PAPER")) paperName = setting;
    std::optional<PaperSize> paper = findPaperSize(paperName);
    if (!paper) return failWith(exitstatus::Paper, "unknown paper size '" + paperName + "'");
    int cutLines = 0;
    int status = writeOutput(options.output, [&](int fd) {
        TextPdf pdf(fd, *paper, options.title);
        if (!pdf.hasFont()) return PdfOutcome{PdfFailure::NoFont, 0};
        cutLines = readSheets(bytes, [&](const Sheet& sheet) { pdf.add(sheet); });
        return pdf.finish();
    });
    if (cutLines > 0)
        std::fprintf(stderr, "sumwell3-pdf: %d line%s longer than %d columns cut after column %d\n",
                     cutLines, cutLines == 1 ? "" : "s", SheetColumns, SheetColumns);
    return status;
}

int renderDocument(const Options& options, const std::string& bytes) {
    if (bytes.empty()) return failWith(exitstatus::Input, options.input + ": the input is empty");
    std::string why;
    std::optional<PageDocument> document = decodePageDocument(bytes, why);
    if (!document)
        return failWith(exitstatus::Input, options.input + ": not a page document (" + why + ")");
    return writeOutput(options.output, [&](int fd) { return writeTypesetPdf(*document, fd); });
}

int runRenderer(int argc, char** argv) {
    CLI::App cli{
        "Turns printed pages of text into a PDF, one page of 66 lines to a sheet, or typesets a "
        "page document of sumwell3."};
    Options options;
    cli.add_option("file", options.input,
                   "text file of pages (PC characters or UTF-8), or a page document; - for stdin");
    cli.add_option("-o,--output", options.output,
                   "PDF file to write (whole or not at all); - for stdout");
    CLI::Option* paper =
        cli.add_option("-p,--paper", options.paperName,
                       "paper size, e.g. a4 or letter (default: $SUMWELL_PAPER, then the "
                       "system's paper size)");
    CLI::Option* title = cli.add_option("-t,--title", options.title, "document title");
    cli.add_flag("--document", options.document,
                 "the input is a page document, which brings its own paper and title")
        ->excludes(paper)
        ->excludes(title);
    cli.set_version_flag("--version", std::string("sumwell3-pdf ") + SUMWELL_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    startFontSetUp();
    std::string bytes;
    int readError = 0;
    if (!readInput(options.input, bytes, readError))
        return failWith(exitstatus::Input, options.input + ": " + std::strerror(readError));
    return options.document ? renderDocument(options, bytes) : renderText(options, bytes);
}

}  // namespace

// An exception here is the libraries failing (no memory, a broken font
// cache).
int main(int argc, char** argv) {
    try {
        return runRenderer(argc, argv);
    } catch (const std::exception& e) {
        return failWith(exitstatus::Failed, e.what());
    }
}
