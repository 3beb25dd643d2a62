#pragma once
// The few lines that open every printed page: the teacher's heading with the
// date put in, and a random page code such as 417-2 that the answer page of
// the same worksheet page repeats. Also the progress panel shown meanwhile.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "printer/header_file.h"
#include "printing/print_settings.h"
#include "shell/base/page_model.h"
#include "shell/ui/line_editor.h"
#include "worksheet/worksheet_format.h"

// The print run's origin puts the progress panel on the left or right half;
// a sample heading is printed without a panel.
enum class HeaderPlace : int { SetupPanel = 1, BrowserPanel = 2, Sample = 3 };

constexpr HeaderPlace panelPlace(Origin origin) {
    return origin == Origin::Browser ? HeaderPlace::BrowserPanel : HeaderPlace::SetupPanel;
}

// A heading is one whole header record.
constexpr int HeadingLength = headerfile::RecordLength;

// What a print run keeps from the header of worksheet page 1 to its last
// answer page.
struct PageHeaderRun {
    static constexpr int MaxPages = 5;
    // Entry i - 1 for page i: three digits, 100 to 999.
    std::array<std::string, MaxPages> codes;
    // 70 characters, or empty for a blank heading.
    std::string heading;
    // Filled for the file instead of printing. Characters 1 to 11 are the code
    // line ("      417-1"), characters 12 onward the heading or title line.
    std::array<std::string, MaxPages> headerLines;
    // Set for a run rebuilt from the print log: worksheet page 1 then keeps
    // the heading and codes the run was given instead of drawing new ones.
    bool given = false;
};

// The header of a run that was printed before, with its heading and codes.
PageHeaderRun givenPageHeaderRun(const std::string& heading,
                                 const std::array<std::string, PageHeaderRun::MaxPages>& codes);

// Record 1 of the header file with the date put in, as 70 characters; empty
// when the file cannot be read or holds no record. abortFlag is 0 afterwards.
std::string loadActiveHeader(App& app);

// The heading of a header record as a print run prints it: a leading
// placeholder becomes the date and one blank, a trailing one the date.
std::string headingWithDate(std::string_view record, std::string_view date);
// The same for a sample heading: a leading placeholder becomes the date alone.
std::string sampleHeadingWithDate(std::string_view text, std::string_view date);

// Worksheet pages: page 1 loads the heading and draws the five codes; the
// printer then gets five lines (empty, empty, heading, code, empty), the file
// nothing. Answer pages: four printed lines (empty, empty, title, empty), or
// for the file (page 1) the answer entries of headerLines. `text` is the
// operation name for answer pages and the heading itself for a sample.
// abortFlag is 1 afterwards when the user abandoned a printer error.
void printPageHeader(App& app, PageHeaderRun& run, const std::string& text, int page, PageKind kind,
                     HeaderPlace place, Destination destination);

// The header lines the file receives for `page`: five for a worksheet page
// (the first holds the set-up codes on page 1), four for an answer page.
std::vector<std::string> fileHeaderLines(const PageHeaderRun& run, int page, PageKind kind,
                                         std::string_view setPageCodes);

// Prints `heading` as a sample page heading with the code "###-1", as one
// printer job.
void printSampleHeading(App& app, const std::string& heading);
// The same, in the form the line editor's F3 calls.
SampleHeadingPrinter sampleHeadingPrinter(App& app);
