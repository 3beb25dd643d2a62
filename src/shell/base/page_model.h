#pragma once
// The printed pages of one run as data: what each page says and where, with
// every piece knowing what it is, so that a text route can write its bytes
// and a typesetter can lay the same page out to a sheet. Built by the page
// builder, written by the delivery step; it knows no screen and no route.
#include <string>
#include <vector>

enum class PageKind { Worksheet = 1, Answer = 2 };

// What a stretch of a printed line stands for.
enum class PieceKind {
    Blank,    // blanks that keep the digits in their places
    Number,   // an operand as printed, its own leading blanks included
    Sign,     // "+", "-", "x"
    Rule,     // the line under a stacked problem
    Bar,      // the line over a division's dividend
    Bracket,  // the division sign between divisor and dividend
    Answer,   // an answer as printed, leading blanks included
};

struct Piece {
    PieceKind kind;
    std::string text;
};

// One problem's part of a line, or one answer: it starts at print column
// `column` (from 1). A cell whose line is already past that column follows
// straight on, as the text was always written.
struct PageCell {
    int column;
    std::vector<Piece> pieces;
    std::string text() const {
        std::string joined;
        for (const Piece& piece : pieces) joined += piece.text;
        return joined;
    }
};

// One printed line of a row: its cells, one per problem, left to right.
struct PageLine {
    std::vector<PageCell> cells;
};

// One row of problems (or of answers): its lines, then the blank lines that
// give the pupil room to work below it.
struct ProblemRow {
    std::vector<PageLine> lines;
    int blankLinesAfter = 0;
};

struct PrintedPage {
    PageKind kind = PageKind::Worksheet;
    int number = 1;    // 1 to 5
    std::string code;  // three digits, "417"; the answer page repeats it
    // A worksheet page: the heading with the date put in, 70 characters as
    // stored, or empty for none. An answer page: its title line.
    std::string heading;
    std::vector<ProblemRow> rows;
    int blankLinesAfter = 0;  // after the last row: the page's own length
};

// The pages of a run, in the order they print.
struct PageModel {
    std::string operation;  // "Addition", ... as the page titles name it
    std::vector<PrintedPage> pages;
};
