// Wires the real terminal, printer, files and clock into an App and runs the
// menus on them. Arguments go to the command-line verbs, a program of their
// own, so that the menus start without its option parser and the streams
// that come with it.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/real_faces.h"
#include "program.h"
#include "shell/platform/companion_program.h"
#include "shell/platform/terminal_face.h"
#include "shell/platform/terminal_session.h"

namespace {

constexpr const char* VerbsProgram = "sumwell3-verbs";

int runVerbs(char** argv) {
    std::filesystem::path verbs = companionPath(VerbsProgram, SUMWELL_LIBEXEC_DIR);
    int error = replaceProcessWith(verbs, argv);
    std::fprintf(stderr, "sumwell3: cannot run %s: %s\n", verbs.c_str(), std::strerror(error));
    return 1;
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
    if (argc > 1) return runVerbs(argv);
    try {
        TerminalSession session;
        TerminalFace face(session);
        onRealFaces(face, [](App& app) {
            runProgram(app);
            return 0;
        });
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
