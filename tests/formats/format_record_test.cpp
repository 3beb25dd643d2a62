/*
 * Pins down the 71-byte record of a saved format and its conversion to and from WorksheetFormat.
 * The tests store settings in a record, then look at the raw bytes, read them back, or change
 * single words to see which ones storeSettings leaves alone. The last test covers
 * applySameWidthRule, which works on the settings alone.
 */
#include "formats/format_record.h"

#include <gtest/gtest.h>

#include <string>

#include "support/code_printers.h"

namespace {
// Neighbouring fields hold different values, so a swap or a shift by one word shows up. The -2
// tests that the sign survives.
WorksheetFormat sampleFormat() {
    WorksheetFormat f;
    f.operation = Operation::Addition;
    f.problemsAcross = 4;
    f.problemsDown = 5;
    f.topDigits = 2;
    f.middleDigits = 3;
    f.bottomDigits = 4;
    f.topDecimals = 1;
    f.middleDecimals = 2;
    f.bottomDecimals = 3;
    f.rangeMin = {0, 10, 100, 1000};
    f.rangeMax = {0, 99, 999, -2};
    return f;
}

// Going through unsigned char keeps bytes above 0x7F from being sign-extended; the final cast
// brings the sign back. FE FF becomes 0xFFFE and then -2.
int wordAt(const std::string& bytes, std::size_t offset) {
    auto low = static_cast<unsigned char>(bytes[offset]);
    auto high = static_cast<unsigned char>(bytes[offset + 1]);
    return static_cast<std::int16_t>(low | (high << 8));
}
}  // namespace

TEST(FormatRecord, EveryFieldLandsAtItsOffsetLittleEndian) {
    FormatRecord record;
    record.setName("Week 1");
    storeSettings(record, sampleFormat());
    std::string bytes = record.bytes();
    ASSERT_EQ(bytes.size(), 71u);
    EXPECT_EQ(bytes.substr(0, 20), "Week 1              ");
    EXPECT_EQ(bytes.substr(20, 15), "Addition       ");
    // Offset and value of each word. Words start at 35, after 20 bytes of name and 15 of
    // operation, and the ranges alternate minimum and maximum from 51 on.
    const std::pair<std::size_t, int> words[] = {
        {35, 4},  {37, 5},  {39, 2},   {41, 3},   {43, 4},    {45, 1},  {47, 2}, {49, 3},
        {51, 10}, {53, 99}, {55, 100}, {57, 999}, {59, 1000}, {61, -2}, {67, 0}};
    for (auto [offset, value] : words) EXPECT_EQ(wordAt(bytes, offset), value) << offset;
    EXPECT_EQ(bytes.substr(59, 4), std::string("\xE8\x03\xFE\xFF", 4));
}

TEST(FormatRecord, BytesReadBackAsTheSameFormat) {
    FormatRecord record;
    storeSettings(record, sampleFormat());
    FormatRecord copy = FormatRecord::fromBytes(record.bytes());
    EXPECT_EQ(copy, record);
    EXPECT_EQ(worksheetFormatOf(copy), sampleFormat());
}

TEST(FormatRecord, TextsArePaddedWithBlanksOrCut) {
    FormatRecord record;
    record.setName("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(record.name(), "ABCDEFGHIJKLMNOPQRST");
    record.setName("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(record.name(), "ABCDEFGHIJKLMNOPQRST");
    // Leading blanks belong to the stored name; only trimmedName drops them.
    record.setName("  Grade 2 ");
    EXPECT_EQ(record.name(), "  Grade 2           ");
    EXPECT_EQ(record.trimmedName(), "Grade 2");
    record.setOperationName("Multiplication and more");
    EXPECT_EQ(record.operationName(), "Multiplication ");
}

TEST(FormatRecord, StoringSettingsKeepsNameAndReservedWordsButClearsWord67) {
    FormatRecord record;
    record.setName("Old name");
    // Each word holds its own offset, so a value that moved or was overwritten is easy to spot.
    for (int offset : {63, 65, 67, 69}) record.setWord(offset, static_cast<std::int16_t>(offset));
    storeSettings(record, sampleFormat());
    EXPECT_EQ(record.name(), "Old name            ");
    EXPECT_EQ(record.word(63), 63);
    EXPECT_EQ(record.word(65), 65);
    EXPECT_EQ(record.word(67), 0);
    EXPECT_EQ(record.word(69), 69);
}

TEST(FormatRecord, OperationIsTrimmedAndShortBytesReadAsZero) {
    // These 37 bytes end right after the first word, so problemsAcross reads 7 and the word at 37
    // is absent. The explicit length keeps the zero byte in the string.
    std::string bytes = std::string(20, 'N') + "  Variety      " + std::string("\x07\x00", 2);
    WorksheetFormat format = worksheetFormatOf(FormatRecord::fromBytes(bytes));
    EXPECT_EQ(format.operation, Operation::Variety);
    EXPECT_EQ(format.problemsAcross, 7);
    EXPECT_EQ(format.problemsDown, 0);
    EXPECT_EQ(FormatRecord::fromBytes(std::string(100, 'x')).bytes(), std::string(71, 'x'));
}

TEST(FormatRecord, SameWidthRuleOnlyForMultiplicationOfEqualWidths) {
    struct Case {
        Operation operation;
        std::int16_t min1, max1, dec1, min3, max3, dec3, rule, expected;
    };
    // A width is the digits of the number plus its decimal places, and both the minimum and the
    // maximum widths must match. In the fourth case 100-999 with 1 place and 10-99 with 2 places
    // are both 4 wide, so rule 2 becomes 3.
    const Case cases[] = {
        {Operation::Multiplication, 10, 99, 1, 10, 99, 1, 1, 3},
        {Operation::Multiplication, 10, 99, 1, 10, 99, 2, 2, 2},  // bottom wider by its places
        {Operation::Multiplication, 5, 99, 1, 10, 99, 1, 1, 1},   // top minimum narrower
        {Operation::Multiplication, 100, 999, 1, 10, 99, 2, 2,
         3},  // widths equal through the places
        {Operation::Addition, 10, 99, 1, 10, 99, 1, 0, 0},
    };
    for (const Case& c : cases) {
        WorksheetFormat f;
        f.operation = c.operation;
        f.rangeMin[1] = c.min1;
        f.rangeMax[1] = c.max1;
        f.topDecimals = c.dec1;
        f.rangeMin[3] = c.min3;
        f.rangeMax[3] = c.max3;
        f.bottomDecimals = c.dec3;
        f.middleDigits = c.rule;
        applySameWidthRule(f);
        EXPECT_EQ(f.middleDigits, c.expected) << c.operation << " " << c.min1 << "-" << c.max1;
    }
}
