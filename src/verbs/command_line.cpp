/*
 * Turns the program's arguments into a CommandLine holding an exit status when the run is already
 * over, a verb's request when there is work to do, or neither for the menus. A Parser ties CLI11
 * options to two request structs and some plain values. parseCommandLine lets CLI11 fill them,
 * answers help, version and errors on the two streams it was given, refuses empty names, and calls
 * result() last. result() copies into the request those values that count only when their option
 * was typed, so it must run after a parse that succeeded.
 */
#include "verbs/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_settings.h"
#include "shell/base/blanks.h"
#include "shell/base/visible_text.h"
#include "verbs/number_options.h"

namespace {

// The first line has to make sense alone: FirstUsageLine cuts the text at its first line break and
// puts that part behind error messages.
constexpr const char* Usage =
    "usage: sumwell3 [-h | --help | --version]\n"
    "       sumwell3 print NAME [--pages N] [--same] [--answers] [--answer-decimals D] [-o FILE]\n"
    "                      [--type-size PT] [--class FILE]\n"
    "       sumwell3 reprint CODE [--worksheet | --answers] [-o FILE] [--date D] [--run N]\n"
    "                      [--type-size PT]\n"
    "       sumwell3 reprint --pupil NAME | --class FILE [same options as for CODE]\n"
    "       sumwell3 log\n"
    "       sumwell3 list";

// The hint after an error that belongs to no verb.
constexpr std::string_view FirstUsageLine =
    std::string_view(Usage).substr(0, std::string_view(Usage).find('\n'));

// Follows Usage and a blank line on the top level's help page. It is written by hand, not
// generated from the options, so a verb, variable or exit status that changes elsewhere has to be
// changed here too.
constexpr const char* Description =
    "Builds and prints arithmetic worksheets of decimal numbers. Without arguments it runs\n"
    "the menus in a terminal of at least 80 x 25; the verbs work without a terminal. It\n"
    "keeps its files in the current directory.\n"
    "\n"
    "Verbs (sumwell3 VERB --help tells more):\n"
    "  print NAME        print a saved format of SUMWELL3.DAT with the active heading\n"
    "                    (--class FILE: a sheet of their own for each pupil of FILE)\n"
    "  reprint CODE      rebuild a logged run from a page code such as 417 or 417-2\n"
    "                    (--pupil NAME, --class FILE: a pupil's latest run, a class run)\n"
    "  log               the print runs of SUMWELL3.LOG, newest first\n"
    "  list              the saved formats of SUMWELL3.DAT\n"
    "\n"
    "Environment:\n"
    "  SUMWELL_PRINTER            file or device to append printed pages to, or |command\n"
    "                             to pipe each job to, printer codes included; unset:\n"
    "                             the system spooler (lp) gets each job as a PDF\n"
    "  SUMWELL_QUEUE              print queue for the spooler (lp -d); unset: the default\n"
    "  SUMWELL_PAPER              paper size of the PDF pages, e.g. a4 or letter; unset:\n"
    "                             PAPERSIZE, then /etc/papersize\n"
    "  SUMWELL_TYPE_SIZE          least type size of the PDF pages in points (6 to 48),\n"
    "                             e.g. 18 for large print; unset: as large as fits\n"
    "  SUMWELL_DECIMAL_MARK       , to print every number with a decimal comma\n"
    "  SUMWELL_DRIVE_A .. _K      directories standing for drives A to K\n"
    "                             (default $HOME/sumwell3/drive-A ...)\n"
    "  ESCDELAY                   milliseconds to tell Esc from a key sequence (25)\n"
    "\n"
    "A file name ending in .pdf (at the file-name field, or after -o) writes the pages\n"
    "as a PDF. sumwell3-pdf FILE -o FILE.pdf turns a text file of printed pages into a PDF.\n"
    "-o never takes an empty name, a folder or one of the program's own files\n"
    "(SUMWELL3.DAT, .HDR, .PRN, .PRC, .LOG, .HLP, .PDB in any letter case).\n"
    "\n"
    "Exit status: 0 done, 1 the work failed (also when standard output cannot be\n"
    "written), 2 wrong usage, or a reprint CODE that several runs carry.\n"
    "Messages are one line on stderr; control characters in them, and in what list\n"
    "and log show, are written as ^X.\n"
    "\n"
    "Examples:\n"
    "  sumwell3 list\n"
    "  sumwell3 print \"Week 1\" --pages 3 --answers -o week1.txt\n"
    "  sumwell3 reprint 417 --answers -o key.txt\n";

// CLI11 puts this below the option list it generates for `print --help`. The limits named in it
// are plain text that no code reads; they have to be kept in step by hand with the code that
// enforces them.
constexpr const char* PrintFooter =
    "NAME is matched as the formats browser's locate matches: the first saved format\n"
    "whose name begins with NAME, else the first that contains it (letter case counts).\n"
    "Without -o the pages go to the printer route in force (SUMWELL_PRINTER or lp).\n"
    "A FILE ending in .pdf gets the pages as PDF, any other name as text; an existing\n"
    "FILE is replaced; it may not be empty, a folder or one of the program's own files.\n"
    "--type-size sets the least type size of PDF pages (the spooler and .pdf files), in\n"
    "place of SUMWELL_TYPE_SIZE.\n"
    "Every run draws its own problems and page codes, also runs started together.\n"
    "The run is logged in SUMWELL3.LOG.\n"
    "\n"
    "--class FILE prints for a class: FILE is UTF-8 text, one pupil a line (blank lines\n"
    "and lines starting with # are skipped), a line's name may be followed by a TAB and\n"
    "another saved format for that pupil. Each pupil gets --pages pages of their own,\n"
    "with their name where the heading holds @NAME, else after the heading, and codes\n"
    "no other pupil of the run carries; --answers adds one key, pupil after pupil.\n"
    "The printer gets the worksheets as one job and the key as a second; -o one file.\n"
    "Every line is checked first: a missing format, a control character or more than\n"
    "200 pupils stop the run before anything is printed. Each pupil is logged.\n"
    "\n"
    "Examples:\n"
    "  sumwell3 print \"Week 1\"\n"
    "  sumwell3 print Week --pages 5 --same --answers --answer-decimals 2 -o week.txt\n"
    "  sumwell3 print \"Week 1\" --class 5B.txt --answers -o 5B.pdf\n";

// Stands below the generated options of `reprint --help`. The counts and the status in it are
// plain text as well, to be changed together with the code behind them.
constexpr const char* ReprintFooter =
    "Rebuilds the pages of a run in SUMWELL3.LOG byte for byte as they were printed:\n"
    "headings, page codes, problems, decimal mark and type size (--type-size sets\n"
    "another); the answer pages only if the run printed them, unless --answers asks.\n"
    "A run that failed or was given up is rebuilt all the same, with a warning.\n"
    "CODE is the code on a page: 417 matches every\n"
    "run with a page coded 417, 417-2 only runs whose page 2 carries it. When several\n"
    "runs match, the newest 20 are listed on stderr and the status is 2; --date or\n"
    "--run picks one. --date takes a day that exists. Reprints are not logged again.\n"
    "--pupil NAME rebuilds the latest run of that pupil of a class run (--date and\n"
    "--run N pick an older one); --class FILE a whole class run of that class file,\n"
    "its key after the worksheets (--date or --run when the file was used more often).\n"
    "\n"
    "Examples:\n"
    "  sumwell3 reprint 417-2 --answers -o key.txt\n"
    "  sumwell3 reprint 417 --date 2026-12-24 --run 2\n"
    "  sumwell3 reprint --pupil \"Ann Smith\" -o ann.txt\n"
    "  sumwell3 reprint --class 5B.txt --date 2026-12-24 --answers\n";

// Keeps an error message to one line: line breaks become spaces and spaces at the end go, so
// "bad\nvalue\n" gives "bad value". wrongUsage calls it before visibleText, while the line breaks
// are still there to be replaced.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Holds the CLI11 app together with the variables its options write into. The options keep
// references to these members and the reprint callback keeps `this`, so a Parser has to stay where
// it was built until result() has been taken.
struct Parser {
    // With the name fixed here, help shows sumwell3 and not the path the program was started by.
    CLI::App app{"", "sumwell3"};
    PrintRequest print;
    ReprintRequest reprint;
    CLI::App* printVerb = nullptr;
    CLI::App* reprintVerb = nullptr;
    CLI::App* logVerb = nullptr;
    CLI::App* listVerb = nullptr;
    // The app owns the options; these pointers are kept to ask count() after the parse, since a
    // value alone cannot tell an option left out from one typed with the default.
    CLI::Option* answerDecimals = nullptr;
    CLI::Option* run = nullptr;
    CLI::Option* printTypeSize = nullptr;
    CLI::Option* reprintTypeSize = nullptr;
    CLI::Option* worksheetOnly = nullptr;
    CLI::Option* answersOnly = nullptr;
    CLI::Option* printOutput = nullptr;
    CLI::Option* reprintOutput = nullptr;
    CLI::Option* printClass = nullptr;
    CLI::Option* reprintPupil = nullptr;
    CLI::Option* reprintClass = nullptr;
    int answerDecimalsValue = 0;
    int runValue = 0;
    // Shared by print and reprint. One variable is enough because at most one verb is accepted in
    // a run.
    double typeSizeValue = 0;
    bool onlyWorksheets = false;
    bool onlyAnswers = false;
    bool help = false;
    bool version = false;

    Parser() {
        // No verb has to be allowed, or `sumwell3 --help` and `--version` would fail in the parse
        // before they could be answered.
        app.require_subcommand(0, 1);
        addPrint();
        addReprint();
        logVerb = app.add_subcommand("log", "The print runs of SUMWELL3.LOG, newest first");
        logVerb->footer(
            "Reads the log from its end, so that the newest runs come at once however long\n"
            "it is. Damaged lines are skipped and told in one line on stderr.\n"
            "\n"
            "Example:\n  sumwell3 log | head\n");
        listVerb = app.add_subcommand("list", "The saved formats of SUMWELL3.DAT");
        listVerb->footer("Example:\n  sumwell3 list\n");
        // The top level answers --help with its own page and takes whatever
        // else it does not know as an unexpected argument.
        app.set_help_flag();
        // The verbs took over CLI11's own help flag when they were added above, so clearing it at
        // the top level only now leaves `print --help` working. Moved before addPrint(), it would
        // take the flag from the verbs too. Here -h is a plain flag that parseCommandLine looks
        // at.
        app.add_flag("-h,--help", help);
        app.add_flag("--version", version);
        // Arguments unknown to the top level are collected, and parseCommandLine fetches them with
        // remaining() to word the error itself.
        app.allow_extras();
        // After a verb, an unknown argument makes the parse throw instead, so that the error can
        // point to that verb's own help.
        for (CLI::App* verb : {printVerb, reprintVerb, logVerb, listVerb})
            verb->allow_extras(false);
    }

    // Most options write straight into `print`. The answer decimals and the type size go through
    // plain members, and result() hands them on only if they were typed.
    void addPrint() {
        printVerb = app.add_subcommand("print", "Print a saved format of SUMWELL3.DAT");
        printVerb->add_option("NAME", print.name, "the format's name, or part of it")->required();
        // The validator sees the typed text before it is converted: `--pages 7` ends with "7 is
        // not in range 1 to 5" and no such number reaches the request.
        printVerb->add_option("--pages", print.pages, "pages to print (1 to 5, default 1)")
            ->check(wholeNumberIn(1, 5));
        printVerb->add_flag("--same", print.same, "all pages the same (default: each different)");
        printVerb->add_flag("--answers", print.answers, "answer pages after the worksheet pages");
        // How many places the format allows is not known while parsing, so the check only asks for
        // a whole number that fits 16 bits.
        answerDecimals =
            printVerb
                ->add_option("--answer-decimals", answerDecimalsValue,
                             "decimal places of the answers (default: the most the format allows)")
                ->check(wholeNumber());
        printOutput =
            printVerb->add_option("-o,--output", print.outputFile, "write the pages to FILE");
        printTypeSize = addTypeSize(printVerb);
        printClass = printVerb->add_option("--class", print.classFile,
                                           "print for each pupil of the class file FILE");
        printVerb->footer(PrintFooter);
    }

    // A run is named in one of three ways: CODE, --pupil or --class. The exclusions rule out two
    // at once and the callback rules out none, so a parse that succeeds has exactly one of them.
    void addReprint() {
        reprintVerb = app.add_subcommand("reprint", "Rebuild a logged run from a page code");
        // Not marked as required, because --pupil or --class may take its place. The pointer may
        // be captured by the callback below, as the app keeps the option alive.
        CLI::Option* code =
            reprintVerb->add_option("CODE", reprint.code, "a page code: 417 or 417-2");
        reprintPupil = reprintVerb->add_option("--pupil", reprint.pupil,
                                               "the latest run of that pupil of a class run");
        reprintClass =
            reprintVerb->add_option("--class", reprint.classFile, "a class run of that class file");
        // An exclusion works in both directions in CLI11, so these two lines cover all three
        // pairs.
        code->excludes(reprintPupil)->excludes(reprintClass);
        reprintPupil->excludes(reprintClass);
        // Runs once the verb's arguments are parsed. `sumwell3 reprint --answers` finds three
        // counts of 0 and throws; parseCommandLine catches that like other parse errors and ends
        // with the usage status.
        reprintVerb->callback([this, code] {
            if (code->count() + reprintPupil->count() + reprintClass->count() == 0)
                throw CLI::RequiredError("CODE, --pupil or --class");
        });
        worksheetOnly =
            reprintVerb->add_flag("--worksheet", onlyWorksheets, "the worksheet pages only");
        answersOnly = reprintVerb->add_flag("--answers", onlyAnswers, "the answer pages only");
        // Because of this, at most one of the two flags is set when result() chooses the pages.
        worksheetOnly->excludes(answersOnly);
        reprintOutput =
            reprintVerb->add_option("-o,--output", reprint.outputFile, "write the pages to FILE");
        // Goes into the request as typed; whether the text is a date is not checked in the parse.
        reprintVerb->add_option("--date", reprint.date,
                                "only runs of that day: yyyy-mm-dd or mm-dd-yyyy");
        // Runs are counted from 1, the newest, so the validator refuses 0.
        run =
            reprintVerb->add_option("--run", runValue, "the Nth of the matching runs, newest first")
                ->check(countingNumber());
        reprintTypeSize = addTypeSize(reprintVerb);
        reprintVerb->footer(ReprintFooter);
    }

    // Used by both verbs, so that limits and wording stay the same. Both ends of the range are
    // allowed. The caller keeps the returned option to learn later whether a size was typed.
    CLI::Option* addTypeSize(CLI::App* verb) {
        return verb
            ->add_option("--type-size", typeSizeValue,
                         "least type size of PDF pages in points, e.g. 18 for large print")
            ->check(CLI::Range(LeastTypeSize, MostTypeSize));
    }

    // -o given with no name: the printer route would take the pages instead.
    bool emptyOutputName() const {
        // The count matters because a name left out is empty too, and that is allowed. Trimming
        // makes `-o " "` count as empty.
        auto empty = [](const CLI::Option* option, const std::string& name) {
            return option->count() > 0 && trimBlanks(name).empty();
        };
        return (printVerb->parsed() && empty(printOutput, print.outputFile)) ||
               (reprintVerb->parsed() && empty(reprintOutput, reprint.outputFile));
    }

    // --class or --pupil given with nothing after it: a run for nobody.
    std::string emptyName() const {
        auto empty = [](const CLI::Option* option, const std::string& name) {
            return option->count() > 0 && trimBlanks(name).empty();
        };
        // The text returned is the finished message for wrongUsage; "" means that nothing is
        // wrong. The order of the tests decides nothing, as --class and --pupil exclude each
        // other.
        if (printVerb->parsed() && empty(printClass, print.classFile))
            return "--class: the file name is empty";
        if (reprintVerb->parsed() && empty(reprintClass, reprint.classFile))
            return "--class: the file name is empty";
        if (reprintVerb->parsed() && empty(reprintPupil, reprint.pupil))
            return "--pupil: the name is empty";
        return "";
    }

    // Without a verb both members of the result stay unset, which stands for the menus.
    CommandLine result() {
        CommandLine line;
        if (printVerb->parsed()) {
            // `--answer-decimals 0` is a real choice and differs from leaving the option out,
            // though the value is 0 both times. Only the count tells them apart.
            if (answerDecimals->count() > 0) print.answerDecimals = answerDecimalsValue;
            if (printTypeSize->count() > 0) print.typeSize = typeSizeValue;
            // The request is copied, so it outlives the Parser, which is local to
            // parseCommandLine.
            line.verb = print;
        } else if (reprintVerb->parsed()) {
            if (run->count() > 0) reprint.run = runValue;
            if (reprintTypeSize->count() > 0) reprint.typeSize = typeSizeValue;
            // With neither flag, reprint.pages keeps the default of its type.
            if (onlyWorksheets) reprint.pages = ReprintPages::WorksheetsOnly;
            if (onlyAnswers) reprint.pages = ReprintPages::AnswersOnly;
            line.verb = reprint;
        } else if (logVerb->parsed()) {
            line.verb = LogRequest{};
        } else if (listVerb->parsed()) {
            line.verb = ListRequest{};
        }
        return line;
    }
};

// A result with a status and no verb tells the caller to end at once.
CommandLine ending(int status) {
    CommandLine line;
    line.status = status;
    return line;
}

// The usage errors found here all leave this way, so they share the prefix and the status.
// Messages may quote what was typed, which is why control characters are made visible.
CommandLine wrongUsage(std::ostream& err, const std::string& message) {
    err << "sumwell3: " << visibleText(oneLine(message)) << '\n';
    return ending(exitstatus::Usage);
}

// The verb that an error belongs to, for the hint to its --help.
std::string verbOf(int argc, const char* const* argv) {
    // Starts at 1 to pass over the program's name. The first matching word wins: in `print log
    // --pages 9` that is print, although a format is called log.
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "print" || word == "reprint" || word == "log" || word == "list") return word;
    }
    return "";
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
    // Answered before a Parser is built: neither member is set, so the menus start.
    if (argc <= 1) return {};
    Parser parser;
    try {
        parser.app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Only a verb's --help gets here, and app.help() then gives the page of the verb that was
        // parsed. CallForHelp is itself a ParseError, so its handler has to stand first or help
        // would end as wrong usage.
        out << parser.app.help();
        return ending(exitstatus::Done);
    } catch (const CLI::ParseError& error) {
        std::string verb = verbOf(argc, argv);
        std::string hint =
            verb.empty() ? std::string(FirstUsageLine) : "see 'sumwell3 " + verb + " --help'";
        return wrongUsage(err, std::string(error.what()) + "; " + hint);
    }
    // Looked at before help, version and result(). Without this, a mistyped verb such as `prnt`
    // would parse well and leave no verb, which means the menus. Of several extras the first is
    // named.
    std::vector<std::string> extras = parser.app.remaining();
    if (!extras.empty())
        return wrongUsage(
            err, "unexpected argument '" + extras.front() + "'; " + std::string(FirstUsageLine));
    // Comes before result(), so `sumwell3 --help list` shows the page and does not run the verb.
    // With --version as well, help wins.
    if (parser.help) {
        out << Usage << "\n" << Description;
        return ending(exitstatus::Done);
    }
    if (parser.version) {
        out << "sumwell3 " << SUMWELL_VERSION << '\n';
        return ending(exitstatus::Done);
    }
    // CLI11 accepts an empty value as given, so the names are tested here, after help and version
    // have had their turn.
    if (parser.emptyOutputName()) return wrongUsage(err, "-o: the file name is empty");
    if (std::string empty = parser.emptyName(); !empty.empty()) return wrongUsage(err, empty);
    return parser.result();
}
