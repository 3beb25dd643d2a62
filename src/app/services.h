#pragma once
// What the program's work needs of the machine without a screen: the printer
// route, the files, the clock and the random generator. The command-line
// verbs run on these alone; the menus' App holds the same beside its console.
#include "shell/base/clock.h"
#include "shell/base/printer.h"
#include "shell/base/random.h"
#include "shell/platform/file_system.h"

struct Services {
    Printer& printer;
    FileSystem& files;
    Clock& clock;
    Random& random;
};
