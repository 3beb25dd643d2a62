// sumwell3-pdf: a text file of printed pages (or a print job on standard
// input) as a PDF, one page of 66 lines to a sheet.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "render/paper_size.h"
#include "render/pdf_pages.h"
#include "render/sheet_text.h"
#include "shell/base/error_numbers.h"
#include "shell/platform/atomic_output.h"

namespace {

// The exit status of a failure is the program's error number for it, so the
// program that runs this one can report it as its own.
int failWith(int error, const std::string& message) {
    std::fprintf(stderr, "sumwell3-pdf: %s\n", message.c_str());
    return error;
}

bool readInput(const std::string& name, std::string& bytes, int& error) {
    if (name == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        error = errno;
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int fromPdfOutcome(const PdfOutcome& outcome) {
    return outcome.failure == PdfFailure::Write ? outcome.errnoValue : 0;
}

int runRenderer(int argc, char** argv) {
    CLI::App cli{"Turns printed pages of text into a PDF, one page of 66 lines to a sheet."};
    std::string input = "-";
    std::string output = "-";
    std::string paperName;
    std::string title;
    cli.add_option("file", input, "text file of pages (PC characters or UTF-8); - for stdin");
    cli.add_option("-o,--output", output, "PDF file to write (whole or not at all); - for stdout");
    cli.add_option("-p,--paper", paperName,
                   "paper size, e.g. a4 or letter (default: $SUMWELL_PAPER, then the "
                   "system's paper size)");
    cli.add_option("-t,--title", title, "document title");
    cli.set_version_flag("--version", std::string("sumwell3-pdf ") + SUMWELL_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    if (paperName.empty())
        if (const char* setting = std::getenv("SUMWELL_PAPER")) paperName = setting;
    std::optional<PaperSize> paper = findPaperSize(paperName);
    if (!paper) return failWith(err::DeviceUnavailable, "unknown paper size '" + paperName + "'");

    std::string bytes;
    int readError = 0;
    if (!readInput(input, bytes, readError))
        return failWith(errorFromErrno(readError), input + ": " + std::strerror(readError));
    std::vector<Sheet> sheets = splitSheets(bytes);

    bool noFont = false;
    auto render = [&](int fd) {
        PdfOutcome outcome = writePdf(sheets, *paper, title, fd);
        noFont = outcome.failure == PdfFailure::NoFont;
        return noFont ? EINVAL : fromPdfOutcome(outcome);
    };
    int error = output == "-" ? render(STDOUT_FILENO) : writeAtomically(output, render);
    if (noFont)
        return failWith(err::DeviceUnavailable, std::string("no monospaced font ") +
                                                    pageFontFamily + " (fonts-dejavu-core)");
    if (error != 0) return failWith(errorFromErrno(error), output + ": " + std::strerror(error));
    return 0;
}

}  // namespace

// An exception here is the libraries failing (no memory, a broken font
// cache): the program reports it as the device being unavailable.
int main(int argc, char** argv) {
    try {
        return runRenderer(argc, argv);
    } catch (const std::exception& e) {
        return failWith(err::DeviceUnavailable, e.what());
    }
}
