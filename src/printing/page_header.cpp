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
constexpr int PlaceholderLength = 10;

bool startsWithPlaceholder(std::string_view text) {
    return text.starts_with(DatePlaceholder);
}

bool endsWithPlaceholder(std::string_view text) {
    return text.ends_with(DatePlaceholder);
}

int pageIndex(int page) {
    return std::clamp(page, 1, PageHeaderRun::MaxPages) - 1;
}

// A record as stored holds 70 characters; zero bytes from a short write would
// reach the printer raw, so they read as blanks.
std::string normalisedRecord(std::string_view record) {
    std::string text(record.substr(0, HeadingLength));
    text.resize(HeadingLength, ' ');
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

std::string_view destinationWord(Destination destination) {
    return destination == Destination::File ? "file" : "printer";
}

int panelBase(HeaderPlace place) {
    return place == HeaderPlace::BrowserPanel ? 50 : 4;
}

void drawPanelTexts(Console& console, int base, std::string_view word, int wordPad, int page) {
    console.setColor(0, 3);
    console.locate(19, base + 5, false);
    console.printText("Downloading to");
    console.locate(20, base + 5, false);
    console.printText(blanks(wordPad));
    console.printText(word);
    console.printText("    ");
    console.locate(21, base + 5, false);
    console.printText("   Page ");
    console.setColor(1, 3);
    console.printNumber(page);
}

void panelStatusLine(Console& console) {
    console.locate(25, 1, false);
    console.setColor(3, 1);
    console.printText(std::string(80, ' '));
}

void drawProgressPanel(Console& console, HeaderPlace place, Destination destination, int page) {
    int base = panelBase(place);
    std::string_view word = destinationWord(destination);
    panelStatusLine(console);
    clearArea(console, 19, base + 3, 18, 2, 0, 3);
    drawPanelTexts(console, base, word, (14 - static_cast<int>(word.size())) / 2, page);
}

// After the first printed line: an error report may have covered line 25.
void redrawProgressPanel(Console& console, HeaderPlace place, Destination destination, int page) {
    panelStatusLine(console);
    drawPanelTexts(console, panelBase(place), destinationWord(destination), 3, page);
}

std::string codeLine(std::string_view code, int page) {
    return indent + std::string(code) + "-" + std::to_string(page);
}

std::string answerTitle(const PageHeaderRun& run, int page, std::string_view operationName) {
    return indent + "ANSWER SHEET  " + run.codes[pageIndex(page)] + "-" + std::to_string(page) +
           "  " + std::string(operationName);
}

void fillWorksheetLines(PageHeaderRun& run) {
    for (int i = 0; i < PageHeaderRun::MaxPages; ++i)
        run.headerLines[i] = codeLine(run.codes[i], i + 1) + indent + run.heading;
}

void startRun(App& app, PageHeaderRun& run) {
    run.heading = loadActiveHeader(app);
    if (isBlankHeader(run.heading)) run.heading.clear();
    for (int i = 0; i < PageHeaderRun::MaxPages; ++i) {
        int code = 100 + static_cast<int>(static_cast<double>(app.random.random()) * 900);
        run.codes[i] = std::to_string(std::min(code, 999));
    }
    fillWorksheetLines(run);
}

// Each line stops the header once the user abandons it: a second failing
// write would only bring the same report back.
bool printLines(App& app, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines)
        if (!writeLine(app, app.printer, line)) return false;
    return true;
}

void printWorksheetHeader(App& app, const PageHeaderRun& run, int page, HeaderPlace place) {
    if (!writeLine(app, app.printer)) return;
    redrawProgressPanel(app.console, place, Destination::Printer, page);
    printLines(app, {"", indent + run.heading, codeLine(run.codes[pageIndex(page)], page), ""});
}

void printAnswerHeader(App& app, PageHeaderRun& run, const std::string& operationName, int page,
                       HeaderPlace place, Destination destination) {
    if (destination == Destination::File) {
        for (int i = 0; i < PageHeaderRun::MaxPages; ++i)
            run.headerLines[i] = answerTitle(run, i + 1, operationName);
        return;
    }
    if (!writeLine(app, app.printer)) return;
    redrawProgressPanel(app.console, place, Destination::Printer, page);
    printLines(app, {"", answerTitle(run, page, operationName), ""});
}

void printSample(App& app, const std::string& text, int page) {
    std::string heading =
        isBlankHeader(text) ? std::string() : sampleHeadingWithDate(text, app.clock.currentDate());
    printLines(app, {"", "", indent + heading, codeLine("###", page), ""});
}

}  // namespace

std::string headingWithDate(std::string_view record, std::string_view date) {
    std::string text = normalisedRecord(record);
    if (startsWithPlaceholder(text))
        return (std::string(date) + " " + text.substr(PlaceholderLength)).substr(0, HeadingLength);
    if (endsWithPlaceholder(text))
        return text.substr(0, HeadingLength - PlaceholderLength) + std::string(date);
    return text;
}

std::string sampleHeadingWithDate(std::string_view text, std::string_view date) {
    std::string_view head = text.substr(0, std::min<std::size_t>(text.size(), HeadingLength));
    if (startsWithPlaceholder(head))
        return std::string(date) + std::string(head.substr(PlaceholderLength));
    // A shorter working text keeps everything before its placeholder.
    if (endsWithPlaceholder(head))
        return std::string(head.substr(0, head.size() - PlaceholderLength)) + std::string(date);
    return std::string(head);
}

std::string loadActiveHeader(App& app) {
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    std::string heading;
    RecordFile file;
    std::string record;
    bool haveRecord = false;
    auto readFirst = [&] {
        int count = 0;
        if (int error = file.recordCount(count)) return error;
        haveRecord = count >= 1;
        return haveRecord ? file.getRecord(1, record) : 0;
    };
    if (guarded(app,
                [&] {
                    return app.files.openRecordFile(HeaderFileName, headerfile::RecordLength, file);
                }) &&
        guarded(app, readFirst)) {
        bool closed = guarded(app, [&] { return file.close(); });
        if (closed && haveRecord) heading = headingWithDate(record, app.clock.currentDate());
    }
    // Releases a file left open by an abandoned step; that step was reported.
    [[maybe_unused]] int ignored = file.close();
    app.abortFlag = 0;
    keyHelpLine(app.console, std::string(80, ' '));
    return heading;
}

void printPageHeader(App& app, PageHeaderRun& run, const std::string& text, int page, PageKind kind,
                     HeaderPlace place, Destination destination) {
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    app.abortFlag = 0;
    app.random.randomize(app.clock.secondsSinceMidnight());
    if (place == HeaderPlace::Sample) {
        printSample(app, text, page);
        return;
    }
    drawProgressPanel(app.console, place, destination, page);
    if (kind == PageKind::Answer) {
        printAnswerHeader(app, run, text, page, place, destination);
        return;
    }
    if (page == 1 && !run.given) startRun(app, run);
    if (destination == Destination::Printer) printWorksheetHeader(app, run, page, place);
}

PageHeaderRun givenPageHeaderRun(const std::string& heading,
                                 const std::array<std::string, PageHeaderRun::MaxPages>& codes) {
    PageHeaderRun run;
    run.heading = heading;
    run.codes = codes;
    run.given = true;
    fillWorksheetLines(run);
    return run;
}

std::vector<std::string> fileHeaderLines(const PageHeaderRun& run, int page, PageKind kind,
                                         std::string_view setPageCodes) {
    const std::string& entry = run.headerLines[pageIndex(page)];
    if (kind == PageKind::Answer) return {"", "", trimTrailingBlanks(entry), ""};
    std::string first = page == 1 ? trimBlanks(setPageCodes) : std::string();
    std::string_view view = entry;
    std::string heading = view.size() > 11 ? trimTrailingBlanks(view.substr(11)) : std::string();
    return {first, "", heading, std::string(view.substr(0, std::min<std::size_t>(11, view.size()))),
            ""};
}

void printSampleHeading(App& app, const std::string& heading) {
    PrinterJob job(app, "Sample heading");
    PageHeaderRun unused;
    printPageHeader(app, unused, heading, 1, PageKind::Worksheet, HeaderPlace::Sample,
                    Destination::Printer);
    if (app.abortFlag == 0) job.end();
}

SampleHeadingPrinter sampleHeadingPrinter(App& app) {
    return [&app](const std::string& heading) { printSampleHeading(app, heading); };
}
