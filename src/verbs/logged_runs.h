#pragma once
// The print log as the verbs read it: its lines from the newest, each record
// decoded only when a verb wants it, and the damaged lines told in one line
// when the verb is done; and the one-line summary of a run that `log` and
// `reprint` show, with the page codes that `print` reports too.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_log.h"
#include "printing/print_log_file.h"
#include "verbs/verb_context.h"

class LoggedRuns {
  public:
    explicit LoggedRuns(const VerbContext& context) : context_(context) {}

    // False when there is no log (`missing` set) or it cannot be read (told
    // on stderr).
    bool open(bool& missing);
    // Goes to the next line that is not blank, newest first; false at the
    // start of the log, or when reading failed (told on stderr; failed()).
    bool next();
    std::string_view line() const { return line_.text; }
    // The record of the line; false, counting the line as damaged, when it
    // holds none.
    bool decode(PrintRecord& record);
    bool failed() const { return failed_; }
    // One line on stderr when damaged lines were met: how many, and the
    // numbers of the first few.
    void tellDamage();

  private:
    void countDamaged();
    void tellReadError(int error);

    const VerbContext& context_;
    PrintLogLines lines_;
    LogLine line_;
    bool failed_ = false;
    int damaged_ = 0;
    // Where the first few damaged lines start, the last one found first.
    std::vector<std::int64_t> firstDamaged_;
};

// " 417-1 522-2 931-3": the codes of pages 1 to pageCount, as both the
// summary of a logged run and the report of a new one end.
std::string pageCodesText(const std::array<std::string, ProblemSet::MaxPages>& codes,
                          int pageCount);

// "2026-12-24 09:15:02  Addition        3 pages  to file     417-1 522-2 931-3",
// and the pupil of a class run's record after it.
std::string runSummary(const PrintRecord& record);

// How the run ended, as `log` shows it after the summary: "printed",
// "printed with answers", "given up: cannot print: the printer is not
// ready", "failed: cannot write week.txt: the disk is full"; empty for a
// record from before runs told it.
std::string runEnding(const PrintRecord& record);

// "  Ann Smith (5B.txt)": the pupil and the class file; "" for other runs.
std::string pupilText(const PrintRecord& record);

// The first problem of page 1 as a pupil reads it: "45.2 + 12.7", "4.5 ) 91.35".
std::string firstProblem(const PrintRecord& record);
