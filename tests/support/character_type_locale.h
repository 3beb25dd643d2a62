#pragma once
// Sets LC_CTYPE, the locale that decides how the terminal is sent glyphs,
// for one test and puts the old one back.
#include <clocale>
#include <string>

class CharacterTypeLocale {
  public:
    explicit CharacterTypeLocale(const char* name) : saved_(std::setlocale(LC_CTYPE, nullptr)) {
        ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~CharacterTypeLocale() { std::setlocale(LC_CTYPE, saved_.c_str()); }
    CharacterTypeLocale(const CharacterTypeLocale&) = delete;
    CharacterTypeLocale& operator=(const CharacterTypeLocale&) = delete;
    // False when the machine has no such locale; the old one then stays.
    bool ok() const { return ok_; }

  private:
    std::string saved_;
    bool ok_ = false;
};
