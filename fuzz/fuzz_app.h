#pragma once
// What every fuzz target shares: an App on the test faces with its files in a
// scratch directory of its own, and the split of one input into a short key
// script and the bytes of a data file.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "shell/base/key.h"
#include "support/fixed_clock.h"
#include "support/test_console_face.h"
#include "support/test_printer.h"

namespace fuzzing {

// The keys the screens react to; a script byte picks one of them.
inline const std::vector<Key>& keyAlphabet() {
    static const std::vector<Key> alphabet = [] {
        std::vector<Key> all{keys::Enter,
                             keys::Esc,
                             keys::Up,
                             keys::Down,
                             keys::Left,
                             keys::Right,
                             keys::PgUp,
                             keys::PgDn,
                             keys::Home,
                             keys::End,
                             keys::Del,
                             keys::Backspace,
                             keys::CtrlBackspace,
                             keys::F1,
                             keys::F2,
                             keys::F3,
                             keys::F4,
                             keys::F5,
                             keys::F6,
                             keys::F7,
                             keys::F8,
                             keys::F9,
                             keys::F10,
                             " ",
                             ".",
                             ",",
                             "-",
                             "Y",
                             "N"};
        for (char c = '0'; c <= '9'; ++c) all.push_back(Key(1, c));
        for (char c = 'A'; c <= 'Z'; ++c) all.push_back(Key(1, c));
        return all;
    }();
    return alphabet;
}

struct Input {
    std::vector<Key> keys;
    std::string_view file;
};

// Byte 1 gives the number of script bytes (0 to 31) that follow it; every
// byte after them belongs to the file.
inline Input splitInput(const std::uint8_t* data, std::size_t size) {
    Input input;
    if (size == 0) return input;
    std::size_t count = std::min<std::size_t>(data[0] & 31u, size - 1);
    const auto& alphabet = keyAlphabet();
    for (std::size_t i = 1; i <= count; ++i)
        input.keys.push_back(alphabet[data[i] % alphabet.size()]);
    input.file =
        std::string_view(reinterpret_cast<const char*>(data) + 1 + count, size - 1 - count);
    return input;
}

// One scratch directory per fuzzing process, emptied before every input.
inline const std::filesystem::path& scratchDirectory() {
    struct Scratch {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("sumwell-fuzz-" + std::to_string(::getpid()));
        Scratch() { std::filesystem::create_directories(path); }
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Scratch scratch;
    return scratch.path;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

// A fresh App over the emptied scratch directory, its keys taken from the
// script. Drives A to K are folders inside the scratch directory, so that
// nothing a script does reaches files outside it.
class FuzzApp {
  public:
    explicit FuzzApp(const std::vector<Key>& script) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir(), ec))
            std::filesystem::remove_all(entry.path(), ec);
        for (Key key : script) face.press(key);
    }

    static const std::filesystem::path& dir() { return scratchDirectory(); }
    void put(std::string_view name, std::string_view bytes) { writeFile(dir() / name, bytes); }

    // Runs a screen until it returns or the script runs out.
    template <typename Screen>
    void run(Screen screen) {
        try {
            screen(app);
        } catch (const KeyScriptExhausted&) {
        }
    }

    TestConsoleFace face;
    Console console{face};
    TestPrinter printer;
    FileSystem files{dir(), drives()};
    FixedClock clock;
    Random random;
    App app{console, printer, files, clock, random};

  private:
    static FileSystem::DriveMap drives() {
        FileSystem::DriveMap map;
        for (char d = 'A'; d <= 'K'; ++d) map[d] = dir() / std::string(1, d);
        return map;
    }
};

}  // namespace fuzzing
