#include "worksheet/worksheet_format.h"

WorksheetFormat newWorksheetFormat(const std::string& operation) {
    WorksheetFormat format;
    format.operation = operation;
    format.middleDigits = operation == operation::Addition ? 4 : 0;
    return format;
}

std::string operatorSign(const std::string& operation) {
    if (operation == operation::Addition) return "+";
    if (operation == operation::Subtraction) return "-";
    if (operation == operation::Multiplication) return "x";
    if (operation == operation::Division) return std::string(1, static_cast<char>(246));
    if (operation == operation::Variety) return "?";
    return "";
}

int digitCount(int value) {
    // Widened first so that the lowest int has a magnitude too.
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}
