// Wires the real terminal, printer, files and clock into an App and runs the
// program on them; or, for a verb on the command line, the same without the
// terminal.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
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
#include "verbs/batch_face.h"
#include "verbs/command_line.h"
#include "verbs/run_verb.h"

namespace {

// The printer route the environment sets, for the menus and the verbs alike.
std::unique_ptr<Printer> printerInForce() {
    return makeSystemPrinter(std::getenv("SUMWELL_PRINTER"), std::getenv("SUMWELL_QUEUE"));
}

// The faces of a verb: the real printer, files and clock, and no terminal.
int runVerbOnRealFaces(const VerbRequest& request) {
    std::unique_ptr<Printer> printer = printerInForce();
    FileSystem files(std::filesystem::current_path(), FileSystem::drivesFromEnvironment());
    SystemClock clock;
    Random random;
    BatchFace face;
    Console console(face);
    App app{console, *printer, files, clock, random};
    return runVerb({app, face, std::cout, std::cerr}, request);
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
    CommandLine line = parseCommandLine(argc, argv, std::cout, std::cerr);
    if (line.status) return *line.status;
    if (line.verb) return runVerbOnRealFaces(*line.verb);
    try {
        std::unique_ptr<Printer> printer = printerInForce();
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
