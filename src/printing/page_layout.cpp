/*
 * Writes the pages of a run to a channel as text, one printed line across all columns at a time.
 * The page loops call the header writer, then the rows, then endSheet; a worksheet row first
 * gathers the texts of its problems and then sends them through LineWriter. A false from any write
 * travels straight up and stops the rest. Worksheet and answer pages take their rows and columns
 * from the same pageShape, so the answers stand in the order of the problems.
 */
#include "printing/page_layout.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "printing/guarded_writes.h"
#include "printing/layout_geometry.h"
#include "printing/problem_generator.h"
#include "shell/base/number_text.h"

namespace {

// Writes a line field by field, so that a retried write repeats one problem
// and not the whole line, and keeps the print column for the division tabs.
class LineWriter {
  public:
    LineWriter(App& app, OutputChannel& channel) : app_(app), channel_(channel) {}

    bool field(const std::string& text) {
        length_ += static_cast<int>(text.size());
        return writeText(app_, channel_, text);
    }
    // A field starting at print column `column`; a field that is already
    // past it follows straight on, so the page keeps its line count.
    bool fieldAt(int column, const std::string& text) {
        // With 12 characters written and column 20 asked for, 20 - 1 - 12 = 7 blanks bring the
        // text to column 20. Blanks and text go out as one write, so a retry repeats both.
        return field(blanks(column - 1 - length_) + text);
    }
    bool endLine() {
        length_ = 0;
        return writeLine(app_, channel_);
    }
    bool blankLines(int count) {
        for (int i = 0; i < count; ++i)
            if (!endLine()) return false;
        return true;
    }

  private:
    App& app_;
    OutputChannel& channel_;
    int length_ = 0;
};

struct PageShape {
    int across;
    int down;
    int width;
    RowSpacing spacing;
};

PageShape pageShape(const WorksheetFormat& format) {
    // The upper limits keep row and column numbers within the problem set; a format asking for 2
    // across or down is laid out as 3.
    int across = std::clamp<int>(format.problemsAcross, 3, ProblemSet::MaxColumns);
    int down = std::clamp<int>(format.problemsDown, 3, ProblemSet::MaxRows);
    return {across, down, columnWidth(across), rowSpacing(down)};
}

int clampedPage(int page) {
    return std::clamp(page, 1, ProblemSet::MaxPages);
}

int rowPosition(App& app, const PrintSettings& settings) {
    if (settings.numberPosition != numberposition::Mixture) return settings.numberPosition;
    // A draw below 0.5 gives position 1, the rest position 2. This runs for each problem, so
    // neighbours in a row may differ.
    return 1 + static_cast<int>(static_cast<double>(app.random.random()) * 2);
}

// Each text right-aligned in its field, the first field after the margin.
bool writeStackedLine(LineWriter& out, const std::vector<StackedTexts>& row,
                      std::string StackedTexts::*line, int width) {
    for (std::size_t c = 0; c < row.size(); ++c) {
        // The member pointer picks which line of the stack is written, so one loop serves top,
        // middle, bottom and rule. In a width of 14 a text of 5 characters gets 9 blanks in front,
        // and the first column LeftMargin more.
        const std::string& text = row[c].*line;
        int margin = c == 0 ? LeftMargin : 0;
        if (!out.field(blanks(width - static_cast<int>(text.size()) + margin) + text)) return false;
    }
    return out.endLine();
}

bool writeStackedRow(App& app, LineWriter& out, const WorksheetFormat& format,
                     const ProblemSet& problems, int page, int row, const PageShape& shape,
                     const PrintSettings& settings) {
    StackedFrame frame = stackedFrame(format);
    std::vector<StackedTexts> texts;
    for (int c = 1; c <= shape.across; ++c) {
        const Problem& problem = problems.at(page, row, c);
        // Settled once per problem, before anything is written: asking again for each line could
        // place the top and bottom of one problem differently in a mixture.
        bool right = isRightJustified(rowPosition(app, settings), format.operation, problem.sign);
        texts.push_back(stackedTexts(problem, format, frame, right, settings.lineType));
    }
    if (!writeStackedLine(out, texts, &StackedTexts::top, shape.width)) return false;
    if (frame.hasMiddle && !writeStackedLine(out, texts, &StackedTexts::middle, shape.width))
        return false;
    if (!writeStackedLine(out, texts, &StackedTexts::bottom, shape.width)) return false;
    if (!writeStackedLine(out, texts, &StackedTexts::rule, shape.width)) return false;
    // The middle line takes the place of one blank line.
    return out.blankLines(shape.spacing.rowGap - (frame.hasMiddle ? 1 : 0));
}

bool writeDivisionRow(LineWriter& out, const WorksheetFormat& format, const ProblemSet& problems,
                      int page, int row, const PageShape& shape, const PrintSettings& settings) {
    std::vector<DivisionTexts> texts;
    for (int c = 1; c <= shape.across; ++c)
        texts.push_back(divisionTexts(problems.at(page, row, c), format, settings.divisionLayout, c,
                                      shape.width));
    for (const DivisionTexts& t : texts)
        if (!out.fieldAt(t.overlineColumn, t.overline)) return false;
    if (!out.endLine()) return false;
    for (const DivisionTexts& t : texts)
        if (!out.fieldAt(t.problemColumn, t.problem)) return false;
    if (!out.endLine()) return false;
    // Two written lines and rowGap + 1 blank ones make rowGap + 3, the same height as a stacked
    // row with or without a middle line, so one pageTail fits both kinds of page.
    return out.blankLines(shape.spacing.rowGap + 1);
}

}  // namespace

bool isDivisionRun(const ProblemSet& problems) {
    // Asked again for each worksheet page, but it looks at page 1 every time, so the layout does
    // not change midway through a run.
    return problems.at(1, 1, 1).sign == Sign::Divide;
}

bool printWorksheetRows(App& app, OutputChannel& channel, const WorksheetFormat& format,
                        const ProblemSet& problems, int page, const PrintSettings& settings) {
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    app.abortFlag = 0;
    page = clampedPage(page);
    PageShape shape = pageShape(format);
    LineWriter out(app, channel);
    bool division = isDivisionRun(problems);
    // Only stacked rows draw positions, so division pages leave the generator alone.
    if (!division) app.random.randomize(app.clock.secondsSinceMidnight());
    for (int row = 1; row <= shape.down; ++row) {
        bool written =
            division ? writeDivisionRow(out, format, problems, page, row, shape, settings)
                     : writeStackedRow(app, out, format, problems, page, row, shape, settings);
        if (!written) return false;
    }
    return out.blankLines(shape.spacing.pageTail);
}

bool printAnswerRows(App& app, OutputChannel& channel, const WorksheetFormat& format,
                     const ProblemSet& problems, int page) {
    ErrorGroupScope scope(app, ErrorGroup::Printing);
    app.abortFlag = 0;
    page = clampedPage(page);
    PageShape shape = pageShape(format);
    std::string pattern = answerPattern(format, shape.width);
    LineWriter out(app, channel);
    for (int row = 1; row <= shape.down; ++row) {
        for (int c = 1; c <= shape.across; ++c) {
            // Worked out from the operands, since a problem carries no answer of its own.
            double answer = computeAnswer(problems.at(page, row, c), format);
            if (!out.field(formatNumber(pattern, answer))) return false;
        }
        if (!out.endLine()) return false;
    }
    return out.blankLines(shape.spacing.answerTail);
}

bool printWorksheetPages(App& app, OutputChannel& channel, const WorksheetFormat& format,
                         const ProblemSet& problems, int pageCount, const PrintSettings& settings,
                         const PageHeaderWriter& header) {
    // No more pages than the problem set holds are printed; a count of 0 writes nothing and
    // returns true.
    for (int page = 1; page <= std::min(pageCount, ProblemSet::MaxPages); ++page) {
        if (!header(page) || !printWorksheetRows(app, channel, format, problems, page, settings))
            return false;
        // Reached only when the page is complete, so an abandoned page is not announced as ended.
        channel.endSheet();
    }
    return true;
}

bool printAnswerPages(App& app, OutputChannel& channel, const WorksheetFormat& format,
                      const ProblemSet& problems, int pageCount, const PageHeaderWriter& header) {
    // Page n answers worksheet page n, so the problems, format and count must be those the
    // worksheets were printed with.
    for (int page = 1; page <= std::min(pageCount, ProblemSet::MaxPages); ++page) {
        if (!header(page) || !printAnswerRows(app, channel, format, problems, page)) return false;
        channel.endSheet();
    }
    return true;
}
