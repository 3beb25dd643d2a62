// Twenty thousand random keys through the whole program on real files: it
// must never crash, throw, hang on a screen, or leave a data file damaged.
#include "key_storm.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

constexpr long StuckLimit = 5000;

// SUMWELL_STORM_SEED and SUMWELL_STORM_KEYS replay or lengthen a storm.
long setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::stol(value) : fallback;
}

const std::array<std::string, 5> Operations = {"Addition", "Subtraction", "Multiplication",
                                               "Division", "Variety"};

bool isStoredOperation(const std::string& field) {
    for (const std::string& name : Operations) {
        std::string padded = name;
        padded.resize(15, ' ');
        if (field == padded) return true;
    }
    return false;
}

// What is wrong with the data files in `dir`, or nothing when each is whole:
// the formats file of 71-byte records, each with a name and one of the five
// operations; the header and custom code files of 70-byte records.
std::string damagedDataFile(const fs::path& dir) {
    const fs::path formats = dir / "SUMWELL3.DAT";
    if (fs::exists(formats)) {
        std::string bytes = readFileBytes(formats);
        if (bytes.size() % 71 != 0)
            return "SUMWELL3.DAT has " + std::to_string(bytes.size()) + " bytes";
        for (std::size_t at = 0; at < bytes.size(); at += 71) {
            std::string name = bytes.substr(at, 20);
            std::string operation = bytes.substr(at + 20, 15);
            if (name.find('\0') != std::string::npos || !isStoredOperation(operation))
                return "SUMWELL3.DAT record " + std::to_string(at / 71 + 1) + " reads \"" + name +
                       "\" \"" + operation + "\"";
        }
    }
    for (const char* name : {"SUMWELL3.HDR", "SUMWELL3.PRC"}) {
        std::error_code ec;
        auto size = fs::file_size(dir / name, ec);
        if (!ec && size % 70 != 0)
            return std::string(name) + " has " + std::to_string(size) + " bytes";
    }
    return {};
}

// The storm's own checks must be able to fail, or a quiet storm proves nothing.
TEST(KeyStorm, FaceEndsAScreenThatStopsChangingAndStopsAtItsBudget) {
    ScreenBuffer still;
    storm::StormFace face(1, 100, 10);
    face.watch(still);
    for (int k = 0; k < 10; ++k) face.readKey();
    EXPECT_THROW(face.readKey(), storm::Fault);

    storm::StormFace budget(1, 3, 10);
    ScreenBuffer changing;
    budget.watch(changing);
    for (int k = 0; k < 3; ++k) {
        changing.set(1, 1, Cell{static_cast<std::uint8_t>('a' + k), 7, 0});
        budget.readKey();
    }
    EXPECT_THROW(budget.readKey(), storm::BudgetUsed);
}

TEST(KeyStorm, DamagedDataFilesAreRecognised) {
    auto record = [](std::string name, std::string operation) {
        name.resize(20, ' ');
        operation.resize(15, ' ');
        return name + operation + std::string(36, '\1');
    };
    struct Case {
        const char* file;
        std::string bytes;
        bool damaged;
    };
    const Case cases[] = {
        {"SUMWELL3.DAT", record("Monday", "Division") + record("Tuesday", "Variety"), false},
        {"SUMWELL3.DAT", record("Monday", "Division").substr(0, 70), true},
        {"SUMWELL3.DAT", record("Monday", "Divide"), true},
        {"SUMWELL3.DAT", record(std::string(20, '\0'), "Addition"), true},
        {"SUMWELL3.HDR", std::string(140, ' '), false},
        {"SUMWELL3.HDR", std::string(71, ' '), true},
        {"SUMWELL3.PRC", std::string(69, ' '), true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFileBytes(dir / c.file, c.bytes);
        EXPECT_EQ(damagedDataFile(dir.path()).empty(), !c.damaged)
            << c.file << " of " << c.bytes.size() << " bytes";
    }
}

TEST(KeyStorm, WholeProgramSurvivesRandomKeysWithItsFilesWhole) {
    const fs::path database = storm::shippedFile("SUMWELL3.PDB");
    const fs::path help = storm::shippedFile("SUMWELL3.HLP");
    ASSERT_FALSE(database.empty()) << "SUMWELL3.PDB not found";
    ASSERT_FALSE(help.empty()) << "SUMWELL3.HLP not found (built with the program)";

    TempDir dir;
    fs::copy_file(database, dir / "SUMWELL3.PDB");
    fs::copy_file(help, dir / "SUMWELL3.HLP");
    FileSystem files{dir.path(), storm::stormDrives(dir.path())};
    TestPrinter printer;
    FixedClock clock;
    Random random;

    const long stormKeys = setting("SUMWELL_STORM_KEYS", 20000);
    const auto seed = static_cast<std::uint32_t>(setting("SUMWELL_STORM_SEED", 20260305));
    storm::StormFace face(seed, stormKeys, StuckLimit);
    face.afterKey = [&](long) {
        // A second or so passes with every key, so that the clock and the
        // draws seeded from it move on as they would for a user.
        clock.advance(0.9);
        if (std::string damage = damagedDataFile(dir.path()); !damage.empty())
            throw storm::Fault(damage);
    };

    int starts = 0;
    try {
        starts = storm::runStorm(face, printer, files, clock, random);
    } catch (const std::exception& error) {
        FAIL() << "seed " << seed << ", after " << face.keysDealt() << " keys: " << error.what()
               << "\nlast keys: " << face.recentKeys();
    }
    EXPECT_EQ(face.keysDealt(), stormKeys);
    // The storm reaches the exit question and the printer, not only the
    // first screen.
    EXPECT_GT(starts, 1);
    EXPECT_FALSE(printer.bytes.empty());
    EXPECT_EQ(damagedDataFile(dir.path()), "");
}

}  // namespace
