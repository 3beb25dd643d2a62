#pragma once
// The one place where a verb's pages leave the program: to a file named on
// the command line, or to the printer route in force, as the menus send them.
#include <string>

#include "printing/run_pages.h"
#include "verbs/verb_context.h"

struct Delivery {
    std::string fileName;  // empty: the printer route
    bool worksheets = true;
    bool answers = false;
    // False when the run already holds the Set Page codes it is to open with.
    bool fetchSetPage = true;

    Destination destination() const {
        return fileName.empty() ? Destination::Printer : Destination::File;
    }
};

// Writes the run's pages; "" when they all went out, otherwise what failed.
// The run's destination is delivery.destination().
std::string deliverPages(const VerbContext& context, RunPages& run, const Delivery& delivery);
