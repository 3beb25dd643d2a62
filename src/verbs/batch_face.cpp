#include "verbs/batch_face.h"

#include <stdexcept>

#include "shell/base/blanks.h"

namespace {

constexpr int reportRow = 25;
constexpr int red = 4;
// Far more answers than any error trap of one verb asks for.
constexpr int mostKeys = 1000;

}  // namespace

void BatchFace::present(const ScreenBuffer& screen) {
    std::string report;
    for (int column = 1; column <= ScreenBuffer::Columns; ++column)
        if (screen.at(reportRow, column).bg == red) report += screen.text(reportRow, column, 1);
    if (!report.empty()) lastReport_ = trimBlanks(report);
}

bool BatchFace::waitForKey(int /*timeoutMs*/) {
    return true;
}

Key BatchFace::readKey() {
    if (++keysRead_ > mostKeys)
        throw std::runtime_error("a question came up that only the menus can answer");
    return keys::Esc;
}
