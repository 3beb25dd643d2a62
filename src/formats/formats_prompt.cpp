/*
 * Prints the prompts and notes of the formats screens, switching colour part by part so that names
 * stand out.
 */
#include "formats/formats_prompt.h"

#include "shell/ui/screen_primitives.h"

void showPrompt(Console& console, int row, int column, std::initializer_list<PromptPart> parts) {
    console.locate(row, column, true);
    for (const PromptPart& part : parts) {
        console.setColor(part.isName ? 1 : 0, 7);
        console.printText(part.text);
    }
    // Text printed next is black even when the last part was a name.
    console.setColor(0, 7);
}

void showNameExists(Console& console, const std::string& name) {
    // A 9-character name starts the note at column 40 - (9 + 23) / 2 = 24.
    showPrompt(console, 22, centredColumn(static_cast<int>(name.size()), 23),
               {{"Name <"}, {name, true}, {"> already exists"}});
}

void blankRow(Console& console, int row, int count) {
    clearArea(console, row, 1, count, 0, 0, 7);
}

void plainBlueBar(Console& console) {
    clearArea(console, 25, 1, 80, 0, 0, 1);
}
