#pragma once
// A code line names one printer function and lists its bytes:
// "Set Page,27,67,66" is the function "Set Page" sending 27, 67 and 66.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text before the first comma (the whole line when it has none).
std::string_view functionName(std::string_view line);

// The fields after the name, split at every comma; two commas in a row give
// an empty field between them, a comma at the end an empty last field.
std::vector<std::string_view> codeFields(std::string_view line);

// The byte a field stands for: the field read as every number the program
// reads (blanks ignored, reading stops at the first character that is no
// part of a number, no digits give 0), rounded to the nearest integer with
// halves to the even neighbour. "27x" is 27, an empty field 0. Nothing when
// the value rounds outside 0 to 255.
std::optional<unsigned char> codeByte(std::string_view field);

// Every byte of the line in order, fields that are not bytes left out.
std::string codeBytes(std::string_view line);
