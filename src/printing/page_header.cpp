/*
 * Reads the active heading for a print run and prints a sample of it, both within the Printing
 * error group. The two share app.abortFlag with the guarded calls: the sample clears it before its
 * first line and ends its printer job only if it is still clear afterwards.
 */
#include "printing/page_header.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/error_trap.h"
#include "app/printer_job.h"
#include "printing/guarded_writes.h"
#include "shell/base/blanks.h"
#include "shell/ui/screen_primitives.h"

namespace {

const std::string indent(6, ' ');
std::string codeLine(std::string_view code, int page) {
    return indent + std::string(code) + "-" + std::to_string(page);
}

// Each line stops the header once the user abandons it: a second failing
// write would only bring the same report back.
bool printLines(App& app, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines)
        if (!writeLine(app, app.printer, line)) return false;
    return true;
}

void printSample(App& app, const std::string& text, int page) {
    // A blank heading leaves a line of six blanks, so the sample keeps its five lines.
    std::string heading =
        isBlankHeader(text) ? std::string() : sampleHeadingWithDate(text, app.clock.currentDate());
    // The views in the list point into temporary strings, which live until this call returns;
    // printLines() must not keep them.
    printLines(app, {"", "", indent + heading, codeLine("###", page), ""});
}

}  // namespace

std::string loadActiveHeader(App& app) {
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    std::string heading;
    guarded(app, [&] { return readActiveHeading(app.files, app.clock, heading); });
    // A read that was given up must not look like an abandoned run to the next code that tests the
    // flag.
    app.abortFlag = AbortFlag::Clear;
    keyHelpLine(app.console, std::string(80, ' '));
    return heading;
}

void printSampleHeading(App& app, const std::string& heading) {
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    PrinterJob job(app, "Sample heading");
    app.abortFlag = AbortFlag::Clear;
    // The sample draws no number itself, but this reseeds the shared generator and so changes what
    // later draws give.
    app.random.randomize(app.clock.secondsSinceMidnight());
    printSample(app, heading, 1);
    if (app.abortFlag == AbortFlag::Clear) job.end();
}

SampleHeadingPrinter sampleHeadingPrinter(App& app) {
    // Holds `app` by reference, so the App must outlive the returned function.
    return [&app](const std::string& heading) { printSampleHeading(app, heading); };
}
