/*
 * Stands in for a terminal: each presented screen is scanned for a coloured report, and each key
 * request gets Esc until a fixed count is used up.
 */
#include "verbs/batch_face.h"

#include <stdexcept>

#include "shell/base/blanks.h"

namespace {

constexpr int ReportRow = 25;
constexpr int ReportColour = 4;
// Far more answers than any error trap of one verb asks for.
constexpr int MostKeys = 1000;

}  // namespace

void BatchFace::present(const ScreenBuffer& screen) {
    std::string report;
    for (int column = 1; column <= ScreenBuffer::Columns; ++column)
        if (screen.at(ReportRow, column).bg == ReportColour)
            report += screen.text(ReportRow, column, 1);
    // A screen without a report leaves the earlier one in place, so it survives redraws until
    // forgetReport clears it.
    if (!report.empty()) lastReport_ = trimBlanks(report);
}

bool BatchFace::waitForKey(int /*timeoutMs*/) {
    return true;
}

Key BatchFace::readKey() {
    if (++keysRead_ > MostKeys)
        throw std::runtime_error("a question came up that only the menus can answer");
    return keys::Esc;
}
