#pragma once
// Everything a screen test needs: an App on the test faces, with real files in
// a fresh temporary directory that disappears with the fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "support/code_printers.h"
#include "support/fixed_clock.h"
#include "support/scratch_files.h"
#include "support/test_console_face.h"
#include "support/test_printer.h"

// A test face that keeps every screen shown before a key was read, so that a
// test can follow what a screen went through.
class RecordingFace : public TestConsoleFace {
  public:
    void present(const ScreenBuffer& screen) override {
        TestConsoleFace::present(screen);
        shown.push_back(screen);
    }
    // The text at one place of every screen shown, in order.
    std::vector<std::string> texts(int row, int column, int length) const {
        std::vector<std::string> found;
        for (const ScreenBuffer& screen : shown) found.push_back(screen.text(row, column, length));
        return found;
    }
    // True when some screen showed `text` at that place.
    bool showed(int row, int column, const std::string& text) const {
        for (const ScreenBuffer& screen : shown)
            if (screen.text(row, column, static_cast<int>(text.size())) == text) return true;
        return false;
    }
    std::vector<ScreenBuffer> shown;
};

// `Face` is the test face the keys come from (RecordingFace to keep every
// screen shown).
template <class Face>
struct BasicTestApp {
    TempDir dir;
    Face face;
    Console console{face};
    TestPrinter printer;
    FileSystem files{dir.path()};
    FixedClock clock;
    Random random;
    App app{console, printer, files, clock, random};

    ScreenBuffer& screen() { return console.screen(); }
    std::string text(int row, int column, int length) const {
        return console.screen().text(row, column, length);
    }
    std::string row(int r) const { return console.screen().rowText(r); }
    Cell cell(int row, int column) const { return console.screen().at(row, column); }
};

using TestApp = BasicTestApp<TestConsoleFace>;

// Asserts the text at a position and that every cell of it has the colours.
inline ::testing::AssertionResult textWithColours(const ScreenBuffer& screen, int row, int column,
                                                  const std::string& expected, int fg, int bg) {
    std::string actual = screen.text(row, column, static_cast<int>(expected.size()));
    if (actual != expected)
        return ::testing::AssertionFailure() << "row " << row << " col " << column << ": \""
                                             << actual << "\" != \"" << expected << "\"";
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        Cell c = screen.at(row, column + i);
        if (c.fg != fg || c.bg != bg)
            return ::testing::AssertionFailure()
                   << "row " << row << " col " << column + i << ": colour " << int(c.fg) << " on "
                   << int(c.bg) << ", expected " << fg << " on " << bg;
    }
    return ::testing::AssertionSuccess();
}
