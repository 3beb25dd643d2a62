#pragma once
// One classroom folder for the verbs' tests: seen by the menus (keys from a
// script) and by the verbs (no terminal), with one printer between them, a
// heading and a laser printer installed.
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "formats/format_record.h"
#include "printing/print_log.h"
#include "printing/print_run.h"
#include "printing/print_run_support.h"
#include "printing/problem_generator.h"
#include "shell/base/key.h"
#include "support/test_app.h"
#include "verbs/run_verb.h"

namespace printtest {

inline const std::string laserPrinter = "Laser\r\nBold,27,69\r\nSet Page,27,38,108,54,54,80\r\n";

// One classroom directory seen by the menus (keys from a script) and by the
// verbs (no terminal), with one printer between them.
struct Classroom {
    TempDir dir;
    FileSystem files{dir.path()};
    TestPrinter printer;
    FixedClock clock{2026, 12, 24, 9, 15};
    Random random;
    TestConsoleFace keys;
    Console menusConsole{keys};
    App menus{menusConsole, printer, files, clock, random};
    Services verbs{printer, files, clock, random};
    std::ostringstream out;
    std::ostringstream err;

    Classroom() {
        std::string heading = "@DATE----| Mrs. Brown, class 4";
        heading.resize(70, ' ');
        writeFileBytes(dir / "SUMWELL3.HDR", heading);
        writeFileBytes(dir / "SUMWELL3.PRN", laserPrinter);
    }

    // A run of the menus' print options with three pages and answers.
    void printFromMenus(Destination destination, const WorksheetFormat& format = smallFormat()) {
        ProblemSet problems =
            generateProblems(random, clock, format, 3, PageMode::EachDifferent).problems;
        if (destination == Destination::File) keys.press(keys::Enter);  // FILENAME.EXT
        keys.press(keys::Enter);                                        // the answers
        runPrint(menus, format, problems, 3, PrintSettings{}, Origin::Setup, destination);
    }

    int verb(const VerbRequest& request) {
        out.str("");
        err.str("");
        return runVerb({verbs, out, err}, request);
    }
    ReprintRequest reprint(const std::string& code, const std::string& file = "AGAIN.TXT") {
        ReprintRequest request;
        request.code = code;
        request.outputFile = file;
        return request;
    }

    // Every line of the log, in the order written.
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        std::istringstream in(bytes("SUMWELL3.LOG"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The records of the lines that hold one.
    std::vector<PrintRecord> runs() {
        std::vector<PrintRecord> records;
        for (const std::string& line : logLines())
            if (PrintRecord record; decodePrintRecord(line, record)) records.push_back(record);
        return records;
    }
    std::string bytes(const std::string& name) { return readFileBytes(dir / name); }

    void saveFormats(const std::vector<std::pair<std::string, WorksheetFormat>>& formats) {
        std::string file;
        for (const auto& [name, format] : formats) {
            FormatRecord record;
            record.setName(name);
            storeSettings(record, format);
            file += record.bytes();
        }
        writeFileBytes(dir / "SUMWELL3.DAT", file);
    }
};

}  // namespace printtest
