#pragma once
// The real printer route, files, clock and random: the services the
// command-line verbs run on, and around a console face the App of the menus.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "app/services.h"
#include "shell/base/random.h"
#include "shell/platform/file_system.h"
#include "shell/platform/printer_routes.h"
#include "shell/platform/system_clock.h"
#include "shell/platform/system_entropy.h"
#include "shell/ui/console.h"

// Builds the services in the current directory and answers what `run`
// answers for them.
template <class Run>
int onRealServices(Run run) {
    std::unique_ptr<Printer> printer =
        makeSystemPrinter(std::getenv("SUMWELL_PRINTER"), std::getenv("SUMWELL_QUEUE"));
    FileSystem files(std::filesystem::current_path(), FileSystem::drivesFromEnvironment());
    SystemClock clock;
    // Copies started within one clock tick would otherwise draw the same
    // problems and page codes.
    Random random;
    random.startFrom(systemEntropy());
    Services services{*printer, files, clock, random};
    return run(services);
}

// The same with the App on `face`.
template <class Run>
int onRealFaces(ConsoleFace& face, Run run) {
    return onRealServices([&](Services& services) {
        Console console(face);
        App app{console, services.printer, services.files, services.clock, services.random};
        return run(app);
    });
}
