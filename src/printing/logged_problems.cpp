#include "printing/logged_problems.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

constexpr int MostPlaces = 4;
constexpr int MostWholeDigits = 4;
constexpr std::array<double, MostPlaces + 1> PowersOfTen{1, 10, 100, 1000, 10000};

// The sign of a problem in its text; division as its bracket, as the
// divisor stands before the dividend.
constexpr std::array<std::pair<Sign, char>, 4> SignChars{
    {{Sign::Plus, '+'}, {Sign::Minus, '-'}, {Sign::Times, 'x'}, {Sign::Divide, ')'}}};

char signChar(Sign sign) {
    for (const auto& [value, c] : SignChars)
        if (value == sign) return c;
    return '?';
}

Sign signOfChar(char c) {
    for (const auto& [sign, text] : SignChars)
        if (text == c) return sign;
    return Sign::None;
}

// The nearest whole number to a value that is never negative, without the
// maths library, which the menus' program does without.
std::int64_t nearestWhole(double value) {
    auto whole = static_cast<std::int64_t>(value);
    return value - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

// In ten-thousandths the number is whole.
void appendNumber(std::string& text, double value) {
    std::int64_t scaled = nearestWhole(value * PowersOfTen[MostPlaces]);
    text += std::to_string(scaled / 10000);
    int fraction = static_cast<int>(scaled % 10000);
    if (fraction == 0) return;
    std::string digits = std::to_string(10000 + fraction).substr(1);
    digits.erase(digits.find_last_not_of('0') + 1);
    text += '.';
    text += digits;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What a logged number holds: its whole part and its places, both checked
// against the field it belongs to before the value is made.
struct Field {
    int low;
    int high;
    int places;
};

// Reads the problems of a page's text from its first character on.
class PageReader {
  public:
    explicit PageReader(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    bool atEnd() const { return at_ == end_; }
    bool take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }
    char next() { return at_ == end_ ? '\0' : *at_++; }

    // One number: a whole part of at most four digits, without a leading
    // zero but for 0 itself, and a point with one to four places. The value
    // is the quotient of two numbers a double holds exactly, so it is the
    // double nearest the decimal text, as the generator's reading of the
    // same text is.
    bool number(const Field& field, double& value) {
        int whole = 0;
        int digits = this->digits(MostWholeDigits, whole);
        if (digits == 0 || (digits > 1 && at_[-digits] == '0')) return false;
        if (whole < field.low || whole > field.high) return false;
        value = whole;
        if (!take('.')) return true;
        int fraction = 0;
        int places = this->digits(MostPlaces, fraction);
        if (places == 0 || places > field.places) return false;
        double scale = PowersOfTen[static_cast<std::size_t>(places)];
        value = (whole * scale + fraction) / scale;
        return true;
    }

  private:
    // Up to `most` digits (one more is no number of the log); how many.
    int digits(int most, int& value) {
        int count = 0;
        while (at_ != end_ && isDigit(*at_)) {
            if (++count > most) return 0;
            value = value * 10 + (*at_++ - '0');
        }
        return count;
    }

    const char* at_;
    const char* end_;
};

struct Fields {
    Field top, middle, bottom;
};

Fields fieldsOf(const WorksheetFormat& f) {
    return {{f.rangeMin[1], f.rangeMax[1], f.topDecimals},
            {f.rangeMin[2], f.rangeMax[2], f.middleDecimals},
            {f.rangeMin[3], f.rangeMax[3], f.bottomDecimals}};
}

bool readProblem(PageReader& reader, const Fields& fields, bool threeNumbers, Problem& problem) {
    if (!reader.number(fields.top, problem.top)) return false;
    problem.sign = signOfChar(reader.next());
    problem.middle = 0;
    if (threeNumbers && (problem.sign != Sign::Plus ||
                         !reader.number(fields.middle, problem.middle) || !reader.take('+')))
        return false;
    return reader.number(fields.bottom, problem.bottom);
}

bool signFits(Sign sign, Operation operation) {
    switch (operation) {
        case Operation::Variety:
            return sign == Sign::Plus || sign == Sign::Minus || sign == Sign::Times;
        case Operation::Addition:
            return sign == Sign::Plus;
        case Operation::Subtraction:
            return sign == Sign::Minus;
        case Operation::Multiplication:
            return sign == Sign::Times;
        case Operation::Division:
            return sign == Sign::Divide;
        case Operation::Unknown:
            break;
    }
    return false;
}

// A whole part within the field's range, and a value that is exactly a
// decimal of no more places than the field has.
bool numberFits(double value, const Field& field) {
    if (!(value >= field.low && value < field.high + 1.0)) return false;
    if (field.places < 0 || field.places > MostPlaces) return false;
    double scale = PowersOfTen[static_cast<std::size_t>(field.places)];
    std::int64_t scaled = nearestWhole(value * scale);
    return static_cast<double>(scaled) / scale == value;
}

}  // namespace

std::string loggedPageText(const ProblemSet& problems, const WorksheetFormat& format, int page) {
    std::string text;
    bool threeNumbers = hasMiddleNumber(format);
    for (int row = 1; row <= format.problemsDown; ++row)
        for (int column = 1; column <= format.problemsAcross; ++column) {
            const Problem& problem = problems.at(page, row, column);
            if (!text.empty()) text += ' ';
            appendNumber(text, problem.top);
            text += signChar(problem.sign);
            if (threeNumbers) {
                appendNumber(text, problem.middle);
                text += '+';
            }
            appendNumber(text, problem.bottom);
        }
    return text;
}

bool readLoggedPage(std::string_view text, const WorksheetFormat& format, int page,
                    ProblemSet& problems) {
    bool threeNumbers = hasMiddleNumber(format);
    Fields fields = fieldsOf(format);
    PageReader reader(text);
    for (int row = 1; row <= format.problemsDown; ++row)
        for (int column = 1; column <= format.problemsAcross; ++column) {
            if ((row > 1 || column > 1) && !reader.take(' ')) return false;
            Problem& problem = problems.at(page, row, column);
            if (!readProblem(reader, fields, threeNumbers, problem) ||
                !signRulesHold(problem, format))
                return false;
        }
    return reader.atEnd();
}

bool signRulesHold(const Problem& problem, const WorksheetFormat& format) {
    if (!signFits(problem.sign, format.operation)) return false;
    if (problem.sign == Sign::Divide && problem.top == 0) return false;
    return problem.sign != Sign::Minus || problem.top >= problem.bottom;
}

bool problemFitsFormat(const Problem& problem, const WorksheetFormat& format) {
    Fields fields = fieldsOf(format);
    return signRulesHold(problem, format) && numberFits(problem.top, fields.top) &&
           numberFits(problem.bottom, fields.bottom) &&
           (!hasMiddleNumber(format) || numberFits(problem.middle, fields.middle));
}
