#pragma once
// The teacher's heading read for a print run on the menus' screen, and the
// sample heading the header editor prints.
#include <string>
#include <string_view>

#include "app/app.h"
#include "printing/active_heading.h"
#include "shell/ui/line_editor.h"

// The active heading (see active_heading.h) under the error trap; empty when the user gave a
// failing step up. abortFlag is 0 afterwards.
std::string loadActiveHeader(App& app);

// Prints `heading` as a sample page heading with the code "###-1", as one
// printer job.
void printSampleHeading(App& app, const std::string& heading);
// The same, in the form the line editor's F3 calls.
SampleHeadingPrinter sampleHeadingPrinter(App& app);
