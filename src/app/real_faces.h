#pragma once
// The real printer route, files, clock and random around a console face: the
// App that the menus and the command-line verbs run on.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "shell/base/random.h"
#include "shell/platform/file_system.h"
#include "shell/platform/printer_routes.h"
#include "shell/platform/system_clock.h"
#include "shell/ui/console.h"

// Builds the App on `face` in the current directory and answers what `run`
// answers for it.
template <class Run>
int onRealFaces(ConsoleFace& face, Run run) {
    std::unique_ptr<Printer> printer =
        makeSystemPrinter(std::getenv("SUMWELL_PRINTER"), std::getenv("SUMWELL_QUEUE"));
    FileSystem files(std::filesystem::current_path(), FileSystem::drivesFromEnvironment());
    SystemClock clock;
    Random random;
    Console console(face);
    App app{console, *printer, files, clock, random};
    return run(app);
}
