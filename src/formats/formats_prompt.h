#pragma once
// The questions and notes of the formats screens: black on white in the work
// area, with the names they talk about in blue.
#include <initializer_list>
#include <string>

#include "shell/ui/console.h"

struct PromptPart {
    std::string text;
    bool isName = false;
};

// Writes the parts from (row, column) with the cursor shown.
void showPrompt(Console& console, int row, int column, std::initializer_list<PromptPart> parts);

// The column where a prompt about names of `nameLength` characters in all starts.
inline int centredColumn(int nameLength, int allowance) {
    return 40 - (nameLength + allowance) / 2;
}

// "Name <name> already exists" centred on row 22.
void showNameExists(Console& console, const std::string& name);

// `count` blanks from column 1 of the row in black on white.
void blankRow(Console& console, int row, int count = 80);

// Line 25 as a plain blue bar.
void plainBlueBar(Console& console);
