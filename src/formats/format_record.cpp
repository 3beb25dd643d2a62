/*
 * Translates between the 71 stored bytes of a format and the WorksheetFormat the program works
 * with. Text and word access on FormatRecord is the lower layer; storeSettings and
 * worksheetFormatOf sit on top and share one list of offsets, so writing and reading cannot drift
 * apart. Offsets are not checked against the record length, so callers pass the constants of the
 * header.
 */
#include "formats/format_record.h"

#include <algorithm>

#include "shell/base/number_text.h"

using namespace formatrecord;

FormatRecord FormatRecord::fromBytes(std::string_view bytes) {
    FormatRecord record;
    // Bytes beyond 71 are dropped. After a shorter input the rest keeps the zeros set by the
    // constructor.
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), Length), record.bytes_.begin());
    return record;
}

std::string FormatRecord::text(int offset, int width) const {
    return {bytes_.begin() + offset, bytes_.begin() + offset + width};
}

void FormatRecord::setText(int offset, int width, std::string_view text) {
    const auto length = static_cast<std::size_t>(width);
    // Text too long for its field is cut, so it cannot run into the next one; shorter text is
    // filled with blanks, which also removes the old contents.
    std::string field(text.substr(0, length));
    field.resize(length, ' ');
    std::copy(field.begin(), field.end(), bytes_.begin() + offset);
}

std::string FormatRecord::trimmedName() const {
    return trimBlanks(name());
}

void FormatRecord::setName(std::string_view name) {
    setText(Name, NameWidth, name);
}

void FormatRecord::setOperationName(std::string_view name) {
    setText(formatrecord::Operation, OperationWidth, name);
}

std::int16_t FormatRecord::word(int offset) const {
    const auto at = static_cast<std::size_t>(offset);
    // Through unsigned char a byte above 127 does not turn negative and spoil the high half. Bytes
    // 2C 01 give 300, and FF FF gives -1.
    auto low = static_cast<unsigned char>(bytes_[at]);
    auto high = static_cast<unsigned char>(bytes_[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void FormatRecord::setWord(int offset, std::int16_t value) {
    auto bits = static_cast<std::uint16_t>(value);
    const auto at = static_cast<std::size_t>(offset);
    bytes_[at] = static_cast<char>(bits & 0xFF);
    bytes_[at + 1] = static_cast<char>(bits >> 8);
}

namespace {
// The numbers in stored order, as offsets paired with the format's fields.
template <typename Format, typename Visit>
void forEachNumber(Format& format, Visit visit) {
    // A number added here is both saved and loaded. Range index 1 is the top number, 2 the middle
    // and 3 the bottom.
    visit(ProblemsAcross, format.problemsAcross);
    visit(ProblemsDown, format.problemsDown);
    visit(TopDigits, format.topDigits);
    visit(MiddleDigits, format.middleDigits);
    visit(BottomDigits, format.bottomDigits);
    visit(TopDecimals, format.topDecimals);
    visit(MiddleDecimals, format.middleDecimals);
    visit(BottomDecimals, format.bottomDecimals);
    visit(RangeMin1, format.rangeMin[1]);
    visit(RangeMax1, format.rangeMax[1]);
    visit(RangeMin2, format.rangeMin[2]);
    visit(RangeMax2, format.rangeMax[2]);
    visit(RangeMin3, format.rangeMin[3]);
    visit(RangeMax3, format.rangeMax[3]);
}
}  // namespace

void storeSettings(FormatRecord& record, const WorksheetFormat& format) {
    record.setOperationName(operationName(format.operation));
    forEachNumber(format, [&](int offset, std::int16_t value) { record.setWord(offset, value); });
    record.setWord(Reserved67, 0);
}

std::string storedOperationName(const FormatRecord& record) {
    return trimBlanks(record.operationName());
}

WorksheetFormat worksheetFormatOf(const FormatRecord& record) {
    WorksheetFormat format;
    format.operation = operationNamed(storedOperationName(record));
    // The field is taken by reference here so that it can be filled; storeSettings takes it by
    // value.
    forEachNumber(format, [&](int offset, std::int16_t& field) { field = record.word(offset); });
    format.answerDecimals = 0;
    return format;
}

std::string bareNumber(int value) {
    std::string text = numberText(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

void applySameWidthRule(WorksheetFormat& format) {
    if (format.operation != Operation::Multiplication) return;
    // Width is the characters of the whole number plus the decimal places.
    auto width = [](int value, int decimals) {
        return static_cast<int>(bareNumber(value).size()) + decimals;
    };
    int tMin = width(format.rangeMin[1], format.topDecimals);
    int tMax = width(format.rangeMax[1], format.topDecimals);
    int bMin = width(format.rangeMin[3], format.bottomDecimals);
    int bMax = width(format.rangeMax[3], format.bottomDecimals);
    // Top 100 to 999 without decimals and bottom 10 to 99 with one decimal all have width 3, so
    // the rule applies. With top 1 to 99 the widths are 1 and 2, and middleDigits stays.
    if (tMax == tMin && bMax == bMin && bMin == tMin) format.middleDigits = topDigitRule::SameWidth;
}
