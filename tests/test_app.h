#pragma once
// Everything a screen test needs: an App on the test faces, with real files in
// a fresh temporary directory that disappears with the fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "support/code_printers.h"
#include "support/fixed_clock.h"
#include "support/test_console_face.h"
#include "support/test_printer.h"

class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("sumwell-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The temporary files a replacement writes beside a data file start with a
// dot and end in ".new"; one left behind is a fault.
inline bool temporaryFilesLeft(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.front() == '.' && name.ends_with(".new")) return true;
    }
    return false;
}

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
