/*
 * Builds the page models of a print run, worksheets and answer sheets, from a plan of problems
 * that are already drawn. The run heading is drawn first, because both builders take their page
 * codes from it, and those codes are what pairs an answer sheet with its worksheet. Each builder
 * fixes one page shape for the run, makes its rows through a line builder that turns pieces into
 * cells with columns, and puts in the decimal mark last. The random source is used for page codes
 * and for the number positions of a mixture, not for the problems.
 */
#include "printing/page_builder.h"

#include <algorithm>
#include <vector>

#include "printer/header_record.h"
#include "printing/layout_geometry.h"
#include "printing/problem_generator.h"
#include "printing/pupil_heading.h"
#include "shell/base/number_text.h"

namespace {

// Worked out once per run, so that every page and row shares the same fields and spacing.
struct PageShape {
    int across;
    int down;
    int width;
    RowSpacing spacing;
};

// Counts are held between 3 and what a ProblemSet can take, so the row loops stay within its
// bounds; the width follows the clamped count.
PageShape pageShape(const WorksheetFormat& format) {
    int across = std::clamp<int>(format.problemsAcross, 3, ProblemSet::MaxColumns);
    int down = std::clamp<int>(format.problemsDown, 3, ProblemSet::MaxRows);
    return {across, down, columnWidth(across), rowSpacing(down)};
}

int lastPage(int pageCount) {
    return std::min(pageCount, ProblemSet::MaxPages);
}

// Cells laid one after another on a line, each at least where the one before
// it ended, as the text of the line is written.
class LineBuilder {
  public:
    // Columns count from 1 and length_ is the last one filled. A cell asked for at 18 on a line
    // already filled to 20 goes to 21, so cells never overlap but may be pushed right.
    void add(int column, std::vector<Piece> pieces) {
        PageCell cell{std::max(column, length_ + 1), std::move(pieces)};
        length_ = cell.column - 1 + static_cast<int>(cell.text().size());
        line_.cells.push_back(std::move(cell));
    }
    // Right-aligned in a field of `width` after `margin` blanks.
    void addAligned(int margin, int width, std::vector<Piece> pieces) {
        // Measured on a copy, because the pieces themselves are moved into the cell afterwards.
        int size = static_cast<int>(PageCell{0, pieces}.text().size());
        // Margin 4, width 18 and a text of 7 give 15 blanks, so on an empty line it covers 16 to
        // 22. A text too wide for its field uses up the margin first and then simply follows the
        // cell before it.
        add(length_ + 1 + std::max(width - size + margin, 0), std::move(pieces));
    }
    // Moves the line out and leaves length_ as it was, so a builder serves for one line.
    PageLine take() { return std::move(line_); }

  private:
    PageLine line_;
    int length_ = 0;
};

// A mixture draws aligned or right-justified for each problem.
NumberPosition rowPosition(Random& random, const PrintSettings& settings) {
    // Only a mixture takes a random number; the other settings leave the sequence untouched.
    if (settings.numberPosition != NumberPosition::Mixture) return settings.numberPosition;
    return static_cast<double>(random.random()) * 2 < 1 ? NumberPosition::Aligned
                                                        : NumberPosition::RightJustified;
}

ProblemRow stackedRow(const RunPlan& plan, int page, int row, const PageShape& shape,
                      Random& random) {
    StackedFrame frame = stackedFrame(plan.format);
    std::vector<StackedPieces> problems;
    for (int c = 1; c <= shape.across; ++c) {
        const Problem& problem = plan.problems.at(page, row, c);
        // Drawn once per problem, before any line is put together, so all lines of the problem
        // share one position.
        bool right = isRightJustified(rowPosition(random, plan.settings), plan.format.operation,
                                      problem.sign);
        problems.push_back(
            stackedPieces(problem, plan.format, frame, right, plan.settings.lineType));
    }
    ProblemRow built;
    // Each call lays the same part of every problem side by side on one printed line, so the calls
    // below set the order of the lines. Only the first field carries the left margin.
    auto addLine = [&](std::vector<Piece> StackedPieces::*part) {
        LineBuilder line;
        for (std::size_t c = 0; c < problems.size(); ++c)
            line.addAligned(c == 0 ? LeftMargin : 0, shape.width, problems[c].*part);
        built.lines.push_back(line.take());
    };
    addLine(&StackedPieces::top);
    if (frame.hasMiddle) addLine(&StackedPieces::middle);
    addLine(&StackedPieces::bottom);
    addLine(&StackedPieces::rule);
    // The middle line takes the place of one blank line.
    built.blankLinesAfter = shape.spacing.rowGap - (frame.hasMiddle ? 1 : 0);
    return built;
}

ProblemRow divisionRow(const RunPlan& plan, int page, int row, const PageShape& shape) {
    LineBuilder bars;
    LineBuilder problems;
    for (int c = 1; c <= shape.across; ++c) {
        // Bar and problem get their columns from the same call, which keeps the bar over its
        // dividend although they go to different lines.
        DivisionPieces pieces = divisionPieces(plan.problems.at(page, row, c), plan.format,
                                               plan.settings.divisionLayout, c, shape.width);
        bars.add(pieces.barColumn, {pieces.bar});
        problems.add(pieces.problemColumn, pieces.problem);
    }
    // A division row has two lines where a stacked one has three, so one more blank line keeps the
    // row height the same.
    return {{bars.take(), problems.take()}, shape.spacing.rowGap + 1};
}

ProblemRow answerRow(const RunPlan& plan, int page, int row, const PageShape& shape,
                     const std::string& pattern) {
    LineBuilder line;
    for (int c = 1; c <= shape.across; ++c) {
        double answer = computeAnswer(plan.problems.at(page, row, c), plan.format);
        // Column 0 lies before any free column, so the answers stand end to end and the width of
        // the pattern alone spaces them.
        line.add(0, {{PieceKind::Answer, formatNumber(pattern, answer)}});
    }
    return {{line.take()}, 0};
}

// Loose answer sheets are matched to their worksheets by the code, so a
// code that an earlier page of the run already carries is drawn again.
template <class Codes>
std::string newPageCode(Random& random, Codes first, Codes drawn, const TakenCode& taken) {
    // `drawn` points at the entry about to be filled, so its distance from the start gives the
    // page number, from 1.
    const int page = static_cast<int>(drawn - first) + 1;
    // Runs until a code is free, so `taken` must leave at least one of the 900 codes open for the
    // page.
    for (;;) {
        // A draw of 0.5 gives 550. The cap on the next line keeps a draw that reaches 1 from
        // making a code of four digits.
        int value = 100 + static_cast<int>(static_cast<double>(random.random()) * 900);
        std::string code = std::to_string(std::min(value, 999));
        if (std::find(first, drawn, code) == drawn && !taken(page, code)) return code;
    }
}

// A class run's pages carry the pupil's name on their top line.
std::string topLine(const std::string& line, const RunHeading& heading) {
    return heading.pupil.empty() ? line : lineWithPupil(line, heading.pupil);
}

// The numbers of every page written with the run's decimal mark; the other
// pieces (rules, brackets, signs) hold no point.
void useDecimalMark(PageModel& model, char mark) {
    // Numbers are formatted with a point, so there is nothing to change for one. Another mark
    // replaces it character for character, which leaves the columns already worked out valid.
    if (mark == '.') return;
    for (PrintedPage& page : model.pages)
        for (ProblemRow& row : page.rows)
            for (PageLine& line : row.lines)
                for (PageCell& cell : line.cells)
                    for (Piece& piece : cell.pieces)
                        if (piece.kind == PieceKind::Number || piece.kind == PieceKind::Answer)
                            std::replace(piece.text.begin(), piece.text.end(), '.', mark);
}

// Pages count from 1 and codes from 0. Both builders come through here, so worksheet and answer
// sheet of the same number carry the same code.
PrintedPage pageOf(PageKind kind, int number, const RunHeading& heading) {
    PrintedPage page;
    page.kind = kind;
    page.number = number;
    page.code = heading.codes[static_cast<std::size_t>(number - 1)];
    return page;
}

}  // namespace

// For callers with no codes to avoid but those of the run itself.
RunHeading drawRunHeading(Random& random, const Clock& clock, const std::string& heading) {
    return drawRunHeading(random, clock, heading, [](int, const std::string&) { return false; });
}

RunHeading drawRunHeading(Random& random, const Clock& clock, const std::string& heading,
                          const TakenCode& taken) {
    random.randomize(clock.secondsSinceMidnight());
    RunHeading drawn;
    // A blank header leaves the heading empty instead of a line of blanks.
    if (!isBlankHeader(heading)) drawn.heading = heading;
    for (auto code = drawn.codes.begin(); code != drawn.codes.end(); ++code)
        *code = newPageCode(random, drawn.codes.begin(), code, taken);
    return drawn;
}

// The first problem speaks for the whole run, so the problems must be filled in before pages are
// built.
bool isDivisionRun(const ProblemSet& problems) {
    return problems.at(1, 1, 1).sign == Sign::Divide;
}

PageModel buildWorksheetPages(const RunPlan& plan, const RunHeading& heading, Random& random,
                              const Clock& clock) {
    PageShape shape = pageShape(plan.format);
    bool division = isDivisionRun(plan.problems);
    PageModel model{std::string(operationName(plan.format.operation)), {}};
    for (int number = 1; number <= lastPage(plan.pageCount); ++number) {
        random.randomize(clock.secondsSinceMidnight());
        PrintedPage page = pageOf(PageKind::Worksheet, number, heading);
        page.heading = topLine(heading.heading, heading);
        // Division rows take no random numbers, so this is needed only for stacked ones.
        if (!division) random.randomize(clock.secondsSinceMidnight());
        for (int row = 1; row <= shape.down; ++row)
            page.rows.push_back(division ? divisionRow(plan, number, row, shape)
                                         : stackedRow(plan, number, row, shape, random));
        page.blankLinesAfter = shape.spacing.pageTail;
        model.pages.push_back(std::move(page));
    }
    // Done after the last page, since the layout measures and places the texts as first formatted.
    useDecimalMark(model, plan.settings.decimalMark);
    return model;
}

PageModel buildAnswerPages(const RunPlan& plan, const RunHeading& heading, Random& random,
                           const Clock& clock) {
    PageShape shape = pageShape(plan.format);
    // One pattern for the whole run makes every answer equally wide, so the columns line up from
    // row to row.
    std::string pattern = answerPattern(plan.format, shape.width);
    PageModel model{std::string(operationName(plan.format.operation)), {}};
    for (int number = 1; number <= lastPage(plan.pageCount); ++number) {
        random.randomize(clock.secondsSinceMidnight());
        PrintedPage page = pageOf(PageKind::Answer, number, heading);
        // Code 537 on page 2 reads "537-2". This line stands in place of the teacher's heading,
        // and a pupil's name is still added to it.
        page.heading = topLine(
            "ANSWER SHEET  " + page.code + "-" + std::to_string(number) + "  " + model.operation,
            heading);
        for (int row = 1; row <= shape.down; ++row)
            page.rows.push_back(answerRow(plan, number, row, shape, pattern));
        page.blankLinesAfter = shape.spacing.answerTail;
        model.pages.push_back(std::move(page));
    }
    useDecimalMark(model, plan.settings.decimalMark);
    return model;
}
