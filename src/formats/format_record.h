#pragma once
// One saved format as it is stored in the formats file: 71 bytes, texts in
// blank-padded fields, numbers as little-endian signed 16-bit words.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/base/blanks.h"
#include "worksheet/worksheet_format.h"

namespace formatrecord {
constexpr int Length = 71;
constexpr int NameWidth = 20;
constexpr int OperationWidth = 15;
// Offsets of the fields, counted from 0.
constexpr int Name = 0;
constexpr int Operation = 20;
constexpr int ProblemsAcross = 35;
constexpr int ProblemsDown = 37;
constexpr int TopDigits = 39;
constexpr int MiddleDigits = 41;
constexpr int BottomDigits = 43;
constexpr int TopDecimals = 45;
constexpr int MiddleDecimals = 47;
constexpr int BottomDecimals = 49;
constexpr int RangeMin1 = 51;
constexpr int RangeMax1 = 53;
constexpr int RangeMin2 = 55;
constexpr int RangeMax2 = 57;
constexpr int RangeMin3 = 59;
constexpr int RangeMax3 = 61;
// Words the program never reads; 67 is written as 0 with every save, the
// others travel with the slot a record occupies.
constexpr int Reserved63 = 63;
constexpr int Reserved65 = 65;
constexpr int Reserved67 = 67;
constexpr int Reserved69 = 69;
}  // namespace formatrecord

class FormatRecord {
  public:
    // A slot never used holds zero bytes.
    FormatRecord() { bytes_.fill('\0'); }
    // Cut or padded with zero bytes to the record length.
    static FormatRecord fromBytes(std::string_view bytes);
    std::string bytes() const { return {bytes_.begin(), bytes_.end()}; }

    // The 20 stored characters, blanks included.
    std::string name() const { return text(formatrecord::Name, formatrecord::NameWidth); }
    std::string trimmedName() const;
    void setName(std::string_view name);
    // The 15 stored characters, blanks included.
    std::string operationName() const {
        return text(formatrecord::Operation, formatrecord::OperationWidth);
    }
    void setOperationName(std::string_view name);

    std::int16_t word(int offset) const;
    void setWord(int offset, std::int16_t value);

    bool operator==(const FormatRecord&) const = default;

  private:
    std::string text(int offset, int width) const;
    void setText(int offset, int width, std::string_view text);
    std::array<char, formatrecord::Length> bytes_;
};

// Writes every stored setting of the format into the record, and 0 into the
// reserved word at 67; the name and the other reserved words stay.
void storeSettings(FormatRecord& record, const WorksheetFormat& format);

// The operation's name as stored, without its padding: a damaged record's
// text is shown as it stands.
std::string storedOperationName(const FormatRecord& record);

// The record turned back into a format; answerDecimals is not stored and is 0.
WorksheetFormat worksheetFormatOf(const FormatRecord& record);

// text(x) of the number forms: the number without the blank a non-negative
// value starts with.
std::string bareNumber(int value);

// Multiplication whose top and bottom numbers always have the same width
// needs no digit rule: middleDigits becomes topDigitRule::SameWidth.
void applySameWidthRule(WorksheetFormat& format);
