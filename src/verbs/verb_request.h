#pragma once
// What the command line asks for when it names a verb.
#include <optional>
#include <string>
#include <variant>

// How a verb ends: the work done, the work failed, or the command line was wrong.
namespace exitstatus {
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;
}  // namespace exitstatus

// `sumwell3 print NAME`: a saved format, printed with the active heading.
struct PrintRequest {
    std::string name;
    int pages = 1;
    bool same = false;
    bool answers = false;
    std::optional<int> answerDecimals;  // unset: the most the format allows
    std::string outputFile;             // empty: the printer route in force
    std::optional<double> typeSize;     // unset: SUMWELL_TYPE_SIZE, else none
    std::string classFile = {};         // set: a class run for the pupils it names
};

// Which pages of a logged run come back: those it printed (the answer
// pages only if they went out), or one kind whether they did or not.
enum class ReprintPages { AsPrinted, WorksheetsOnly, AnswersOnly };

// `sumwell3 reprint CODE`: a logged run rebuilt from its page code.
struct ReprintRequest {
    std::string code;  // "417" or "417-2"
    ReprintPages pages = ReprintPages::AsPrinted;
    std::string outputFile;
    std::string date;                // empty: any date
    std::optional<int> run;          // among the runs that match, newest first
    std::optional<double> typeSize;  // unset: as the run was logged
    // In place of the code: the latest run of a pupil of a class run, or a
    // whole class run.
    std::string pupil = {};
    std::string classFile = {};
};

struct LogRequest {};
struct ListRequest {};

using VerbRequest = std::variant<PrintRequest, ReprintRequest, LogRequest, ListRequest>;
