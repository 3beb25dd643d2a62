// sumwell3-verbs: the command line of sumwell3 (print, reprint, log, list,
// --help, --version), which sumwell3 hands its arguments to. It runs on the
// real printer, files and clock, without a terminal.
#include <iostream>

#include "app/real_faces.h"
#include "verbs/command_line.h"
#include "verbs/run_verb.h"

int main(int argc, char** argv) {
    CommandLine line = parseCommandLine(argc, argv, std::cout, std::cerr);
    if (line.status) return *line.status;
    if (!line.verb) {
        std::cerr << "sumwell3: no verb given; see 'sumwell3 --help'\n";
        return 2;
    }
    return onRealServices([&](Services& services) {
        return runVerb({services, std::cout, std::cerr}, *line.verb);
    });
}
