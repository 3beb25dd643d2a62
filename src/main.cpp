// Wires the real terminal, printer, files and clock into an App and runs the
// program on them.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>

#include "program.h"
#include "shell/app.h"
#include "shell/platform/clock.h"
#include "shell/platform/file_system.h"
#include "shell/platform/printer.h"
#include "shell/platform/random.h"
#include "shell/platform/terminal_face.h"
#include "shell/platform/terminal_session.h"
#include "shell/ui/console.h"

namespace {

constexpr const char* Usage = "usage: sumwell3 [--help | --version]";

void printHelp() {
    std::printf(
        "%s\n"
        "Builds and prints arithmetic worksheets of decimal numbers. Runs in a terminal of\n"
        "at least 80 x 25 and keeps its files in the current directory.\n"
        "\n"
        "Environment:\n"
        "  SUMWELL_PRINTER            file or device to append printed pages to, or |command\n"
        "                             to pipe each job to, printer codes included; unset:\n"
        "                             the system spooler (lp) gets each job as a PDF\n"
        "  SUMWELL_QUEUE              print queue for the spooler (lp -d); unset: the default\n"
        "  SUMWELL_PAPER              paper size of the PDF pages, e.g. a4 or letter; unset:\n"
        "                             PAPERSIZE, then /etc/papersize\n"
        "  SUMWELL_DRIVE_A .. _K      directories standing for drives A to K\n"
        "                             (default $HOME/sumwell3/drive-A ...)\n"
        "  ESCDELAY                   milliseconds to tell Esc from a key sequence (25)\n"
        "\n"
        "A file name ending in .pdf at the file-name field writes the pages as a PDF.\n"
        "sumwell3-pdf FILE -o FILE.pdf turns a text file of printed pages into a PDF.\n",
        Usage);
}

// Returns the exit status for arguments that end the program before it starts,
// or -1 to go on.
int handleArguments(int argc, char** argv) {
    if (argc == 1) return -1;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        printHelp();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("sumwell3 %s\n", SUMWELL_VERSION);
        return 0;
    }
    std::fprintf(stderr, "sumwell3: unexpected argument '%s'; %s\n", argv[1], Usage);
    return 2;
}

// An ending signal ends the program as it would have without us, once the
// terminal is back in order.
int endedBySignal(int number) {
    std::signal(number, SIG_DFL);
    std::raise(number);
    return 128 + number;
}

}  // namespace

int main(int argc, char** argv) {
    if (int status = handleArguments(argc, argv); status >= 0) return status;
    try {
        std::unique_ptr<Printer> printer =
            makeSystemPrinter(std::getenv("SUMWELL_PRINTER"), std::getenv("SUMWELL_QUEUE"));
        FileSystem files(std::filesystem::current_path(), FileSystem::drivesFromEnvironment());
        SystemClock clock;
        Random random;
        TerminalSession session;
        TerminalFace face(session);
        Console console(face);
        App app{console, *printer, files, clock, random};
        runProgram(app);
    } catch (const TerminalStartError& error) {
        std::fprintf(stderr, "sumwell3: %s\n", error.what());
        return 1;
    } catch (const TerminalClosed& closed) {
        if (closed.signal != 0) return endedBySignal(closed.signal);
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sumwell3: %s\n", error.what());
        return 1;
    }
    return 0;
}
