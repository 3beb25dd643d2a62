// A printer that cannot be reached, on every route and from every operation
// that prints: the teacher hears " PRINTER NOT READY ", never a disk or file
// error, and Esc gives up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "formats/format_list.h"
#include "formats/format_record.h"
#include "printer/printer_function.h"
#include "printing/page_header.h"
#include "printing/print_run.h"
#include "printing/print_run_support.h"
#include "printing/problem_generator.h"
#include "shell/base/key.h"
#include "shell/platform/printer_routes.h"
#include "support/test_app.h"

namespace {

struct Route {
    const char* name;
    // SUMWELL_PRINTER for the route, in the test's folder.
    std::function<std::string(const TempDir&)> setting;
    bool withoutSpooler = false;
};

const Route routes[] = {
    {"a device that is not there", [](const TempDir& d) { return (d / "usb" / "lp0").string(); }},
    {"a folder", [](const TempDir& d) { return d.path().string(); }},
    {"a command that fails", [](const TempDir&) { return std::string("|exit 1"); }},
    {"the spooler without lp", [](const TempDir&) { return std::string(); }, true},
};

struct Operation {
    const char* name;
    std::function<void(App&)> print;
};

const Operation operations[] = {
    {"a worksheet run",
     [](App& app) {
         WorksheetFormat format = printtest::smallFormat();
         ProblemSet problems =
             generateProblems(app.random, app.clock, format, 1, PageMode::EachDifferent).problems;
         runPrint(app, format, problems, 1, PrintSettings{}, Origin::Setup, Destination::Printer);
     }},
    {"the printed list",
     [](App& app) {
         FormatTable table;
         table.formatsLoaded = true;
         table.formatCount = 1;
         storeSettings(table.slot(1), printtest::smallFormat());
         printFormatList(app, table);
     }},
    {"a sample heading",
     [](App& app) {
         // As the header editor calls it.
         ErrorGroupScope group(app, ErrorGroup::Utility);
         printSampleHeading(app, "Mrs. Brown");
     }},
    {"a printer function", [](App& app) { sendPrinterFunction(app, FunctionListPlace::MainMenu); }},
};

// PATH without lp for the spooler route, put back afterwards.
class PathWithoutSpooler {
  public:
    explicit PathWithoutSpooler(bool active) : active_(active) {
        if (!active_) return;
        saved_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", "/nonexistent", 1);
    }
    ~PathWithoutSpooler() {
        if (active_) setenv("PATH", saved_.c_str(), 1);
    }

  private:
    bool active_;
    std::string saved_;
};

TEST(PrinterNotReady, EveryRouteAndEveryPrintingOperation) {
    for (const Route& route : routes) {
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(operation.name) + " to " + route.name);
            BasicTestApp<RecordingFace> t;
            writeFileBytes(t.dir / "SUMWELL3.PRN", "Laser\r\nBold on,27,40,115,51,66\r\n");
            TempDir printerDir;
            PathWithoutSpooler path(route.withoutSpooler);
            std::unique_ptr<Printer> printer = makeSystemPrinter(route.setting(printerDir).c_str());
            App app{t.console, *printer, t.files, t.clock, t.random};
            // The list's question and the function's choice, then Esc at the
            // report; more Esc for any screen that stays.
            t.face.press({"y", keys::Enter, keys::Esc, keys::Esc, keys::Esc});
            try {
                operation.print(app);
            } catch (const KeyScriptExhausted&) {
            }
            bool notReady = false;
            for (const std::string& row : t.face.texts(25, 1, 80)) {
                notReady = notReady || row.find(" PRINTER NOT READY ") != std::string::npos;
                EXPECT_EQ(row.find("DISK"), std::string::npos) << row;
                EXPECT_EQ(row.find("FILE NOT FOUND"), std::string::npos) << row;
            }
            EXPECT_TRUE(notReady);
        }
    }
}

}  // namespace
