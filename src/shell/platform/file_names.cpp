// Where a name the program is given leads: drives, the current directory
// without regard to letter case, and the places of the shipped files.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "shell/base/ascii_case.h"
#include "shell/base/blanks.h"
#include "shell/base/error_numbers.h"
#include "shell/platform/file_system.h"

namespace fs = std::filesystem;

namespace {

// Control bytes, bytes outside ASCII and the wildcard and device characters
// have no place in a file name.
bool validNameCharacters(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte >= 127 ||
               std::string_view("\"*?<>|:").find(c) != std::string_view::npos;
    });
}

bool isDirectory(const fs::path& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of `dir` spelled like `name` apart from letter case: the exact
// spelling when it exists, else the first such entry in name order, else the
// name as given (a file still to be created).
std::string matchEntry(const fs::path& dir, const std::string& name) {
    struct stat st {};
    if (lstat((dir / name).c_str(), &st) == 0) return name;
    std::string wanted = asciiUpper(name);
    std::vector<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (asciiUpper(entry) == wanted) matches.push_back(entry);
    }
    if (matches.empty()) return name;
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

FileSystem::DriveMap FileSystem::drivesFromEnvironment() {
    DriveMap drives;
    const char* home = std::getenv("HOME");
    for (char letter = 'A'; letter <= 'K'; ++letter) {
        std::string variable = std::string("SUMWELL_DRIVE_") + letter;
        const char* setting = std::getenv(variable.c_str());
        if (setting && *setting)
            drives[letter] = setting;
        else if (home && *home)
            drives[letter] = fs::path(home) / "sumwell3" / (std::string("drive-") + letter);
    }
    return drives;
}

int FileSystem::resolve(std::string_view name, fs::path& path) const {
    return resolveName(name, false, path);
}

int FileSystem::resolveName(std::string_view name, bool matchCase, fs::path& path) const {
    std::string text(trimBlanks(name));
    std::replace(text.begin(), text.end(), '\\', '/');
    fs::path base = currentDirectory_;
    if (text.size() >= 2 && text[1] == ':') {
        char letter = asciiUpper(text[0]);
        if (letter < 'A' || letter > 'Z') return err::BadFileName;
        if (letter > 'K') return err::DeviceUnavailable;
        auto drive = drives_.find(letter);
        if (drive == drives_.end() || !isDirectory(drive->second)) return err::DiskNotReady;
        base = drive->second;
        text.erase(0, text.find_first_not_of('/', 2));
    } else if (!text.empty() && text[0] == '/') {
        base = "/";
    }
    if (text.empty() || text.back() == '/' || !validNameCharacters(text)) return err::BadFileName;

    std::size_t slash = text.rfind('/');
    std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
    if (last == "." || last == "..") return err::BadFileName;
    fs::path dir = base;
    if (slash != std::string::npos) {
        dir = base / text.substr(0, slash);
        if (!isDirectory(dir)) return err::PathNotFound;
    }
    path = dir / (matchCase ? last : matchEntry(dir, last));
    return 0;
}

std::optional<fs::path> FileSystem::findShippedFile(std::string_view name) const {
    std::vector<fs::path> places{currentDirectory_};
    std::error_code ec;
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        places.push_back(executable.parent_path());
        // An installed tree keeps its data in the same place beside bin/,
        // wherever the tree was put.
        places.push_back(executable.parent_path() / SUMWELL_DATA_FROM_BIN_DIR);
    }
    places.emplace_back(SUMWELL_DATA_DIR);
    std::string wanted(trimBlanks(name));
    if (wanted.empty() || wanted.find('/') != std::string::npos) return std::nullopt;
    for (const fs::path& dir : places) {
        fs::path candidate = dir / matchEntry(dir, wanted);
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return candidate;
    }
    return std::nullopt;
}
