/*
 * Opens a short menu over the print options screen and turns the entry taken into a setting's
 * code. Three of the pickers pair their labels with a list of codes and hand both to one shared
 * template, which shows the menu, wipes its area and maps the entry by position. The page mode
 * picker runs its own loop instead, since it has no default to fall back on.
 */
#include "printing/print_pickers.h"

#include <string>
#include <vector>

#include "shell/base/number_text.h"
#include "shell/ui/pull_down_menu.h"
#include "shell/ui/screen_primitives.h"

namespace {

// Where the list opens and the box wiped after it. The height stands before the width here, while
// clearArea takes the width first.
struct PickerPlace {
    int listRow, listCol;
    int clearRow, clearCol, clearHeight, clearWidth;
};

PickerPlace pickerPlace(Origin layout) {
    if (layout == Origin::Browser) return {10, 9, 9, 8, 13, 25};
    return {5, 52, 5, 51, 13, 27};
}

// Shows one list and answers codes[choice - 1], or `escCode` for Esc.
template <class Code>
Code pick(App& app, Origin layout, const Menu& menu, const std::vector<Code>& codes, Code escCode) {
    ErrorGroupScope group(app, ErrorGroup::Utility);
    app.console.setColor(0, 7);
    PickerPlace place = pickerPlace(layout);
    int highlighted = 1;
    MenuResult result = PullDownMenu(app.console, place.listRow, place.listCol, menu,
                                     MenuForm::VerticalList, highlighted);
    int choice = result.entry;
    clearArea(app.console, place.clearRow, place.clearCol, place.clearWidth, place.clearHeight, 0,
              7);
    // An entry outside the list answers escCode, which keeps the index below in range: with three
    // codes, 0 and 4 both do so, while 2 reads codes[1].
    if (choice < 1 || choice > static_cast<int>(codes.size())) return escCode;
    return codes[static_cast<std::size_t>(choice - 1)];
}

}  // namespace

LineType pickLineType(App& app, Origin layout) {
    Menu menu{{"Underline", "Solid (Dot matrix)", "Overline (Laser)"}, "Line Type", ""};
    // The codes stand in the order of the labels, so both must change together. Esc gives Hyphen,
    // which the menu does not offer.
    return pick(app, layout, menu, {LineType::Underscore, LineType::Solid, LineType::Overline},
                PrintSettings{}.lineType);
}

int pickDivisionLayout(App& app, Origin layout) {
    // A divisor and a dividend around a slash or a long-division bracket,
    // with two blanks, one or none about the sign; the digits are the hot keys.
    Menu menu{{"1 d.d / dd.dd", "2 d.d /dd.dd", "3 d.d/dd.dd", "4 d.d ) dd.dd", "5 d.d )dd.dd",
               "6 d.d)dd.dd"},
              "Line Type",
              ""};
    return pick(app, layout, menu, {1, 2, 3, 4, 5, 6}, PrintSettings{}.divisionLayout);
}

NumberPosition pickNumberPosition(App& app, Origin layout) {
    Menu menu{{"Align decimals", "Right Justify", "Mixture"}, "Number position", ""};
    return pick(app, layout, menu,
                {NumberPosition::Aligned, NumberPosition::RightJustified, NumberPosition::Mixture},
                PrintSettings{}.numberPosition);
}

PageMode pickPageMode(App& app, int pageCount, Origin layout) {
    ErrorGroupScope group(app, ErrorGroup::Utility);
    app.console.setColor(0, 7);
    Menu menu{{"Each different", "All the same"}, "Print" + numberText(pageCount) + " pages", ""};
    const int col = layout == Origin::Browser ? 33 : 28;
    // An entry other than 1 or 2 opens the menu again, with the highlight back at 1.
    for (;;) {
        int highlighted = 1;
        int choice =
            PullDownMenu(app.console, 18, col, menu, MenuForm::NoEscape, highlighted).entry;
        if (choice == 1) return PageMode::EachDifferent;
        if (choice == 2) return PageMode::AllTheSame;
    }
}
