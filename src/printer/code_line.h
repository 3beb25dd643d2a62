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

// The byte a field stands for: decimal text, blanks ignored, rounded to the
// nearest integer with halves to the even neighbour; an empty field is 0.
// Nothing when the field is not a number or lies outside 0 to 255, so that a
// mistyped field is left out instead of sending a byte the user never meant.
std::optional<unsigned char> codeByte(std::string_view field);

// Every byte of the line in order, fields that are not bytes left out.
std::string codeBytes(std::string_view line);
