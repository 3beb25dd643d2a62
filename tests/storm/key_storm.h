#pragma once
// A storm of random keys through the whole program: a console face that deals
// out keys from a fixed seed, weighted toward the keys the screens react to,
// watches that the screen keeps changing, and ends the run by throwing once
// its budget of keys is used up. The program is started again whenever the
// user's answer to the exit question ends it.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "program.h"
#include "shell/base/console_face.h"
#include "shell/base/key.h"

namespace storm {

// Thrown when the budget of keys is used up; not a std::exception, so that no
// handler of the program meant for its own failures takes it.
struct BudgetUsed {};

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline std::vector<std::pair<Key, int>> weightedKeys() {
    std::vector<std::pair<Key, int>> weights{{keys::Enter, 12},
                                             {keys::Esc, 6},
                                             {keys::Up, 4},
                                             {keys::Down, 4},
                                             {keys::Left, 4},
                                             {keys::Right, 4},
                                             {keys::PgUp, 2},
                                             {keys::PgDn, 2},
                                             {keys::Home, 1},
                                             {keys::End, 1},
                                             {keys::Del, 2},
                                             {keys::Backspace, 2},
                                             {keys::CtrlBackspace, 1},
                                             {"Y", 4},
                                             {"N", 3},
                                             {"y", 1},
                                             {" ", 2},
                                             {",", 1},
                                             {"-", 1}};
    const Key functionKeys[] = {keys::F1, keys::F2, keys::F3, keys::F4, keys::F5,
                                keys::F6, keys::F7, keys::F8, keys::F9, keys::F10};
    for (const Key& key : functionKeys) weights.push_back({key, 1});
    weights.back().second = 3;  // F10 saves
    for (char c = '0'; c <= '9'; ++c) weights.push_back({Key(1, c), 2});
    for (char c = 'A'; c <= 'Z'; ++c) weights.push_back({Key(1, c), 1});
    return weights;
}

inline std::string describe(const Key& key) {
    if (isExtended(key)) return "<" + std::to_string(lastCharCode(key)) + ">";
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) < 32)
        return "<^" + std::to_string(lastCharCode(key)) + ">";
    if (key == keys::CtrlBackspace) return "<127>";
    return key;
}

inline bool sameScreen(const ScreenBuffer& a, const ScreenBuffer& b) {
    if (a.cursorRow != b.cursorRow || a.cursorColumn != b.cursorColumn ||
        a.cursorVisible != b.cursorVisible || a.cursorShape != b.cursorShape)
        return false;
    for (int row = 1; row <= ScreenBuffer::Rows; ++row)
        for (int column = 1; column <= ScreenBuffer::Columns; ++column)
            if (!(a.at(row, column) == b.at(row, column))) return false;
    return true;
}

inline std::string screenDump(const ScreenBuffer& screen) {
    std::string dump;
    for (int row = 1; row <= ScreenBuffer::Rows; ++row) dump += screen.rowText(row) + "\n";
    return dump;
}

class StormFace : public ConsoleFace {
  public:
    StormFace(std::uint32_t seed, long budget, long stuckLimit)
        : engine_(seed), budget_(budget), stuckLimit_(stuckLimit) {
        for (auto& [key, weight] : weightedKeys()) {
            alphabet_.push_back(key);
            weights_.push_back(weight);
        }
        pick_ = std::discrete_distribution<std::size_t>(weights_.begin(), weights_.end());
    }

    // The screen whose changes count: that of the console now running.
    void watch(const ScreenBuffer& screen) { screen_ = &screen; }
    // Runs after each key has been dealt; throws Fault to end the storm.
    std::function<void(long keysDealt)> afterKey;

    long keysDealt() const { return dealt_; }
    std::string recentKeys() const {
        std::string text;
        for (const Key& key : recent_) text += describe(key) + " ";
        return text;
    }

    void present(const ScreenBuffer&) override {}
    bool waitForKey(int) override { return true; }
    Key readKey() override {
        if (dealt_ >= budget_) throw BudgetUsed{};
        noteScreen();
        Key key = alphabet_[pick_(engine_)];
        ++dealt_;
        recent_.push_back(key);
        if (recent_.size() > 40) recent_.pop_front();
        if (afterKey) afterKey(dealt_);
        return key;
    }

  private:
    // A screen that takes stuckLimit keys without any cell, or the cursor,
    // changing does not answer its keys any more.
    void noteScreen() {
        if (!screen_) return;
        if (!sameScreen(*screen_, last_)) {
            last_ = *screen_;
            unchanged_ = 0;
        } else if (++unchanged_ > stuckLimit_) {
            throw Fault("the screen stayed the same for " + std::to_string(stuckLimit_) +
                        " keys:\n" + screenDump(*screen_));
        }
    }

    std::mt19937 engine_;
    std::vector<Key> alphabet_;
    std::vector<int> weights_;
    std::discrete_distribution<std::size_t> pick_;
    long budget_;
    long stuckLimit_;
    long dealt_ = 0;
    long unchanged_ = 0;
    const ScreenBuffer* screen_ = nullptr;
    ScreenBuffer last_;
    std::deque<Key> recent_;
};

// The program on the storm's face until the budget is used up; answers how
// often it was started. Every other exception leaves the storm to the caller.
inline int runStorm(StormFace& face, Printer& printer, FileSystem& files, Clock& clock,
                    Random& random) {
    int starts = 0;
    for (;;) {
        Console console(face);
        face.watch(console.screen());
        App app{console, printer, files, clock, random};
        long before = face.keysDealt();
        ++starts;
        try {
            runProgram(app);
        } catch (const BudgetUsed&) {
            return starts;
        }
        if (face.keysDealt() == before) throw Fault("the program ended without reading a key");
    }
}

// Drives A to K of a storm: folders inside its own directory, the first
// three present and the others missing (the program reports them not ready).
inline FileSystem::DriveMap stormDrives(const std::filesystem::path& dir) {
    FileSystem::DriveMap drives;
    for (char d = 'A'; d <= 'K'; ++d) {
        drives[d] = dir / ("drive-" + std::string(1, d));
        if (d <= 'C') std::filesystem::create_directories(drives[d]);
    }
    return drives;
}

// The shipped files the program reads: SUMWELL_SOURCE_DIR/data holds the
// printer database, the build directory (that of SUMWELL_BINARY, or of the
// running program) the help file built from its source and a copy of the
// database.
inline std::filesystem::path shippedFile(const std::string& name) {
    std::vector<std::filesystem::path> places;
    if (const char* source = std::getenv("SUMWELL_SOURCE_DIR"))
        places.push_back(std::filesystem::path(source) / "data");
    if (const char* binary = std::getenv("SUMWELL_BINARY"))
        places.push_back(std::filesystem::path(binary).parent_path());
    std::error_code ec;
    places.push_back(std::filesystem::read_symlink("/proc/self/exe", ec).parent_path());
    for (const auto& place : places)
        if (std::filesystem::exists(place / name)) return place / name;
    return {};
}

}  // namespace storm
