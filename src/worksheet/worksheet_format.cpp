/*
 * Supplies the facts about operations and formats that the set-up screens share: names, signs,
 * starting values, digit counts and the limit on answer decimals. The functions keep no state and
 * work from their arguments alone.
 */
#include "worksheet/worksheet_format.h"

#include <algorithm>
#include <array>

namespace {

// operationNamed searches this list, so an operation missing here would read back as Unknown.
constexpr std::array<Operation, 5> knownOperations{Operation::Addition, Operation::Subtraction,
                                                   Operation::Multiplication, Operation::Division,
                                                   Operation::Variety};

}  // namespace

std::string_view operationName(Operation operation) {
    switch (operation) {
        case Operation::Addition:
            return "Addition";
        case Operation::Subtraction:
            return "Subtraction";
        case Operation::Multiplication:
            return "Multiplication";
        case Operation::Division:
            return "Division";
        case Operation::Variety:
            return "Variety";
        case Operation::Unknown:
            break;
    }
    return "";
}

Operation operationNamed(std::string_view name) {
    for (Operation operation : knownOperations)
        if (operationName(operation) == name) return operation;
    return Operation::Unknown;
}

bool hasMiddleNumber(const WorksheetFormat& format) {
    // The operation must be tested too, because in Multiplication and Variety a positive
    // middleDigits holds a rule or a mix.
    return format.operation == Operation::Addition && format.middleDigits > 0;
}

WorksheetFormat newWorksheetFormat(Operation operation) {
    WorksheetFormat format;
    format.operation = operation;
    // Addition starts with a four-digit middle number. Elsewhere 0 means that no rule or mix has
    // been chosen yet.
    format.middleDigits = operation == Operation::Addition ? 4 : 0;
    return format;
}

std::string operatorSign(Operation operation) {
    switch (operation) {
        case Operation::Addition:
            return "+";
        case Operation::Subtraction:
            return "-";
        case Operation::Multiplication:
            return "x";
        case Operation::Division:
            return std::string(1, static_cast<char>(246));
        case Operation::Variety:
            return "?";
        case Operation::Unknown:
            break;
    }
    return "";
}

int digitCount(int value) {
    // Widened first so that the lowest int has a magnitude too.
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    int digits = 1;
    // 507 goes to 50 and then 5, two divisions, so the result is 3. A value below 10 skips the
    // loop and counts as one digit.
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

int answerDecimalsLimit(const WorksheetFormat& f) {
    if (f.operation == Operation::Division) return 6;
    // A damaged saved format may carry negative counts; 0 must stay answerable.
    if (f.operation == Operation::Multiplication)
        return std::clamp(f.topDecimals + f.bottomDecimals, 0, 4);
    // A sum or difference needs as many decimals as its most precise operand: 1 and 3 decimals
    // give 3.
    return std::max({0, static_cast<int>(f.topDecimals), static_cast<int>(f.middleDecimals),
                     static_cast<int>(f.bottomDecimals)});
}
